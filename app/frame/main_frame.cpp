#include "app/frame/main_frame.h"

#include "app/bars/status_bar.h"
#include "app/frame/general_commands.h"
#include "base/profile.h"
#include "browser/engine/html_occ_manager.h"
#include "kit/recent_file_list.h"
#include "platform/registry.h"
#include "res/main_menu.h"
#include "res/string_table.h"
#include "store/document.h"

#include <QCloseEvent>

CMainFrame::CMainFrame(const Context& context, const QString& startupAddress)
    : m_document(context.document), m_applicationCommands(context.applicationCommands), m_icons(context.icons),
      m_panes(m_document, context.engine, m_icons, m_activeView),
      m_bars({*this, m_document, m_panes.GetTabHost(), m_icons, m_route, m_activeView}),
      m_tabMenus(m_document.Settings(), m_panes.GetTabHost()), m_favoriteMenu(m_document, m_route),
      m_generalCommands(GeneralCommands(
          *this, m_document, {context.programDirectory, [this](const QString& url) { OpenURL(url, true); }})),
      m_itemStates(FavoriteItemStates(m_document, m_route)), m_placement(*this, m_document.GetServices().profile)
{
    // Only now that all of them exist can a command or a state query reach the targets.
    m_route.SetTargets(std::bind_front(&CMainFrame::Targets, this));
    setWindowTitle(Text(StringId::AppTitle));
    setCentralWidget(&m_panes);
    CreateMenus(context.recentFiles);

    ConnectTabHost();
    ConnectItemView(m_panes.GetSidePanel());
    ConnectItemView(m_panes.GetListView());
    connect(&m_panes.GetSidePanel(), &SidePanel::CloseRequested, &m_route,
            [this] { m_route.Post(Command::NormalMode); });
    connect(&m_activeView, &ActiveView::Changed, &m_route, &CommandRoute::Invalidate);
    connect(&m_document, &CQuilDoc::FavoritesChanged, &m_route, &CommandRoute::Invalidate);
    connect(&m_bars, &CMainBars::DropDown, &m_route, [this](Command button, const QRect& anchor) {
        TrackMenu(
            m_route, [=, this](CommandMenu& menu) { m_tabMenus.BuildDropDown(button, menu); }, anchor, this);
    });

    m_panes.GetTabHost().OnInitialUpdate(startupAddress);
    m_panes.SetViewMode(m_document.Settings().viewMode);
}

void CMainFrame::ShowWindow()
{
    CHtmlOccManager::PrepareWindow(*this);
    m_placement.ShowWindow();
}

std::vector<const CommandMap*> CMainFrame::Targets(Command) const
{
    std::vector<const CommandMap*> targets{
        &m_panes.GetTabHost().Commands(),
        &m_document.Commands(),
        &m_panes.GetSidePanel().ExtractionCommands(),
        m_activeView.Commands(),
        // The frame's own.
        &m_panes.Commands(),
        &m_panes.GetListView().StyleCommands(),
        &m_bars.Commands(),
        &m_bars.LinkBarCommands(),
        &m_tabMenus.Commands(),
        &m_favoriteMenu.Commands(),
        &m_generalCommands,
        &m_itemStates,
    };
    targets.insert(targets.end(), m_applicationCommands.begin(), m_applicationCommands.end());
    return targets;
}

void CMainFrame::CreateMenus(CRecentFileListEx& recentFiles)
{
    LoadFrame(MainMenuTable(), m_route,
              [this](QKeyCombination keys) { return AcceleratorCommand(m_activeView.Keys(), keys); });

    CommandMenu& menu = *GetMenuBar().GetMenu();
    menu.ExpandPlaceholder(Command::RecentFileFirst, std::bind_front(&CRecentFileListEx::UpdateMenu, &recentFiles));
    menu.ExpandPlaceholder(Command::RecentClosedPlaceholder,
                           std::bind_front(&TabMenus::BuildRecentCloseMenu, &m_tabMenus));
    menu.ExpandPlaceholder(Command::OpenTabsPlaceholder, std::bind_front(&TabMenus::BuildTabListMenu, &m_tabMenus));
    m_favoriteMenu.Attach(*menu.SubmenuAt(int(MainMenu::Favorites)));
}

void CMainFrame::ConnectTabHost()
{
    const CBrowserTabCtrl* tabs = &m_panes.GetTabHost().GetTabCtrl();
    connect(tabs, &CBrowserTabCtrl::TitleChanged, this, &QWidget::setWindowTitle);
    connect(tabs, &CBrowserTabCtrl::StatesChanged, &m_route, &CommandRoute::Invalidate);
    connect(tabs, &CBrowserTabCtrl::CommandPosted, &m_route, &CommandRoute::Post);
}

template <typename View>
void CMainFrame::ConnectItemView(View& view)
{
    connect(&view, &View::StatusText, &m_bars.GetStatusBar(), &CQuilStatusBar::SetMessage);
    connect(&view, &View::CommandHovered, &m_route, &CommandRoute::Hovered);
    connect(&view, &View::CommandStatesChanged, &m_route, &CommandRoute::Invalidate);
}

void CMainFrame::SaveWindowPosition()
{
    m_placement.Save();
    m_panes.SaveSizes();
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::WindowUnblocked)
        emit Unblocked();
    return CFrameWndEx::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // On disk before the question about the favorites, which the user may answer by staying.
    m_bars.SaveState();
    const CQuilDoc::Services& services = m_document.GetServices();
    // A profile or registry that cannot be written is reported when the settings are saved at the end.
    std::ignore = services.profile.Flush();
    std::ignore = services.registry.Flush();
    if (!m_document.File().SaveModified())
        return event->ignore();
    SaveWindowPosition();
    emit Closed();
}
