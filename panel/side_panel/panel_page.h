// The pages of the side panel, in the order of their tabs.
#pragma once

enum class PanelPage { Tree, List, History, Tools };
inline constexpr int kPanelPageCount = 4;

// The page that a turn of the wheel leads to. It goes round at both ends.
PanelPage PageAfterWheel(PanelPage page, int wheelDelta);
