/*
 * Opens local files for reading and finds their MIME types. The search goes from cheap to costly:
 * the table by suffix, then Qt's database with the name and the first 1024 bytes, then a choice
 * between plain text and the database's default.
 */
#include "browser/engine/network/file_types.h"

#include "platform/plain_file.h"

#include <QMimeDatabase>

#include <string_view>

namespace {

// The system's list may be missing, as when the program runs from a folder of its own.
constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
    {"htm", "text/html"},  {"html", "text/html"},     {"shtml", "text/html"},     {"xhtml", "application/xhtml+xml"},
    {"css", "text/css"},   {"js", "text/javascript"}, {"mjs", "text/javascript"}, {"json", "application/json"},
    {"txt", "text/plain"}, {"xml", "text/xml"},       {"svg", "image/svg+xml"},   {"png", "image/png"},
    {"gif", "image/gif"},  {"jpg", "image/jpeg"},     {"jpeg", "image/jpeg"},     {"webp", "image/webp"},
    {"bmp", "image/bmp"},  {"ico", "image/x-icon"},   {"pdf", "application/pdf"}, {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},  {"ogg", "audio/ogg"},      {"mp4", "video/mp4"},       {"webm", "video/webm"},
    {"woff", "font/woff"}, {"woff2", "font/woff2"},   {"ttf", "font/ttf"},        {"otf", "font/otf"},
};

}  // namespace

std::unique_ptr<QFile> OpenPlain(const QString& path)
{
    // AutoCloseHandle passes the descriptor to the QFile, which closes it when it is destroyed.
    // Callers must expect null when the file cannot be opened.
    const int descriptor = platform::OpenPlainFile(path.toStdU16String());
    auto file = std::make_unique<QFile>(path);
    if (descriptor < 0 || !file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return nullptr;
    return file;
}

QString TypeOfFile(const QFileInfo& file)
{
    // Only the part after the last dot counts, in lower case as in the table: "page.old.HTML"
    // gives "html" and so text/html, without the file being opened.
    const std::string suffix = file.suffix().toLower().toStdString();
    for (const auto& [known, type] : kTypes) {
        if (suffix == known)
            return QString::fromLatin1(type.data(), qsizetype(type.size()));
    }
    // A file that cannot be opened is judged with no content, and the last line does not call it
    // text.
    const std::unique_ptr<QFile> content = OpenPlain(file.filePath());
    const QByteArray start = content ? content->read(1024) : QByteArray();
    static const QMimeDatabase types;
    const QMimeType found = types.mimeTypeForFileNameAndData(file.fileName(), start);
    if (!found.isDefault())
        return found.name();
    // What holds no zero byte at its start is shown as text, as the engine would show it.
    return content && !start.contains('\0') ? "text/plain" : found.name();
}
