// What each view mode shows, and which mode a command leads to.
#pragma once

#include "store/property_store.h"

struct VisiblePanes {
    bool sidePanel;
    bool list;
    bool tabs;

    bool operator==(const VisiblePanes&) const = default;
};

// A value that names no mode shows everything.
constexpr VisiblePanes PanesOf(ViewMode mode)
{
    return {
        .sidePanel = mode != ViewMode::Normal,
        .list = mode != ViewMode::Normal && mode != ViewMode::Surfing,
        .tabs = mode != ViewMode::Edit,
    };
}

// Where the favorites button leads: it shows the side panel or puts it away.
constexpr ViewMode ModeAfterPanelToggle(ViewMode current)
{
    return PanesOf(current).sidePanel ? ViewMode::Normal : ViewMode::Surfing;
}

// Choosing the mode that is on goes back to the one before it.
class ViewModeChooser {
public:
    constexpr ViewMode Choose(ViewMode current, ViewMode chosen)
    {
        if (chosen == current)
            return m_previous;
        m_previous = current;
        return chosen;
    }

private:
    ViewMode m_previous = ViewMode::Edit;
};
