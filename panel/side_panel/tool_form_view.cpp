/*
 * Creates the page views at once but puts them into tabs only when GetTabCtrl() is first called.
 * Until then m_page alone holds the selection; afterwards the tab control leads and reports back
 * through SetPage(). That method is the one place that stores a new page, moves the focus proxy
 * and emits PageChanged.
 */
#include "panel/side_panel/tool_form_view.h"

#include "kit/artwork.h"
#include "panel/side_panel/tool_tab_ctrl.h"
#include "panel/views/favorite_tree_view.h"
#include "panel/views/history_tree_view.h"
#include "panel/views/item_list_view.h"
#include "panel/views/tool_tree_view.h"
#include "res/string_table.h"
#include "store/document.h"

#include <QVBoxLayout>

namespace {

struct TabLook {
    StringId label;
    std::optional<Picture> picture;
};

// In the order of PanelPage.
constexpr TabLook kTabs[kPanelPageCount] = {
    {StringId::TreePage, Picture::TreePage},
    {StringId::ListPage, Picture::ListPage},
    {StringId::History, std::nullopt},
    {StringId::ToolsPage, std::nullopt},
};

}  // namespace

// GetView() indexes m_views by PanelPage, so the views must stand in that order. m_tools is
// declared before the array and is therefore ready to be its last element.
CToolFormView::CToolFormView(CQuilDoc& document, const CItemImageList& icons,
                             std::function<CQuilHtmlView*()> activePage, QWidget* parent)
    : QWidget(parent), m_document(document), m_tools(new CToolTreeView(document, icons, std::move(activePage), this)),
      m_views{new CFavoriteTreeView(document, icons, this), new CQuilListView(document, icons, this),
              new CHistoryTreeView(document, icons, this), m_tools}
{
    // As children of this widget, the views would otherwise appear with it, unplaced, while there
    // are no tabs.
    for (ItemView* view : m_views)
        view->hide();
    SetPage(m_page);
    connect(m_tools, &CToolTreeView::ShowRequested, this, [this] {
        // The page is turned first, so that whoever answers the signal finds Tools current.
        SelectPage(PanelPage::Tools);
        emit ShowRequested();
    });
}

void CToolFormView::SelectPage(PanelPage page)
{
    if (m_tabs)
        m_tabs->SelectPage(page);
    else
        SetPage(page);
}

const CommandMap& CToolFormView::ExtractionCommands() const
{
    return m_tools->ExtractionCommands();
}

CToolTabCtrl& CToolFormView::GetTabCtrl()
{
    if (m_tabs)
        return *m_tabs;

    m_tabs = new CToolTabCtrl(m_document.Settings());
    for (int page = 0; page < kPanelPageCount; ++page) {
        const auto& [label, picture] = kTabs[page];
        m_tabs->AddView(m_views[page], {Text(label), picture ? PictureIcon(*picture) : QIcon()});
    }
    // A page chosen earlier is carried over before the connection is made, so restoring it does
    // not run SetPage() again.
    m_tabs->SelectPage(m_page);
    connect(m_tabs, &CToolTabCtrl::PageChanged, this, &CToolFormView::SetPage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_tabs);
    m_tabs->show();
    return *m_tabs;
}

void CToolFormView::SetPage(PanelPage page)
{
    m_page = page;
    setFocusProxy(&GetView(page));
    emit PageChanged(page);
}
