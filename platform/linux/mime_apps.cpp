#include "platform/linux/mime_apps.h"

#include "platform/linux/files.h"

#include <QStandardPaths>

#include <functional>

namespace platform {
namespace {

constexpr char kDefaultsHeading[] = "[Default Applications]";

// One file. Every line that is not changed stays as it is.
class MimeAppsList {
public:
    explicit MimeAppsList(const QByteArray& text) : m_lines(text.split('\n')) {}

    QByteArray Text() const { return m_lines.join('\n'); }

    // Entries between semicolons.
    QByteArray Choice(const QByteArray& type) const
    {
        const qsizetype line = LineOf(type);
        return line < 0 ? QByteArray() : m_lines[line].mid(m_lines[line].indexOf('=') + 1).trimmed();
    }

    void SetChoice(const QByteArray& type, const QByteArray& choice)
    {
        if (choice == Choice(type))
            return;
        const qsizetype line = LineOf(type);
        if (line < 0)
            Insert(type + '=' + choice);
        else if (choice.isEmpty())
            m_lines.removeAt(line);
        else
            m_lines[line] = type + '=' + choice;
    }

private:
    qsizetype HeadingLine() const
    {
        const auto isHeading = [](const QByteArray& line) { return line.trimmed() == kDefaultsHeading; };
        const auto heading = std::ranges::find_if(m_lines, isHeading);
        return heading == m_lines.end() ? -1 : heading - m_lines.begin();
    }

    qsizetype LineOf(const QByteArray& type) const
    {
        bool inDefaults = false;
        for (qsizetype index = 0; index < m_lines.size(); ++index) {
            const QByteArray line = m_lines[index].trimmed();
            if (line.startsWith('['))
                inDefaults = line == kDefaultsHeading;
            else if (inDefaults && line.left(line.indexOf('=')).trimmed() == type)
                return index;
        }
        return -1;
    }

    void Insert(const QByteArray& line)
    {
        if (HeadingLine() < 0) {
            if (m_lines.last().isEmpty())
                m_lines.removeLast();
            m_lines << kDefaultsHeading << QByteArray("");
        }
        m_lines.insert(HeadingLine() + 1, line);
    }

    QByteArrayList m_lines;
};

// In the order in which they count: those of the running desktop, then the general one.
QStringList ListPaths()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QStringList paths;
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(':', Qt::SkipEmptyParts))
        paths << folder + '/' + desktop + "-mimeapps.list";
    return paths << folder + "/mimeapps.list";
}

// The general list gets every change; a desktop's own list only those for the types that it names.
bool ChangeChoices(const QByteArrayList& mediaTypes, const std::function<QByteArray(const QByteArray&)>& change)
{
    const QStringList paths = ListPaths();
    return std::ranges::all_of(paths, [&](const QString& path) {
        const auto text = ReadFileIfAny(path);
        if (!text)
            return false;
        MimeAppsList list(*text);
        for (const QByteArray& type : mediaTypes) {
            if (const QByteArray choice = list.Choice(type); !choice.isEmpty() || path == paths.last())
                list.SetChoice(type, change(choice));
        }
        return list.Text() == *text || StoreFile(path, list.Text(), Readers::Everyone);
    });
}

QByteArray Without(const QByteArray& choice, const QByteArray& entry)
{
    QByteArrayList entries = choice.split(';');
    entries.removeAll(entry);
    return entries.join(';');
}

}  // namespace

bool PutFirstInMimeApps(const QByteArray& entry, const QByteArrayList& mediaTypes)
{
    return ChangeChoices(mediaTypes, [&](const QByteArray& choice) { return entry + ';' + Without(choice, entry); });
}

bool RemoveFromMimeApps(const QByteArray& entry, const QByteArrayList& mediaTypes)
{
    return ChangeChoices(mediaTypes, [&](const QByteArray& choice) { return Without(choice, entry); });
}

QByteArray FirstInMimeApps(const QByteArray& mediaType)
{
    for (const QString& path : ListPaths()) {
        const QByteArray choice = MimeAppsList(ReadFileIfAny(path).value_or(QByteArray())).Choice(mediaType);
        if (!choice.isEmpty())
            return choice.split(';').first();
    }
    return {};
}

}  // namespace platform
