#include "platform/linux/files.h"

#include "platform/private_files.h"

#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

Descriptor::~Descriptor()
{
    if (IsOpen())
        close(m_number);
}

std::optional<QByteArray> ReadFileIfAny(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    // Opening a pipe would wait for a writer.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return bytes;
}

bool StoreFile(const QString& path, const QByteArray& bytes, Readers readers)
{
    const std::string_view content(bytes.constData(), std::size_t(bytes.size()));
    if (readers == Readers::OwnerOnly) {
        return MakePrivateFolder(QFileInfo(path).path().toStdU16String()) &&
               ReplacePrivateFile(path.toStdU16String(), content) == PrivateWrite::Done;
    }
    constexpr mode_t kOwnerWrites = S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH;
    return MakeFolders(QFileInfo(path).path(), kOwnerWrites) &&
           ReplaceFileAllowing(path, content, kOwnerWrites) == PrivateWrite::Done;
}

}  // namespace platform
