/*
 * Keeps full paths in order of use and carries them between the profile and a menu. Positions
 * matter throughout: the same index gives the key in the profile, the number in the menu and the
 * command that At answers for. ReadList replaces what the list held, while Add and Remove work on
 * it in memory until WriteList is called.
 */
#include "kit/recent_file_list.h"

#include "base/profile.h"
#include "kit/command_menu.h"

#include <QDir>
#include <QFileIconProvider>

namespace {

const QString kSection = QStringLiteral("Recent File List");
constexpr int kLongestDisplayName = 30;

QString KeyOf(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

QString FullPath(const QString& path)
{
    // Gives a file one spelling: in the folder /a/b, "../c.txt" becomes "/a/c.txt".
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

// A file of the current folder goes by its name; a long path loses folders after the first.
QString DisplayName(const QString& path)
{
    if (const QFileInfo file(path); file.absolutePath() == QDir::currentPath())
        return file.fileName();
    const QChar separator = QDir::separator();
    const QString head = path.section(separator, 0, 1) + separator + QStringLiteral("...") + separator;
    QString name = path;
    for (int first = 3; name.size() > kLongestDisplayName && first <= path.count(separator); ++first)
        name = head + path.section(separator, first);
    return name;
}

}  // namespace

void CRecentFileListEx::ReadList(const Profile& profile)
{
    m_paths.clear();
    m_read.clear();
    for (int index = 0; index < m_size; ++index) {
        const StoredText path = profile.GetString(kSection, KeyOf(index));
        // The keys are taken as unbroken: an empty File3 ends the list even if File4 exists.
        if (path.IsEmpty())
            break;
        m_paths << path.Shown();
        m_read.insert(path.Shown(), path);
    }
}

void CRecentFileListEx::WriteList(Profile& profile) const
{
    // Keys beyond the end of a list that has become shorter would otherwise stay behind.
    profile.DeleteSection(kSection);
    // A path added since the reading has no stored form and is written from its text.
    for (int index = 0; index < m_paths.size(); ++index)
        profile.WriteString(kSection, KeyOf(index), m_read.value(m_paths[index], m_paths[index]));
}

void CRecentFileListEx::Add(const QString& path)
{
    const QString fullPath = FullPath(path);
    // A file that is opened again moves to the front instead of appearing twice.
    Remove(fullPath);
    m_paths.prepend(fullPath);
    m_paths = m_paths.mid(0, m_size);
}

void CRecentFileListEx::Remove(const QString& path)
{
    // QDir compares as the file system does, with or without regard to case, also paths that no longer exist.
    m_paths.removeIf([removed = QDir(path)](const QString& listed) { return QDir(listed) == removed; });
}

void CRecentFileListEx::UpdateMenu(CommandMenu& menu)
{
    if (m_paths.isEmpty())
        menu.AddCommand(Command::RecentFileFirst, QStringLiteral("最近使ったﾌｧｲﾙ"))->setEnabled(false);
    for (int index = 0; index < m_paths.size(); ++index) {
        const QString text = NumberedMenuText(index, DisplayName(m_paths[index]));
        menu.AddCommand(CommandAt(Command::RecentFileFirst, index), text)->setIcon(FileTypeIcon(m_paths[index]));
    }
}

QIcon CRecentFileListEx::FileTypeIcon(const QString& path)
{
    const QFileInfo file(path);
    // The first file of a suffix sets the icon for all others with it, in either case of letters.
    // An entry that is still null is looked up again.
    QIcon& icon = m_icons[file.suffix().toLower()];
    if (icon.isNull())
        icon = QFileIconProvider().icon(file);
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileIconProvider::File);
    return icon;
}
