// The system's dialogs for opening and saving a file of one type.
#pragma once

#include <QString>

#include <optional>

class QWidget;

struct FileType {
    QString label;     // shown as it is
    QString patterns;  // such as "*.htm *.html"
    QString suffix;    // added to a name that is typed without one
};

// Both answer a full path with the system's separators, or nothing when cancelled.
std::optional<QString> ChooseFileToOpen(QWidget* parent, const FileType& type);
// Asks before it answers a file that exists.
std::optional<QString> ChooseFileToSave(QWidget* parent, const FileType& type, const QString& proposal = {});
