#include "platform/linux/files.h"

#include "platform/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
    if (readers == Readers::OwnerOnly) {
        return MakePrivateFolder(QFileInfo(path).path().toStdU16String()) &&
               ReplacePrivateFile(path.toStdU16String(),
                                  std::string_view(bytes.constData(), std::size_t(bytes.size()))) == PrivateWrite::Done;
    }
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly))
        return false;
    // Committing does not notice a failure to write what is still buffered.
    return file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

}  // namespace platform
