// Import and export of folders of Internet shortcuts (".url" files).
#pragma once

#include "store/link_tree.h"

#include <functional>
#include <optional>

enum class ExportResult {
    Done = 0,
    Stopped = 1,     // at an item that is neither a folder nor a link
    NotWritten = 2,  // a file or folder could not be written
};

struct ExportOutcome {
    ExportResult result = ExportResult::Done;
    QString failedPath;  // what could not be written
};

class CFavoritesImporter {
public:
    // Receives the name of each file that was imported.
    using Progress = std::function<void(const QString&)>;

    // Answers the number of links imported; nothing when the tree refused one, which ends the import.
    static std::optional<int> ImportFolder(const QString& directory, LinkTree& tree, ItemId parent,
                                           const Progress& progress = {});
    // Writes `first` and, unless it is `top`, the siblings after it, each into a file of its own. Ends at the first
    // item that cannot be exported or written.
    static ExportOutcome ExportFolder(const QString& directory, const LinkTreeSnapshot& tree, ItemId first, ItemId top);

    // The target of a shortcut; empty when it has none or cannot be read.
    static StoredText ReadShortcut(const QString& path);
    static bool WriteShortcut(const QString& path, const StoredText& url);
    static QString MakeFileName(const QString& title);
};
