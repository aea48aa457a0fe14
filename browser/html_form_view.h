// The tab host. It holds the tab bar, opens addresses and bookmark items in tabs, and answers the tab and page commands
// of the main window.
#pragma once

#include "browser/tabs/browser_tab_ctrl.h"
#include "browser/tabs/tab_command_map.h"
#include "store/document_peers.h"

class CHtmlFormView : public QWidget, public TabHost, public TabOpener {
    Q_OBJECT

public:
    // Announces itself to the document. The engine and the document must outlive it.
    CHtmlFormView(CHtmlOccManager& engine, CQuilDoc& document, QWidget* parent = nullptr);
    ~CHtmlFormView() override;

    const CommandMap& Commands() const { return m_commands; }
    // Where the find and highlight commands get the search box's text.
    void SetSearchTextSource(std::function<QString()> source) { m_searchText = std::move(source); }

    // Opens the start-up tabs: the address alone when there is one, else what the settings ask for. From then on
    // there is always a tab.
    void OnInitialUpdate(const QString& startupAddress = {});

    // With `newTab`, in a new tab unless the active one is a finished blank page.
    void OpenURL(QString url, bool newTab);
    int OpenInNewTab(const QString& url) override;
    // A link opens; of any other item, its direct links do.
    bool OpenItem(const LinkTreeItem& item, OpenRequest request) override;
    // Answers the new tab's index, or kTabLimitReached.
    int OpenItemInNewTab(const LinkItem& item);
    CQuilHtmlView* OpenForNewWindow(const CQuilHtmlView& opener) override;
    void OnRestoreLastTabs();

    // Null while there is no tab.
    CQuilHtmlView* GetActiveHtmlView() const { return m_tabs->GetActiveHtmlView(); }
    // What the active tab shows, and the commands that it posts, are told by the strip's signals.
    CBrowserTabCtrl& GetTabCtrl() const { return *m_tabs; }
    // Puts the tabs' pages before the rows, in tab order.
    void FillTabList(QList<PageLink>& rows) const { rows = m_tabs->GetPages() + rows; }

    void ApplyTabBarSettings() override;
    void PostFocusToPage() override;
    void UnloadActivePage() override;

signals:
    // The text is to be put into the search box and searched for.
    void SearchRequested(const QString& text);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Activation { Now, AtFirstNavigation };

    void AddTabCommands();
    void AddPageCommands();
    void AddSearchCommands();
    void AddCookieCommands();
    void ToggleHighlight(CQuilHtmlView& view);
    void OpenLocation();

    QString NewTabAddress() const;
    int OpenTab(const QString& url, const std::optional<TabSettings>& settings,
                std::optional<int> index = std::nullopt);
    void OpenInOrder(const QStringList& addresses);
    void ActivateNewTab(int index, Activation when);
    bool UsesActiveTab(bool newTab) const;
    bool OpenLink(const LinkItem& link, OpenRequest request);
    void PostTabLimitMessage();

    CHtmlOccManager& m_engine;
    CQuilDoc& m_document;
    CBrowserTabCtrl* m_tabs;
    TabCommandMap m_commands;
    std::function<QString()> m_searchText = [] { return QString(); };
    bool m_limitMessagePending = false;
};
