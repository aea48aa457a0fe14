// File handling that the Linux side shares.
#pragma once

#include "platform/private_files.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace platform {

// Owns a file descriptor, which may be invalid.
class Descriptor {
public:
    explicit Descriptor(int number) : m_number(number) {}
    ~Descriptor();
    Q_DISABLE_COPY_MOVE(Descriptor)

    bool IsOpen() const { return m_number >= 0; }
    int Number() const { return m_number; }

private:
    int m_number;
};

// A missing file reads as empty. Nothing means that it is there but cannot be read, so it must not be replaced.
std::optional<QByteArray> ReadFileIfAny(const QString& path);

// Everyone may read what tells the desktop which program runs, but only its owner may change it, whatever the umask.
enum class Readers { Everyone, OwnerOnly };

// Makes the folder if need be, and those above it, as the readers of the file need them. Afterwards the file holds all
// of `bytes` or what it held before.
bool StoreFile(const QString& path, const QByteArray& bytes, Readers readers);

// Makes the folder and every missing folder above it with `mode`, or what the umask leaves of it. Folders that are
// there already stay as they are.
bool MakeFolders(const QString& path, mode_t mode);

// ReplacePrivateFile with other bits: a new file gets `allowed` without its execute bits, or what the umask leaves of
// that, and one that is there keeps its mode less whatever `allowed` leaves out.
PrivateWrite ReplaceFileAllowing(const QString& path, std::string_view bytes, mode_t allowed);

}  // namespace platform
