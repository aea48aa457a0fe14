// Reading and replacing whole files.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Only a plain file is read: a pipe or a device could hold the reader for ever.
bool IsPlainFile(const QString& path);
// What the user is told of a file that is not there, or of one that is no plain file, such as a pipe or a device.
QString MissingFileText(const QString& path);

// On failure, `error` receives the path and the reason, worded for a message box.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error = nullptr);

enum class WriteStep { Create, Write };

// What the user names, such as a bookmark file or an exported page, gets the mode that the user's umask gives. What
// the program keeps for itself is the user's alone from the moment it exists, and so is any folder made for it.
enum class Readers { Usual, OwnerOnly };

// Afterwards the file holds either all of `bytes` or, on failure, just what it held before. `failedStep` tells
// whether the file could not be made at all or not be written to the end.
[[nodiscard]] bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                                    WriteStep* failedStep = nullptr, Readers readers = Readers::Usual);

// Makes the folder, and those above it that are missing, for the user alone.
bool MakePrivateFolder(const QString& path);
// Whether the folder is there and is the user's own, not one that another user made or links to.
bool IsOwnFolder(const QString& path);

// Where a file that cannot be read is kept whole before its place is written afresh: beside it, with a name that
// says so and that no file has yet, such as "history.dat.damaged" or "history.dat.damaged-2".
QString DamagedCopyPath(const QString& path);
