// The tab bar of the main window: adds and closes tabs as the settings say, labels them, and reports on the active one.
#pragma once

#include "browser/quil_html_view.h"
#include "browser/tabs/tab_opener.h"
#include "browser/tabs/view_tab_ctrl.h"

#include <QDeadlineTimer>

class CBrowserTabCtrl : public CViewTabCtrl {
    Q_OBJECT

public:
    CBrowserTabCtrl(CHtmlOccManager& engine, CQuilDoc& document, TabOpener& opener, QWidget* parent = nullptr);

    CQuilDoc& GetDocument() const { return m_document; }
    TabOpener& GetTabHost() const { return m_opener; }
    // Null when the index is out of range.
    CQuilHtmlView* GetHtmlView(int index) const { return static_cast<CQuilHtmlView*>(FindView(index)); }
    CQuilHtmlView* GetActiveHtmlView() const { return GetHtmlView(GetSelectedIndex()); }
    QList<CQuilHtmlView*> GetHtmlViews() const;
    QList<PageLink> GetPages() const;

    // Placement, rows, width, colours and fonts.
    void ApplySettings();

    bool IsFull() const;
    // Adds a tab that has not navigated, at `index` or where the settings put new tabs, and answers its index. At the
    // limit, says so and answers kTabLimitReached.
    int AddTab(std::optional<int> index = std::nullopt);
    // Answers the index that was selected before, or -1 when there is no such tab.
    int ActivateTab(int index);

    // Closed tabs count as recently closed. A blank tab replaces the last one.
    void CloseTab(int index);
    void CloseActiveTab() { CloseTab(GetSelectedIndex()); }
    void CloseTabsRightOf(int index);
    void CloseOtherTabs(int index);
    void CloseAllTabs();

    // Relabels the view's tab, or all tabs.
    void UpdateTabs(CQuilHtmlView* view = nullptr);
    // To the main window's route, which carries it out once the current command has finished.
    void PostCommand(Command command) { emit CommandPosted(command); }

signals:
    // Another tab is the active one; its page is about to take the focus.
    void ActiveViewChanged(CQuilHtmlView* view);
    // The whole title of the main window.
    void TitleChanged(const QString& windowTitle);
    // The active tab's address, whenever that or the active tab has changed.
    void AddressChanged(const QString& url);
    // The active tab's status text; empty when it has none.
    void StatusTextChanged(const QString& text);
    // The states of commands, or the active tab's switches or secure lock, may have changed.
    void StatesChanged();
    // To be posted to the main window's route, not carried out at once.
    void CommandPosted(Command command);

protected:
    void OnTabActivated() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Watch(CQuilHtmlView* view);
    void Relabel(int index);
    void OnLabelChanged(CQuilHtmlView* view, bool urgent);
    void ProcessPendingTabs();

    CHtmlOccManager& m_engine;
    CQuilDoc& m_document;
    TabOpener& m_opener;
    QDeadlineTimer m_relabelPause;  // one for all tabs
};
