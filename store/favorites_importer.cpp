#include "store/favorites_importer.h"

#include "base/code_page.h"
#include "base/files.h"
#include "base/ini_text.h"

#include <QDir>
#include <QSet>

namespace {

const QString kExtension = QStringLiteral(".url");
const QString kShortcutSection = QStringLiteral("InternetShortcut");
const QString kUrlKey = QStringLiteral("URL");
constexpr qsizetype kMaxUrlBytes = 2047;
// File systems take 255 bytes. The rest is for a number, the extension and the name of the file while it is written.
constexpr qsizetype kMaxNameBytes = 220;

class Import {
public:
    Import(LinkTree& tree, const CFavoritesImporter::Progress& progress) : m_tree(tree), m_progress(progress) {}

    bool AddContents(const QDir& directory, ItemId parent)
    {
        m_entered << directory.canonicalPath();
        for (const QString& name : directory.entryList(QDir::Files, kOrder)) {
            if (!name.endsWith(kExtension) && !name.endsWith(kExtension.toUpper()))
                continue;
            const StoredText url = CFavoritesImporter::ReadShortcut(directory.filePath(name));
            if (!m_tree.InsertItem({ItemType::Link, name.chopped(kExtension.size()), url}, parent, kInsertFirst))
                return false;
            ++m_count;
            if (m_progress)
                m_progress(name);
        }
        for (const QString& name : directory.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, kOrder)) {
            const QDir child(directory.filePath(name));
            // Symbolic links can lead in circles.
            if (QFileInfo(child.path()).isSymLink() && m_entered.contains(child.canonicalPath()))
                continue;
            const ItemId folder = m_tree.InsertItem({ItemType::Folder, name}, parent, kInsertFirst);
            if (!folder || !AddContents(child, folder))
                return false;
        }
        return true;
    }

    int Count() const { return m_count; }

private:
    static constexpr QDir::SortFlags kOrder = QDir::Name | QDir::IgnoreCase;

    LinkTree& m_tree;
    const CFavoritesImporter::Progress& m_progress;
    QSet<QString> m_entered;
    int m_count = 0;
};

// The name as the file system holds it. Different texts can become the same name there: on Linux every code unit that
// is no character becomes the same replacement sign.
QString OnDisk(const QString& name)
{
    return QFile::decodeName(QFile::encodeName(name));
}

// A directory that an export writes into. It gives every item a name of its own, and none that leads elsewhere.
class ExportDirectory {
public:
    explicit ExportDirectory(QString path) : m_path(std::move(path)) {}

    QString PathFor(const QString& title, const QString& extension)
    {
        QString stem = OnDisk(CFavoritesImporter::MakeFileName(title).left(kMaxNameBytes));
        while (QFile::encodeName(stem).size() > kMaxNameBytes)
            stem.chop(stem.back().isLowSurrogate() ? 2 : 1);
        // Besides "." and "..": a leading dot would hide the file, also from a later import.
        if (stem.trimmed().isEmpty() || stem.trimmed().startsWith('.'))
            stem.prepend('_');

        QString name = stem + extension;
        int& number = m_lastNumbers[name.toCaseFolded()];
        while (m_used.contains(name.toCaseFolded()))
            name = stem + QStringLiteral(" (%1)").arg(++number + 1) + extension;
        m_used << name.toCaseFolded();
        return QDir(m_path).path() + '/' + name;
    }

private:
    QString m_path;
    QSet<QString> m_used;
    QHash<QString, int> m_lastNumbers;
};

// `directories` holds the directory for each depth; the first one is where `top` goes.
ExportOutcome ExportSubtree(const LinkTreeSnapshot& tree, ItemId top, std::vector<ExportDirectory>& directories)
{
    int depth = 0;
    for (ItemId id = top; id; id = tree.NextInSubtree(id, top, depth, tree.GetType(id) != ItemType::Link)) {
        directories.erase(directories.begin() + depth + 1, directories.end());
        const LinkItem& item = *tree.Find(id);
        switch (item.GetType()) {
        case ItemType::Link: {
            const QString path = directories.back().PathFor(item.GetTitle(), kExtension);
            if (!CFavoritesImporter::WriteShortcut(path, item.StoredURL()))
                return {ExportResult::NotWritten, path};
            break;
        }
        case ItemType::Root:
        case ItemType::Folder:
        case ItemType::LinkGroup: {
            const QString path = directories.back().PathFor(item.GetTitle(), {});
            if (!QDir().mkpath(path))
                return {ExportResult::NotWritten, path};
            directories.emplace_back(path);
            break;
        }
        default:
            return {ExportResult::Stopped};
        }
    }
    return {};
}

}  // namespace

std::optional<int> CFavoritesImporter::ImportFolder(const QString& directory, LinkTree& tree, ItemId parent,
                                                    const Progress& progress)
{
    Import import(tree, progress);
    return import.AddContents(directory, parent) ? std::optional(import.Count()) : std::nullopt;
}

ExportOutcome CFavoritesImporter::ExportFolder(const QString& directory, const LinkTreeSnapshot& tree, ItemId first,
                                               ItemId top)
{
    std::vector directories{ExportDirectory(directory)};
    for (ItemId id = first; tree.Contains(id); id = id == top ? kNoItem : tree.GetNext(id)) {
        if (ExportOutcome outcome = ExportSubtree(tree, id, directories); outcome.result != ExportResult::Done)
            return outcome;
    }
    return {};
}

StoredText CFavoritesImporter::ReadShortcut(const QString& path)
{
    bool keepsBytes = true;
    const IniText shortcut(cp932::DecodeFile(ReadWholeFile(path).value_or(QByteArray()), &keepsBytes));
    const QString url = shortcut.Get(kShortcutSection, kUrlKey).value_or(QString());
    return (keepsBytes ? StoredText::FromFileText(url) : StoredText(url)).Left(kMaxUrlBytes);
}

bool CFavoritesImporter::WriteShortcut(const QString& path, const StoredText& url)
{
    IniText shortcut;
    shortcut.Set(kShortcutSection, kUrlKey, url.FileText());
    const QByteArray bytes = cp932::EncodeFile(shortcut.ToString(), url.KeepsBytes());

    // Replacing a file whole waits for the disk, which for thousands of links takes minutes. That is only needed
    // where there is something to lose.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return ReadWholeFile(path) == bytes || ReplaceWholeFile(path, bytes);
    if (file.write(bytes) == bytes.size())
        return true;
    file.close();
    QFile::remove(path);
    return false;
}

QString CFavoritesImporter::MakeFileName(const QString& title)
{
    QString name = title;
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || QStringView(u"\\/:,;*?\"<>|").contains(c))
            c = ' ';
    }
    return name;
}
