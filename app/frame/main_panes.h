// The main window's client area: the side panel beside a list over the tabs, as the view mode shows them.
#pragma once

#include "app/frame/view_mode_rules.h"
#include "browser/html_form_view.h"
#include "panel/side_panel/side_panel.h"
#include "panel/views/item_list_view.h"

class ActiveView;
class CPaneSplitterWnd;

class MainPanes : public QWidget {
public:
    // Adds the three panes to `activeView`.
    MainPanes(CQuilDoc& document, CHtmlOccManager& engine, const CItemImageList& icons, ActiveView& activeView);
    ~MainPanes() override;

    CHtmlFormView& GetTabHost() const { return *m_tabHost; }
    SidePanel& GetSidePanel() const { return *m_sidePanel; }
    CQuilListView& GetListView() const { return *m_list; }
    // The view modes, the two panel commands and moving between panes.
    const CommandMap& Commands() const { return m_commands; }

    void SetViewMode(ViewMode mode);
    // Writes the splitters' and the list columns' sizes into the profile.
    void SaveSizes() const;

private:
    void AddCommands();
    ViewMode Mode() const;
    void ToggleHistoryPanel();
    void ActivateNextPane(int step);

    CQuilDoc& m_document;
    ActiveView& m_activeView;
    CHtmlFormView* m_tabHost;
    SidePanel* m_sidePanel;
    CQuilListView* m_list;
    CPaneSplitterWnd* m_right;
    CPaneSplitterWnd* m_outer;
    ViewModeChooser m_chooser;
    CommandMap m_commands;
};
