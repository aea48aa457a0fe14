/*
 * Joins the pages, the caption and the toolbars through signals. The constructor wires the page
 * views and the command route, so the panel passes on their signals before it has ever been
 * visible. The first show event then builds the caption, the toolbars and the layout. From there
 * on, a page change renews the heading as well as invalidating the route.
 */
#include "panel/side_panel/side_panel.h"

#include "base/command_route.h"
#include "panel/side_panel/left_caption_view.h"
#include "panel/side_panel/tool_bar_view.h"
#include "panel/side_panel/tool_tab_ctrl.h"
#include "panel/views/item_view.h"
#include "res/string_table.h"
#include "store/document.h"

#include <QVBoxLayout>

namespace {

struct Heading {
    StringId caption;
    PanelToolBar toolBar;
};

// In the order of PanelPage.
constexpr Heading kHeadings[kPanelPageCount] = {
    {StringId::Favorites, PanelToolBar::Favorites},
    {StringId::Favorites, PanelToolBar::Favorites},
    {StringId::History, PanelToolBar::History},
    {StringId::ExtractedLinks, PanelToolBar::Function},
};

}  // namespace

SidePanel::SidePanel(CQuilDoc& document, const CItemImageList& icons, std::function<CQuilHtmlView*()> activePage,
                     QWidget* parent)
    : QWidget(parent), m_pages(new CToolFormView(document, icons, std::move(activePage), this))
{
    // Commands() is looked up anew at each call of this lambda, so the toolbar buttons follow the
    // current page without being rewired. The document is held by reference and must outlive the
    // route.
    const auto targets = [this, &document](Command) {
        return std::vector{&ExtractionCommands(), &Commands(), &document.Commands()};
    };
    m_toolBarRoute = new CommandRoute(targets, this);
    connect(m_toolBarRoute, &CommandRoute::Hovered, this, &SidePanel::CommandHovered);
    connect(this, &SidePanel::CommandStatesChanged, m_toolBarRoute, &CommandRoute::Invalidate);

    for (int page = 0; page < kPanelPageCount; ++page) {
        const ItemView* view = &GetView(PanelPage(page));
        connect(view, &ItemView::Activated, this, &SidePanel::Activated);
        connect(view, &ItemView::StatusText, this, &SidePanel::StatusText);
        connect(view, &ItemView::CommandHovered, this, &SidePanel::CommandHovered);
        connect(view, &ItemView::CommandStatesChanged, this, &SidePanel::CommandStatesChanged);
    }
    connect(m_pages, &CToolFormView::PageChanged, this, &SidePanel::CommandStatesChanged);
    connect(m_pages, &CToolFormView::ShowRequested, this, &SidePanel::ShowRequested);
    setFocusProxy(m_pages);
}

const CommandMap& SidePanel::Commands() const
{
    return GetView(CurrentPage()).Commands();
}

void SidePanel::showEvent(QShowEvent*)
{
    // The layout doubles as the sign that the panes exist, so later show events build nothing.
    if (!layout())
        CreatePanes();
}

void SidePanel::CreatePanes()
{
    auto* caption = new CLeftCaptionView;
    connect(caption, &CLeftCaptionView::CloseClicked, this, &SidePanel::CloseRequested);
    // This call is what makes the tabs, if nothing has asked for them before.
    connect(caption, &CLeftCaptionView::WheelTurned, &m_pages->GetTabCtrl(), &CToolTabCtrl::OnWheel);

    auto* toolBars = new CToolBarView(*m_toolBarRoute);
    const auto showHeading = [=](PanelPage page) {
        const Heading& heading = kHeadings[std::size_t(page)];
        caption->SetCaption(Text(heading.caption));
        toolBars->ShowToolBar(heading.toolBar);
    };
    // PageChanged tells only of later changes, and a page may have been selected before the panel
    // was first shown.
    showHeading(CurrentPage());
    connect(m_pages, &CToolFormView::PageChanged, this, showHeading);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(caption);
    layout->addWidget(toolBars);
    layout->addWidget(m_pages, 1);
    // The panel already counts as visible while it handles its show event, so its new children
    // need showing explicitly to appear at once.
    caption->show();
    toolBars->show();
}
