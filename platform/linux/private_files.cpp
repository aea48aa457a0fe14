#include "platform/private_files.h"

#include "platform/linux/files.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr mode_t kOwnerFolder = S_IRWXU;
constexpr mode_t kOwnerFile = S_IRUSR | S_IWUSR;
constexpr int kNameLetters = 6;
constexpr int kNameTries = 100;
// The letters of a temporary name, as Qt too takes them.
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Whether it is a link that the user made, rather than one that another user planted in a folder that others may
// write.
bool IsOwnLink(const QString& path)
{
    struct stat link = {};
    return lstat(QFile::encodeName(path).constData(), &link) == 0 && S_ISLNK(link.st_mode) && link.st_uid == geteuid();
}

// A link of the user's is followed, so that the file that it names is replaced and the link stays. Another user's
// link is replaced itself, and what it names is left alone.
QString FinalPath(const QString& path)
{
    QString final = path;
    for (int hops = 0; hops < 40 && IsOwnLink(final); ++hops)
        final = QFileInfo(final).symLinkTarget();
    return final;
}

QByteArray TemporaryName(const QString& final)
{
    QByteArray name = QFile::encodeName(final) + kTemporaryMark;
    for (int n = 0; n < kNameLetters; ++n)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

bool WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

bool IsSameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether the descriptor holds the file that still has the name.
bool HasName(int descriptor, const char* name)
{
    struct stat opened = {};
    struct stat named = {};
    return fstat(descriptor, &opened) == 0 && lstat(name, &named) == 0 && IsSameFile(opened, named);
}

// A temporary file is locked while it is written, so that no other process takes it for a write that was cut short.
// Between its making and its locking another may have removed it, and then a new one is made.
int OpenTemporary(const QString& final, mode_t mode, QByteArray& temporary)
{
    for (int tries = 0; tries < kNameTries; ++tries) {
        temporary = TemporaryName(final);
        const int number = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (number < 0 && errno != EEXIST)
            return -1;
        if (number < 0)
            continue;
        int locked;
        while ((locked = flock(number, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked == 0 && HasName(number, temporary.constData()))
            return number;
        close(number);
    }
    return -1;
}

// So that the new name of the file is on the disk before anything counts on it.
void SyncFolder(const QString& file)
{
    const Descriptor folder(
        open(QFile::encodeName(QFileInfo(file).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen())
        fsync(folder.Number());
}

// A file that another process is writing is locked, and stays.
void RemoveIfUnlocked(const QByteArray& name)
{
    const Descriptor file(open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.IsOpen() && flock(file.Number(), LOCK_EX | LOCK_NB) == 0 && HasName(file.Number(), name.constData()))
        unlink(name.constData());
}

}  // namespace

bool MakeFolders(const QString& path, mode_t mode)
{
    const QString folder = QDir::cleanPath(path);
    if (QFileInfo(folder).isDir())
        return true;
    const QString above = QFileInfo(folder).path();
    if (above != folder && !MakeFolders(above, mode))
        return false;
    // Another process may have made it meanwhile.
    return mkdir(QFile::encodeName(folder).constData(), mode) == 0 || QFileInfo(folder).isDir();
}

bool MakePrivateFolder(std::u16string_view path)
{
    return MakeFolders(QStringView(path).toString(), kOwnerFolder);
}

bool IsOwnFolder(std::u16string_view path)
{
    const QByteArray name = QFile::encodeName(QStringView(path).toString());
    struct stat link = {};
    struct stat folder = {};
    return lstat(name.constData(), &link) == 0 && link.st_uid == geteuid() && stat(name.constData(), &folder) == 0 &&
           S_ISDIR(folder.st_mode) && folder.st_uid == geteuid();
}

PrivateWrite ReplacePrivateFile(std::u16string_view path, std::string_view bytes)
{
    return ReplaceFileAllowing(QStringView(path).toString(), bytes, kOwnerFile);
}

PrivateWrite ReplaceFileAllowing(const QString& path, std::string_view bytes, mode_t allowed)
{
    const QString final = FinalPath(path);
    const QByteArray finalName = QFile::encodeName(final);
    mode_t mode = allowed & ~(S_IXUSR | S_IXGRP | S_IXOTH);
    bool keepsMode = false;
    struct stat existing = {};
    if (lstat(finalName.constData(), &existing) == 0 && !S_ISLNK(existing.st_mode)) {
        if (!S_ISREG(existing.st_mode) || access(finalName.constData(), W_OK) != 0)
            return PrivateWrite::NotCreated;
        mode = existing.st_mode & allowed;
        keepsMode = true;
    }

    QByteArray temporary;
    const int number = OpenTemporary(final, mode, temporary);
    if (number < 0)
        return PrivateWrite::NotCreated;

    // Renamed while it is still locked, so that no start of the program removes it in between.
    // The umask took its bits from the new file, but the one that it replaces had them.
    const bool written = (!keepsMode || fchmod(number, mode) == 0) && WriteAll(number, bytes) && fsync(number) == 0 &&
                         rename(temporary.constData(), finalName.constData()) == 0;
    if (!written)
        unlink(temporary.constData());
    close(number);
    if (!written)
        return PrivateWrite::NotWritten;
    SyncFolder(final);
    return PrivateWrite::Done;
}

void RemoveUnfinishedWrites(std::u16string_view path)
{
    // Beside the file that the writes replace, which a link of the user's may name.
    const QFileInfo file(FinalPath(QStringView(path).toString()));
    const QString start = file.fileName() + QLatin1String(kTemporaryMark);
    const QRegularExpression temporary(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(start) + "[A-Za-z0-9]{6}"));
    const QDir folder = file.dir();
    for (const QString& name : folder.entryList({start + "??????"}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QFileInfo found(folder.filePath(name));
        // Nothing of ours is a link, and another user's copy of the program may be writing one of its own.
        if (temporary.match(name).hasMatch() && !found.isSymLink() && found.isFile() && found.ownerId() == geteuid())
            RemoveIfUnlocked(QFile::encodeName(found.filePath()));
    }
}

}  // namespace platform
