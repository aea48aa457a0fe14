// What the program's one argument means, whether it came with the start or from a second instance.
#pragma once

#include <QStringList>

struct CommandLine {
    QString argument;       // a local file by its absolute path, so that it means the same in another process
    bool embedded = false;  // the system started us as a server for embedding or automation
};

// `arguments` are those after the program's name.
CommandLine ParseCommandLine(const QStringList& arguments);

// At most one of them is set.
struct OpenTarget {
    QString bookmarkFile;
    QString address;
    QString missingFile;  // a local page or shortcut that is neither a plain file nor a folder, so it cannot be opened

    bool operator==(const OpenTarget&) const = default;
};

// An Internet shortcut stands for the address in it.
OpenTarget TargetOf(const QString& argument);
