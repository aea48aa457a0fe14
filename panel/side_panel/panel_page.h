// The pages of the side panel, in the order of their tabs.
#pragma once

enum class PanelPage { Tree, List, History, Tools };
inline constexpr int kPanelPageCount = 4;
