// The main window. It puts the panes, the bars and the menus together and lays the route that commands take.
#pragma once

#include "app/bars/main_bars.h"
#include "app/frame/active_view.h"
#include "app/frame/main_panes.h"
#include "app/frame/window_placement.h"
#include "app/menus/favorite_menu.h"
#include "app/menus/tab_menus.h"
#include "kit/frame_wnd_ex.h"
#include "panel/item_image_list.h"

class CRecentFileListEx;

class CMainFrame : public CFrameWndEx {
    Q_OBJECT

public:
    // All of it outlives the frame.
    struct Context {
        CQuilDoc& document;
        CHtmlOccManager& engine;
        const CItemImageList& icons;
        CRecentFileListEx& recentFiles;
        QString programDirectory;
        std::vector<const CommandMap*> applicationCommands;  // the end of the route
    };

    // Opens the start-up tabs, or the address alone when there is one.
    CMainFrame(const Context& context, const QString& startupAddress);

    CommandRoute& GetRoute() { return m_route; }
    MainPanes& GetPanes() { return m_panes; }
    CMainBars& GetBars() { return m_bars; }
    const CItemImageList& GetItemImageList() const { return m_icons; }

    // For the first time, where it was at the last exit.
    void ShowWindow();
    void OpenURL(const QString& url, bool newTab) { m_panes.GetTabHost().OpenURL(url, newTab); }
    // Writes the placement and the sizes of the splitters and the list columns into the profile.
    void SaveWindowPosition();

signals:
    // The user has closed the window, and the favorites are safe.
    void Closed();
    // The last modal dialog over the window has gone.
    void Unblocked();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<const CommandMap*> Targets(Command command) const;
    void CreateMenus(CRecentFileListEx& recentFiles);
    void ConnectTabHost();
    template <typename View>
    void ConnectItemView(View& view);

    CQuilDoc& m_document;
    std::vector<const CommandMap*> m_applicationCommands;
    const CItemImageList& m_icons;
    CommandRoute m_route;
    ActiveView m_activeView;
    MainPanes m_panes;
    CMainBars m_bars;
    TabMenus m_tabMenus;
    FavoriteMenu m_favoriteMenu;
    CommandMap m_generalCommands;
    CommandMap m_itemStates;
    WindowPlacement m_placement;
};
