// The one document. It owns the settings and the three trees (favorites, history and extracted links), the open
// bookmark file and the opening of items, records the history, and carries out the commands that work on the
// favorites as a whole.
#pragma once

#include "base/command_map.h"
#include "base/message_boxes.h"
#include "store/attached_peers.h"
#include "store/bookmark_file.h"
#include "store/document_peers.h"
#include "store/item_opener.h"
#include "store/link_tree_ex.h"
#include "store/property_store.h"

#include <optional>

class CInternetSettings;
namespace platform {
class Registry;
}

class CQuilDoc : public QObject {
    Q_OBJECT

public:
    // All of them outlive the document.
    struct Services {
        Profile& profile;
        platform::Registry& registry;
        CInternetSettings& internet;
        MessageBoxes& messages;
        ItemSheets& sheets;
        ItemClipboard& clipboard;
        OutsideBrowsers& browsers;
    };

    // Loads the settings and starts untitled. `programDirectory` is where the history file lies.
    CQuilDoc(const Services& services, const SystemLook& look, const QString& programDirectory);
    // Saves the settings and the history.
    ~CQuilDoc() override;

    CPropertyStore& Settings() { return m_settings; }
    const CPropertyStore& Settings() const { return m_settings; }
    LinkTreeEx& GetFavorites() { return m_favorites; }
    LinkTreeEx& GetHistory() { return m_history; }
    LinkTreeEx& GetLinkExtractTree() { return m_extractedLinks; }
    CDragSourceTag& SourceTag() { return m_sourceTag; }
    const Services& GetServices() const { return m_services; }
    // Saving, new folder and link, taking a page, import, export and the options.
    const CommandMap& Commands() const { return m_commands; }

    // The window's dialogs and tabs come after the document and go before it; each is taken back with null. Until
    // then no dialog is shown, which counts as cancelled, and nothing is done to tabs.
    void AttachDialogs(DocumentDialogs* dialogs) { m_dialogs.Attach(dialogs); }
    void AttachTabHost(TabHost* tabs) { m_tabs.Attach(tabs); }
    TabHost* GetTabHost() const { return m_tabs.Get(); }
    // Each view announces itself, and takes that back with null before it goes.
    void SetFavoriteTreeView(CurrentItemView* view) { m_favoriteView.Attach(view); }
    void SetHistoryTreeView(HistoryView* view) { m_historyView = view; }

    // All 0 without a favorites tree view.
    ItemId GetCurrentFavorite() const { return m_favoriteView.GetCurrentItem(); }
    void SetCurrentFavorite(ItemId id) { m_favoriteView.SetCurrentItem(id); }
    ItemId GetCurrentFolder() const { return m_favorites.FolderOf(GetCurrentFavorite()); }
    // Whether Paste is to be enabled.
    static bool IsAcceptableData(const QMimeData* data);

    // The bookmark file that the favorites are read from and saved to. Every change to the favorites marks it.
    BookmarkFile& File() { return m_file; }
    const BookmarkFile& File() const { return m_file; }

    // Stores the settings, with all else that was written into the profile. A failure has been reported.
    bool SaveSettings(SaveMoment moment = SaveMoment::WhileRunning);

    // Once, before any page can be filed. A history file that cannot be read is kept aside whole and a new history
    // starts; `TellAboutHistory` then tells the user, once there is a window to tell it over.
    bool LoadHistory();
    void TellAboutHistory();
    // A file that this run has neither read nor written is left as it is.
    bool SaveHistory();
    void AddToHistory(const QString& title, const QString& url);
    void PruneHistory();

    // Whether opening an item marks the favorites modified, which saves them at once when every change is saved.
    enum class OpenMark { Modified, Nothing };

    // A link opens in a tab or an outside browser, a folder opens its links, a proxy entry switches the proxy.
    // False when the tabs are full, which the user has been told.
    bool OpenItem(LinkTreeEx& tree, ItemId id, bool newTab, bool forceNew = false, OpenMark mark = OpenMark::Modified);
    // Items are opened through OpenItem, which marks the change; this is for the opener's signal.
    const ItemOpener& Opener() const { return m_opener; }

    // Refreshes the item views, the bars and the favorites menu.
    void UpdateAllViewsAndNotify();
    // Refreshes the item views alone, which is enough when only the current item has changed.
    void RefreshViews() { emit RefreshRequested(); }

signals:
    void RefreshRequested();
    // The bars and the favorites menu are to be brought up to date.
    void FavoritesChanged();
    // A text for the status bar's message pane.
    void StatusMessage(const QString& text);

private:
    static void NameRoot(LinkTree& tree, const QString& title);

    void AddCommands();
    void AddItem(ItemType kind);
    void CommitAddition();
    void Import(bool chooseFolder);
    void Export();
    void OnOptions();

    Services m_services;
    QString m_programDirectory;
    CPropertyStore m_settings;
    CDragSourceTag m_sourceTag;
    LinkTreeEx m_favorites;
    LinkTreeEx m_history;
    LinkTreeEx m_extractedLinks;
    AttachedDialogs m_dialogs;
    AttachedTabs m_tabs;
    AttachedItemView m_favoriteView;
    ItemOpener m_opener;
    BookmarkFile m_file;
    CommandMap m_commands;

    bool m_historyFileIsOurs = false;  // read or written by this run, or not there at all
    std::optional<Message> m_historyNotice;
    HistoryView* m_historyView = nullptr;
};
