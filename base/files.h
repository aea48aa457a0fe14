// Reading and replacing whole files.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// On failure, `error` receives the path and the reason, worded for a message box.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error = nullptr);

// Afterwards the file holds either all of `bytes` or, on failure, just what it held before.
[[nodiscard]] bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
