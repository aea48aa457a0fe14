// What a local file is taken for when the engine is handed it, and how it is opened for reading.
#pragma once

#include <QFile>
#include <QFileInfo>

#include <memory>

// A file opened for reading only when it is a plain one, checked on what was opened: a pipe put in its place between a
// look at the path and the open would hold the window. Null otherwise.
std::unique_ptr<QFile> OpenPlain(const QString& path);

// The MIME type of a file, by its extension where that is a known one, else by its name and first bytes.
QString TypeOfFile(const QFileInfo& file);
