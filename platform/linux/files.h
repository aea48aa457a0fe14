// File handling that the Linux side shares.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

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

enum class Readers { Usual, OwnerOnly };

// Makes the folder if need be, for its owner alone when the file is. Afterwards the file holds all of `bytes` or what
// it held before.
bool StoreFile(const QString& path, const QByteArray& bytes, Readers readers = Readers::Usual);

}  // namespace platform
