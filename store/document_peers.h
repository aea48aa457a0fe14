// What the document needs of the layers above it: dialogs, outside browsers, the tabs and two of the views.
#pragma once

#include "store/link_item.h"

#include <optional>

struct ExportChoice {
    bool currentFolderOnly = false;
    bool leaveOutTopFolder = false;
};

// All are modal, and answer nothing or false when cancelled.
class DocumentDialogs {
public:
    virtual ~DocumentDialogs() = default;
    // Asks where to save the bookmark file. The answer has its extension, and replacing a file has been agreed to.
    virtual std::optional<QString> AskSavePath(const QString& proposal) = 0;
    // An empty caption leaves the folder browser its own.
    virtual std::optional<QString> AskFolder(const QString& caption, const QString& start) = 0;
    virtual std::optional<ExportChoice> AskExport() = 0;
    // Lets the user take open pages into the favorites.
    virtual bool RunUrlList() = 0;
    virtual void RunOptions() = 0;
};

// Each reports its own failure to the user and answers whether the address was handed over.
class OutsideBrowsers {
public:
    virtual ~OutsideBrowsers() = default;
    virtual bool ShellOpenUrl(const QString& url) = 0;
    virtual bool ShellOpenUrlShown(const QString& url) = 0;
    virtual bool OpenInExplorer(const QString& url) = 0;
    virtual bool OpenInExplorerDde(const QString& url) = 0;
    virtual bool OpenInNetscape(const QString& url) = 0;
    virtual bool OpenInNetscapeDde(const QString& url) = 0;
};

struct OpenRequest {
    bool newTab = false;    // unless the active tab is a finished blank page
    bool forceNew = false;  // a new tab in any case
    // Only favorites hand local files to the shell: a page can put any address into the other trees.
    bool mayStartPrograms = true;
};

class TabHost {
public:
    virtual ~TabHost() = default;
    // False when the link was not opened: there was no room for another tab, which the user has been told.
    virtual bool OpenItem(const LinkTreeItem& item, OpenRequest request) = 0;
    // Gives the active tab's page the focus once the current command has finished.
    virtual void PostFocusToPage() = 0;
    virtual void UnloadActivePage() = 0;
    virtual void ApplyTabBarSettings() = 0;
};

// The favorites tree view. It keeps the records' expanded marks up to date as folders are opened and closed.
class CurrentItemView {
public:
    virtual ~CurrentItemView() = default;
    virtual ItemId GetCurrentItem() const = 0;
    virtual void SetCurrentItem(ItemId id) = 0;
    // Called before the favorites are saved.
    virtual void SaveExpandState() = 0;
};

// The history tree view. A visit only displaces entries that it shows.
class HistoryView {
public:
    virtual ~HistoryView() = default;
    virtual bool ShowsEntry(ItemId id) const = 0;
    // The entry has just been put first in its day folder. It counts as shown from now on.
    virtual void EntryFiled(ItemId id) = 0;
};
