// A tab strip with one view for each tab, of which the selected tab's is shown. The base of the browser's tab bar and
// of the side panel's page control.
#pragma once

#include "browser/tabs/color_tab_ctrl.h"
#include "browser/tabs/tab_order.h"

class CViewTabCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CViewTabCtrl(QWidget* parent = nullptr);

    // Labels, colours, fonts and rows are set here. Tabs are added, removed and selected through the control.
    CColorTabCtrl& Strip() const { return *m_strip; }
    void SetCloseActivation(CloseActivation rule) { m_closeActivation = rule; }

    // Takes the view over and answers the index of its tab; an index out of range appends. The first tab is selected
    // without a call of OnTabActivated.
    int AddView(QWidget* view, TabItem item, int index = -1);
    // The view is deleted once control is back in the event loop.
    void RemoveTab(int index);

    int GetTabCount() const { return int(m_tabs.size()); }
    bool IsTab(int index) const { return index >= 0 && index < GetTabCount(); }
    // -1 without tabs.
    int GetSelectedIndex() const { return m_selected; }
    // -1 when no tab has this view.
    int IndexOf(const QWidget* view) const;
    // Null when the index is out of range.
    QWidget* GetView(int index);
    QWidget* GetActiveView() { return GetView(m_selected); }
    QWidget* FindView(int index) const;
    QRect GetViewRect() const { return m_viewRect; }

    // Answers the index that was selected before, or -1 when there is no such tab.
    int SelectTab(int index);
    // Selects the next or previous tab for each notch. Smaller turns, as of a touch pad, add up.
    void TurnWheel(const QWheelEvent& event);

    // The labels and the selection move with the views.
    void SwapViews(int a, int b);
    bool MoveRight(int index);
    bool MoveLeft(int index);

    void RecalcLayout();

protected:
    // Another tab has become the selected one, whether by the user, SelectTab or RemoveTab.
    virtual void OnTabActivated() {}

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Tab {
        QWidget* view = nullptr;
    };

    int InsertTab(Tab tab, TabItem item, int index);
    void Adopt(QWidget* view);
    void ShowSelectedView();

    CColorTabCtrl* m_strip;
    std::vector<Tab> m_tabs;
    int m_selected = -1;
    int m_previous = -1;  // the tab that was selected before
    CloseActivation m_closeActivation = CloseActivation::Left;
    QRect m_viewRect;
    int m_wheelDelta = 0;
};
