/*
 * Holds the toolbars of the pages in one rebar and shows one at a time. A constant table ties each
 * band to its name, its icon strip and its buttons. The constructor makes a bar from each row, and
 * ShowToolBar() walks the same table to switch the bands.
 */
#include "panel/side_panel/tool_bar_view.h"

#include "kit/sizable_rebar.h"
#include "kit/tool_bar_ex.h"
#include "res/string_table.h"

#include <QVBoxLayout>

namespace {

constexpr TBBUTTONEX kFavoriteButtons[] = {{0, Command::NewLink}, {1, Command::NewFolder}, {2, Command::GetUrl}};
constexpr TBBUTTONEX kHistoryButtons[] = {{0, Command::NewLink}, {1, Command::NewFolder}};
constexpr TBBUTTONEX kFunctionButtons[] = {
    {0, Command::NewLink, ButtonStyle::Button, false},
    {1, Command::NewFolder, ButtonStyle::Button, false},
    {2, Command::ExtractLinks},
    {3, Command::ExtractSelectedLinks},
    {4, Command::ExtractImages},
    {5, Command::ExtractSelectedImages},
    {6, Command::ExtractDetailed},
};

struct ToolBarKind {
    PanelToolBar band;
    StringId name;
    ToolStrip strip;
    std::span<const TBBUTTONEX> buttons;
};

// The history bar shares the strip of the favorites, as its two buttons are the first two of that
// bar.
constexpr ToolBarKind kToolBars[] = {
    {PanelToolBar::Favorites, StringId::Favorites, ToolStrip::Favorites, kFavoriteButtons},
    {PanelToolBar::History, StringId::History, ToolStrip::Favorites, kHistoryButtons},
    {PanelToolBar::Function, StringId::ToolsPage, ToolStrip::Function, kFunctionButtons},
};

class PageToolBar : public CToolBarEx {
public:
    // Only a reference to the row is kept, which is enough because kToolBars lasts as long as the
    // program.
    PageToolBar(const ToolBarKind& kind, CommandRoute& route) : CToolBarEx(route), m_kind(kind) {}

    void InitButtons() override
    {
        SetBitmaps(m_kind.strip, IconOption::Large);
        SetButtons(m_kind.buttons, TextOption::Right);
        SetIconOptions(IconOption::Small);
    }

    // Of the favorites' three buttons only the last answers true; the other two bars have none
    // that does.
    bool HasButtonText(Command command) const override { return command == Command::GetUrl; }

private:
    const ToolBarKind& m_kind;
};

}  // namespace

CToolBarView::CToolBarView(CommandRoute& route, QWidget* parent) : QWidget(parent), m_reBar(new CSizableReBar)
{
    m_reBar->EnableContextMenu(false, true);
    for (const ToolBarKind& kind : kToolBars) {
        auto* bar = new PageToolBar(kind, route);
        bar->InitButtons();
        // The id comes from the enum value, so ShowToolBar() can address the band without a
        // pointer to its bar.
        m_reBar->AddBar(bar, {.id = BandId(kind.band),
                              .menuText = Text(kind.name),
                              .style = BandStyle::NoGripper | BandStyle::UseChevron,
                              .width = kRestOfRow});
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_reBar);
}

void CToolBarView::ShowToolBar(PanelToolBar shown)
{
    // Every band is set on each call, so the one shown before need not be remembered: for History,
    // Favorites and Function are hidden.
    for (const ToolBarKind& kind : kToolBars)
        m_reBar->ShowBand(BandId(kind.band), kind.band == shown);
}
