#include "platform/desktop_entry.h"

#include "platform/linux/files.h"
#include "platform/linux/mime_apps.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamWriter>

#include <sys/stat.h>

namespace platform {
namespace {

// Where the files of an entry lie.
struct EntryFiles {
    explicit EntryFiles(const std::string& entryId) : id(QString::fromStdString(entryId)) {}

    const QString id;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString applications = data + "/applications";
    const QString mediaTypes = data + "/mime";

    const QByteArray entryName = id.toUtf8() + ".desktop";
    const QString entry = applications + '/' + entryName;
    const QString icon = data + QString("/icons/hicolor/%1x%1/apps/").arg(kDesktopIconSize) + id + ".png";
    const QString typeDefinition = mediaTypes + "/packages/" + id + ".xml";
    const QString programLink = data + "/quillmere/launch/" + id;
};

QByteArrayList MediaTypesOf(const DesktopEntry& entry)
{
    QByteArrayList types;
    for (const std::string& type : entry.mediaTypes)
        types << QByteArray::fromStdString(type);
    return types;
}

bool NeedsQuotes(const QString& path)
{
    return path.contains(QRegularExpression(R"([\s"'\\<>~|&;$*?#()`%=])"));
}

// Quoted as an argument of the Exec key, then escaped as any value of a desktop entry.
QString ExecArgument(QString path)
{
    if (!NeedsQuotes(path))
        return path;
    path.replace(QRegularExpression(R"((["`$\\]))"), R"(\\1)");
    return '"' + path.replace('\\', R"(\\)").replace('\n', R"(\n)").replace('%', "%%") + '"';
}

// xdg-open and xdg-mime do not understand a quoted program, so one that needs quotes is reached through a link.
QString LaunchPath(const QString& program, const QString& link)
{
    QFile::remove(link);
    const bool linked = NeedsQuotes(program) && !NeedsQuotes(link) &&
                        MakePrivateFolder(QFileInfo(link).path().toStdU16String()) && QFile::link(program, link);
    return linked ? link : program;
}

QByteArray EntryText(const DesktopEntry& entry, const QString& program)
{
    const QByteArrayList lines = {
        "[Desktop Entry]",
        "Type=Application",
        "Name=" + QByteArray::fromStdString(entry.title),
        "Exec=" + ExecArgument(program).toUtf8() + " %u",
        "Icon=" + QByteArray::fromStdString(entry.id),
        "MimeType=" + MediaTypesOf(entry).join(';') + ';',
        "NoDisplay=true",
    };
    return lines.join('\n') + '\n';
}

QByteArray TypeDefinitionText(const DesktopEntry& entry)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("mime-info");
    xml.writeDefaultNamespace("http://www.freedesktop.org/standards/shared-mime-info");
    xml.writeStartElement("mime-type");
    xml.writeAttribute("type", QString::fromStdString(entry.mediaTypes.front()));
    xml.writeTextElement("comment", QString::fromStdString(entry.ownType->description));
    xml.writeEmptyElement("icon");
    xml.writeAttribute("name", QString::fromStdString(entry.id));
    xml.writeEmptyElement("glob");
    xml.writeAttribute("pattern", QString::fromStdString(entry.ownType->pattern));
    xml.writeEndDocument();
    return text;
}

// What the tools write decides what runs too, so it must not be left for others to change either.
bool RunTool(const QString& tool, const QString& folder)
{
    QProcess process;
    process.setChildProcessModifier([] { umask(umask(0) | S_IWGRP | S_IWOTH); });
    process.start(tool, {folder});
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool UpdateMediaTypes(const EntryFiles& files)
{
    return RunTool("update-mime-database", files.mediaTypes);
}

// This cache only feeds "open with" lists, and not every system has the tool.
void UpdateApplicationCache(const EntryFiles& files)
{
    RunTool("update-desktop-database", files.applications);
}

}  // namespace

bool UsesDesktopEntries()
{
    return true;
}

bool InstallDesktopEntry(const DesktopEntry& entry)
{
    const EntryFiles files(entry.id);
    if (entry.ownType &&
        !(StoreFile(files.typeDefinition, TypeDefinitionText(entry), Readers::Everyone) && UpdateMediaTypes(files)))
        return false;
    const QString program = LaunchPath(QString::fromStdU16String(entry.program), files.programLink);
    if (!StoreFile(files.icon, QByteArray::fromStdString(entry.iconPng), Readers::Everyone) ||
        !StoreFile(files.entry, EntryText(entry, program), Readers::Everyone))
        return false;
    UpdateApplicationCache(files);
    return PutFirstInMimeApps(files.entryName, MediaTypesOf(entry));
}

bool RemoveDesktopEntry(const DesktopEntry& entry)
{
    const EntryFiles files(entry.id);
    if (!RemoveFromMimeApps(files.entryName, MediaTypesOf(entry)))
        return false;
    if (QFile::remove(files.entry))
        UpdateApplicationCache(files);
    if (QFile::remove(files.typeDefinition))
        UpdateMediaTypes(files);
    QFile::remove(files.icon);
    QFile::remove(files.programLink);
    return !QFile::exists(files.entry);
}

bool IsDefaultDesktopEntry(const std::string& id, const std::string& mediaType)
{
    const EntryFiles files(id);
    return QFile::exists(files.entry) && FirstInMimeApps(QByteArray::fromStdString(mediaType)) == files.entryName;
}

}  // namespace platform
