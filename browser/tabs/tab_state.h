// A tab's state word, and the settings that a tab takes from the defaults, from its opener or from a favorite.
#pragma once

#include "store/property_store.h"

enum class TabState : quint32 {
    Locked = 0x1,       // new tabs open behind this one
    ShiftLocked = 0x2,  // links open in new tabs
    Unseen = 0x4,       // the page has changed since the tab was last viewed
    Complete = 0x8,     // a load has ended, and no other has begun
    ClosePending = 0x10,
    Inherit = 0x40,  // the page's new windows take this tab's settings
    ActivateAtNavigation = 0x200,
    Highlighted = 0x400,
};
Q_DECLARE_FLAGS(TabStates, TabState)
Q_DECLARE_OPERATORS_FOR_FLAGS(TabStates)

inline constexpr TabStates kBothLocks = TabState::Locked | TabState::ShiftLocked;
// The states that the user chooses; the others follow the page.
inline constexpr TabStates kChosenStates = kBothLocks | TabState::Inherit;

struct TabSettings {
    DownloadFlags downloads;
    TabStates states;  // of kChosenStates

    bool operator==(const TabSettings&) const = default;
};

TabSettings DefaultTabSettings(const CPropertyStore& settings);
// Nothing when the item carries no settings of its own.
std::optional<TabSettings> TabSettingsOf(const LinkItem& item);
// The link that stands for a tab in a drag.
LinkItem LinkOfTab(const PageLink& page, const TabSettings& settings);
