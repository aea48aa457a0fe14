// The one document: the settings, the open bookmark file, the history and the extracted links.
#pragma once

#include "base/command_map.h"
#include "base/message_boxes.h"
#include "store/document_peers.h"
#include "store/link_tree_ex.h"
#include "store/property_store.h"

#include <optional>

class CInternetSettings;
struct ArchiveHeader;
enum class WriteStep;
namespace platform {
class Registry;
}

inline const QString kBookmarkExtension = QStringLiteral(".kbm");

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
    void AttachDialogs(DocumentDialogs* dialogs);
    void AttachTabHost(TabHost* tabs) { m_tabHost = tabs; }
    TabHost* GetTabHost() const { return m_tabHost; }
    // Each view announces itself, and takes that back with null before it goes.
    void SetFavoriteTreeView(CurrentItemView* view) { m_favoriteView = view; }
    void SetHistoryTreeView(HistoryView* view) { m_historyView = view; }

    // All 0 without a favorites tree view.
    ItemId GetCurrentFavorite() const;
    void SetCurrentFavorite(ItemId id);
    ItemId GetCurrentFolder() const { return m_favorites.FolderOf(GetCurrentFavorite()); }
    // Whether Paste is to be enabled.
    static bool IsAcceptableData(const QMimeData* data);

    // The bookmark file. The path is empty while the document is untitled.
    const QString& GetPathName() const { return m_path; }
    bool IsModified() const { return m_modified; }
    // Saves at once when that is allowed here and the user has asked for it at every change.
    void SetModified(bool modified = true, bool allowSave = true);
    // To be asked before the favorites are replaced or the program ends. False when that must not go ahead.
    [[nodiscard]] bool SaveModified();
    bool Save();
    bool SaveAs();
    // For when nobody can be asked or told. Modified favorites that have no file, or one that cannot be written, go
    // into a new file in the user's data folder.
    void SaveUnattended();
    // These two replace the favorites without asking. Failures have been reported.
    void OnNewDocument();
    bool OnOpenDocument(const QString& path);

    // Stores the settings, with all else that was written into the profile. A failure has been reported.
    bool SaveSettings(SaveMoment moment = SaveMoment::WhileRunning);

    // Once, after the window has been shown. A file that cannot be read is kept aside, and the user is told.
    // A history file that cannot be read is kept aside whole and a new history starts; `TellAboutHistory` then tells
    // the user, once there is a window to tell it over.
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

    // Refreshes the item views, the bars and the favorites menu.
    void UpdateAllViewsAndNotify();
    // Refreshes the item views alone, which is enough when only the current item has changed.
    void RefreshViews() { emit RefreshRequested(); }

signals:
    void RefreshRequested();
    // The bars and the favorites menu are to be brought up to date.
    void FavoritesChanged();
    // A bookmark file was opened or saved under this path; it belongs at the top of the recent files.
    void FileUsed(const QString& path);
    // `status` is the text for the status bar's proxy pane.
    void ProxyApplied(ItemId id, const QString& status);
    // A text for the status bar's message pane.
    void StatusMessage(const QString& text);

private:
    static void NameRoot(LinkTree& tree, const QString& title);
    // Makes the document untitled and has `fill` give the favorites their new content.
    void ReplaceFavorites(const std::function<void()>& fill);
    bool ReadFavorites(const QByteArray& bytes);
    bool SaveTo(const QString& path);
    bool TrySaveTo(const QString& path, QString* error = nullptr);
    bool WriteTree(const LinkTree& tree, const ArchiveHeader& header, const QString& path, QString* error,
                   WriteStep* failedStep = nullptr);
    bool ReportFailedSave(const QString& error);
    void SetPathName(const QString& path);

    // Takes a copy, since the tree may change while a message is shown. False when the tabs are full.
    bool OpenLink(LinkTreeItem link, OpenRequest request);
    void ApplyProxy(ItemId id, const LinkItem& entry);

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
    CommandMap m_commands;

    QString m_path;
    bool m_modified = false;
    bool m_busyWithFile = false;       // while one is opened or saved, a change does not save
    bool m_historyFileIsOurs = false;  // read or written by this run, or not there at all
    std::optional<Message> m_historyNotice;

    DocumentDialogs* m_dialogs;  // never null
    TabHost* m_tabHost = nullptr;
    CurrentItemView* m_favoriteView = nullptr;
    HistoryView* m_historyView = nullptr;
};
