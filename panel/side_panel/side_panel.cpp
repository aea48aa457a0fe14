#include "panel/side_panel/side_panel.h"

#include "base/command_route.h"
#include "kit/artwork.h"
#include "panel/side_panel/left_caption_view.h"
#include "panel/side_panel/tool_bar_view.h"
#include "panel/side_panel/tool_tab_ctrl.h"
#include "panel/views/favorite_tree_view.h"
#include "panel/views/history_tree_view.h"
#include "panel/views/item_list_view.h"
#include "panel/views/tool_tree_view.h"
#include "res/string_table.h"
#include "store/document.h"

#include <QVBoxLayout>

namespace {

struct PageLook {
    StringId tab;
    std::optional<Picture> picture;
    StringId caption;
    PanelToolBar toolBar;
};

// In the order of PanelPage.
constexpr PageLook kPages[kPanelPageCount] = {
    {StringId::TreePage, Picture::TreePage, StringId::Favorites, PanelToolBar::Favorites},
    {StringId::ListPage, Picture::ListPage, StringId::Favorites, PanelToolBar::Favorites},
    {StringId::History, std::nullopt, StringId::History, PanelToolBar::History},
    {StringId::ToolsPage, std::nullopt, StringId::ExtractedLinks, PanelToolBar::Function},
};

}  // namespace

SidePanel::SidePanel(CQuilDoc& document, const CItemImageList& icons, std::function<CQuilHtmlView*()> activePage,
                     QWidget* parent)
    : QWidget(parent), m_document(document), m_tools(new CToolTreeView(document, icons, std::move(activePage), this)),
      m_views{new CFavoriteTreeView(document, icons, this), new CQuilListView(document, icons, this),
              new CHistoryTreeView(document, icons, this), m_tools},
      m_toolBarRoute(new CommandRoute(
          [this](Command) {
              return std::vector{&ExtractionCommands(), &Commands(), &m_document.Commands()};
          },
          this))
{
    for (ItemView* view : m_views) {
        view->hide();
        connect(view, &ItemView::Activated, this, &SidePanel::Activated);
        connect(view, &ItemView::StatusText, this, &SidePanel::StatusText);
        connect(view, &ItemView::CommandHovered, this, &SidePanel::CommandHovered);
        connect(view, &ItemView::CommandStatesChanged, this, &SidePanel::CommandStatesChanged);
    }
    connect(m_tools, &CToolTreeView::ShowRequested, this, [this] { SelectPage(PanelPage::Tools); });
    connect(m_toolBarRoute, &CommandRoute::Hovered, this, &SidePanel::CommandHovered);
    connect(this, &SidePanel::CommandStatesChanged, m_toolBarRoute, &CommandRoute::Invalidate);
}

void SidePanel::SelectPage(PanelPage page)
{
    if (m_tabs)
        m_tabs->SelectPage(page);
    else
        m_page = page;
}

const CommandMap& SidePanel::Commands() const
{
    return GetView(m_page).Commands();
}

const CommandMap& SidePanel::ExtractionCommands() const
{
    return m_tools->ExtractionCommands();
}

void SidePanel::showEvent(QShowEvent*)
{
    if (!m_tabs)
        CreatePanes();
}

void SidePanel::CreatePanes()
{
    m_caption = new CLeftCaptionView;
    m_toolBars = new CToolBarView(*m_toolBarRoute);
    m_tabs = new CToolTabCtrl(m_document.Settings());
    for (int page = 0; page < kPanelPageCount; ++page) {
        const PageLook& look = kPages[page];
        m_tabs->AddView(m_views[page], {Text(look.tab), look.picture ? PictureIcon(*look.picture) : QIcon()});
    }
    m_tabs->SelectPage(m_page);
    OnPageChanged(m_page);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    for (QWidget* pane : std::initializer_list<QWidget*>{m_caption, m_toolBars, m_tabs}) {
        layout->addWidget(pane, pane == m_tabs ? 1 : 0);
        pane->show();
    }

    connect(m_caption, &CLeftCaptionView::CloseClicked, this, &SidePanel::CloseRequested);
    connect(m_caption, &CLeftCaptionView::WheelTurned, m_tabs, &CToolTabCtrl::OnWheel);
    connect(m_tabs, &CToolTabCtrl::PageChanged, this, &SidePanel::OnPageChanged);
}

void SidePanel::OnPageChanged(PanelPage page)
{
    m_page = page;
    const PageLook& look = kPages[std::size_t(page)];
    m_caption->SetCaption(Text(look.caption));
    m_toolBars->ShowToolBar(look.toolBar);
    setFocusProxy(&GetView(page));
    emit CommandStatesChanged();
}
