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

// The file dialogs and other standard dialogs of Qt keep what they remember for the next start (the last folders, the
// view) in the user's configuration folder. After this call they keep it nowhere, for a copy of the program that keeps
// its files beside it; within one run they still remember.
void KeepNoDialogState();
// The same, but they keep it in `folder`, which is made for the user alone; where it cannot be, they keep it nowhere.
void KeepDialogStateIn(const QString& folder);
