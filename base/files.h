// Reading and replacing whole files.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Only a plain file is read: a pipe or a device could hold the reader for ever.
bool IsPlainFile(const QString& path);
// What the user is told of a file that is not there, or is no plain file.
QString MissingFileText(const QString& path);

// On failure, `error` receives the path and the reason, worded for a message box.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error = nullptr);

// Afterwards the file holds either all of `bytes` or, on failure, just what it held before.
[[nodiscard]] bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
