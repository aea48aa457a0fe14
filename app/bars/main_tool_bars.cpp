/*
 * Supplies the buttons of the navigation and view mode toolbars to their common base class. Each
 * table entry joins a picture's number in the toolbar's strip to a command, and InitButtons hands
 * over strip and table together. The owner calls InitButtons before it restores the saved state.
 */
#include "app/bars/main_tool_bars.h"

namespace {

using enum Command;

// A button that is only on the bar once the user has put it there.
constexpr TBBUTTONEX Spare(int image, Command command, ButtonStyle style = ButtonStyle::Button)
{
    return {image, command, style, false};
}

// clang-format off
constexpr TBBUTTONEX kNavigationButtons[] = {
    {0, Back, ButtonStyle::DropDown},
    {1, Forward, ButtonStyle::DropDown},
    {2, Stop},
    {3, Refresh},
    {4, Home},
    ToolBarSeparator(),
    {5, FavoritesPanel},
    ToolBarSeparator(),
    {6, NewTab},
    {7, CloseTab},
    ToolBarSeparator(false),
    Spare(8, NormalMode),
    Spare(9, SurfingMode),
    Spare(10, PreviewMode),
    Spare(11, EditMode),
    ToolBarSeparator(false),
    Spare(12, StopAll),
    Spare(13, RefreshAll),
    Spare(14, AddForceCloseUrl),
    Spare(15, AddForceCloseTitle),
    Spare(16, Cut),
    Spare(17, Copy),
    Spare(18, Paste),
    Spare(19, Print),
    Spare(20, OpenFile),
    Spare(21, UpDirectory),
    Spare(22, ViewSource),
    Spare(23, Options),
    Spare(24, InternetOptions),
    Spare(25, HistoryPanel),
    Spare(26, TextSizeMenu, ButtonStyle::WholeDropDown),
    Spare(27, ShiftLock),
    Spare(28, TabLock),
    Spare(29, CloseAllTabs),
    Spare(30, CloseOtherTabs),
    Spare(31, CloseTabsToRight),
    Spare(32, WorkOffline),
    Spare(35, AutoRefresh),
};

// Picture numbers count within a toolbar's own strip: NormalMode is 0 here but 8 among the
// navigation buttons.
constexpr TBBUTTONEX kViewModeButtons[] = {
    {0, NormalMode},
    {1, SurfingMode},
    {2, PreviewMode},
    {3, EditMode},
};
// clang-format on

}  // namespace

void CNavigationToolBar::InitButtons()
{
    // The strip chosen here is the one that the numbers in the table refer to, so the two must be
    // changed together.
    SetBitmaps(ToolStrip::Navigation, IconOption::Large);
    SetButtons(kNavigationButtons, TextOption::Right);
}

bool CNavigationToolBar::HasButtonText(Command command) const
{
    // Texts are limited to four commands; Forward, for example, has none although Back does.
    return command == Back || command == NewTab || command == CloseTab || command == FavoritesPanel;
}

void CViewModeToolBar::InitButtons()
{
    SetBitmaps(ToolStrip::ViewMode, IconOption::Large);
    SetButtons(kViewModeButtons, TextOption::Right);
}
