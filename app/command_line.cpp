#include "app/command_line.h"

#include "base/files.h"
#include "store/document.h"
#include "store/favorites_importer.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

constexpr QStringView kShortcutExtension = u".url";

bool IsSwitch(const QString& argument, QStringView name)
{
    return (argument.startsWith(u'-') || argument.startsWith(u'/')) &&
           QStringView(argument).sliced(1).compare(name, Qt::CaseInsensitive) == 0;
}

// The shell's verbs for our files add these; the file that follows one is simply opened.
bool IsIgnoredSwitch(const QString& argument)
{
    return argument.startsWith(u'-') || IsSwitch(argument, u"dde") || IsSwitch(argument, u"p") ||
           IsSwitch(argument, u"pt");
}

bool HasScheme(const QString& argument)
{
    return argument.contains(u"://");
}

QString AbsolutePath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString MakeAbsolute(const QString& argument)
{
    const bool isOurFile = argument.endsWith(kBookmarkExtension) || argument.endsWith(kShortcutExtension);
    if (HasScheme(argument)) {
        // File managers name files by address.
        const QUrl url(argument);
        return isOurFile && url.isLocalFile() ? AbsolutePath(url.toLocalFile()) : argument;
    }
    return isOurFile || QFileInfo::exists(argument) ? AbsolutePath(argument) : argument;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    for (const QString& argument : arguments) {
        if (IsSwitch(argument, u"Embedding") || IsSwitch(argument, u"Automation"))
            line.embedded = true;
        else if (line.argument.isEmpty() && !argument.isEmpty() && !IsIgnoredSwitch(argument))
            line.argument = MakeAbsolute(argument);
    }
    return line;
}

OpenTarget TargetOf(const QString& argument)
{
    if (!HasScheme(argument) && argument.endsWith(kBookmarkExtension))
        return {.bookmarkFile = argument};
    QString address = argument;
    if (!HasScheme(argument) && argument.endsWith(kShortcutExtension)) {
        if (const QString target = CFavoritesImporter::ReadShortcut(argument).ForAddress(); !target.isEmpty())
            address = target;
    }
    // A page that is a pipe, a socket or a device would hold the engine, and the program could not end. A folder shows
    // its listing.
    const QString path = HasScheme(address) ? QUrl(address).toLocalFile() : address;
    if (const QFileInfo file(path); !path.isEmpty() && file.exists() && !file.isDir() && !IsPlainFile(path))
        return {.missingFile = path};
    return {.address = address};
}
