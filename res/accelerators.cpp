#include "res/accelerators.h"

#include <algorithm>

namespace {

using enum Command;

constexpr bool kLeftToPage = true;

// clang-format off
constexpr Accelerator kAccelerators[] = {
    {Qt::CTRL | Qt::Key_1, TextSmallest},
    {Qt::ALT | Qt::Key_1, NormalMode},
    {Qt::CTRL | Qt::Key_2, TextSmall},
    {Qt::ALT | Qt::Key_2, SurfingMode},
    {Qt::CTRL | Qt::Key_3, TextMedium},
    {Qt::ALT | Qt::Key_3, PreviewMode},
    {Qt::CTRL | Qt::Key_4, TextLarge},
    {Qt::ALT | Qt::Key_4, EditMode},
    {Qt::CTRL | Qt::Key_5, TextLargest},
    {Qt::CTRL | Qt::Key_B, CloseTabsToRight},
    {Qt::CTRL | Qt::Key_C, Copy, kLeftToPage},
    {Qt::CTRL | Qt::Key_D, CloseTab},
    {Qt::ALT | Qt::Key_D, FocusAddress},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_D, OpenSelectedText},
    {Qt::CTRL | Qt::Key_E, CloseAllTabs},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_F, SearchSelectedText},
    {Qt::CTRL | Qt::Key_G, GetUrl},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_H, HighlightSearchText},
    {Qt::CTRL | Qt::Key_N, NewTab},
    {Qt::CTRL | Qt::Key_O, OpenFile},
    {Qt::CTRL | Qt::Key_P, Print, kLeftToPage},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_P, PrintPreview},
    {Qt::CTRL | Qt::Key_Q, CloseOtherTabs},
    {Qt::ALT | Qt::Key_Q, ToggleLinkBar},
    {Qt::CTRL | Qt::Key_R, Refresh},
    {Qt::CTRL | Qt::Key_S, SavePage},
    {Qt::ALT | Qt::Key_S, FocusSearch},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_S, SaveFile},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_T, AddForceCloseTitle},
    {Qt::CTRL | Qt::Key_U, ExtractDetailed},
    {Qt::CTRL | Qt::Key_V, Paste, kLeftToPage},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_V, OpenClipboardText},
    {Qt::Key_Delete, DeleteItem, kLeftToPage},
    {Qt::CTRL | Qt::Key_Down, MoveItemDown, kLeftToPage},
    {Qt::Key_Escape, Stop},
    {Qt::SHIFT | Qt::Key_Escape, StopAll},
    {Qt::Key_F10, ShiftLock},
    {Qt::Key_F11, TabLock},
    {Qt::Key_F12, BothLocks},
    {Qt::Key_F3, FindSearchText},
    {Qt::Key_F4, ItemProperties},
    {Qt::Key_F5, Refresh, kLeftToPage},
    {Qt::SHIFT | Qt::Key_F5, RefreshAll},
    {Qt::Key_F6, NextPane},
    {Qt::SHIFT | Qt::Key_F6, PreviousPane},
    {Qt::CTRL | Qt::Key_Left, PreviousTab},
    {Qt::ALT | Qt::SHIFT | Qt::Key_Left, MoveTabLeft},
    {Qt::CTRL | Qt::Key_Right, NextTab},
    {Qt::ALT | Qt::SHIFT | Qt::Key_Right, MoveTabRight},
    {Qt::CTRL | Qt::Key_Tab, NextTab},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, PreviousTab},
    {Qt::CTRL | Qt::Key_Up, MoveItemUp},
    {Qt::ALT | Qt::Key_Up, UpDirectory},
    {Qt::CTRL | Qt::Key_W, CloseTab},
    {Qt::CTRL | Qt::Key_X, Cut, kLeftToPage},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_X, AddForceCloseUrl},
    {Qt::CTRL | Qt::Key_Z, Undo, kLeftToPage},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, AddStartupUrl},
};
// clang-format on

}  // namespace

std::span<const Accelerator> Accelerators()
{
    return kAccelerators;
}

Command AcceleratorCommand(AcceleratorTable table, QKeyCombination keys)
{
    const auto found = std::ranges::find(kAccelerators, keys, &Accelerator::keys);
    if (found == std::end(kAccelerators) || (found->leftToPage && table == AcceleratorTable::Page))
        return None;
    return found->command;
}
