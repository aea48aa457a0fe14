/*
 * Translates a tab's settings between the stored defaults, the flags of a link item and the tab's
 * own state bits. One table drives all three functions, so a chosen state is carried the same way
 * in each.
 */
#include "browser/tabs/tab_state.h"

#include "browser/engine/page_types.h"

namespace {

struct ChosenState {
    TabState state;
    ItemFlag itemFlag;
    TabOption startOption;
};

constexpr ChosenState kStates[] = {
    {TabState::Locked, ItemFlag::TabLock, TabOption::StartLocked},
    {TabState::ShiftLocked, ItemFlag::ShiftLock, TabOption::StartShiftLocked},
    {TabState::Inherit, ItemFlag::Inherit, TabOption::StartInheriting},
};

}  // namespace

TabSettings DefaultTabSettings(const CPropertyStore& settings)
{
    // The states start empty, and the loop fills in those of the table.
    TabSettings defaults{settings.defaultDownloadFlags, {}};
    for (const ChosenState& chosen : kStates)
        defaults.states.setFlag(chosen.state, settings.tabOptions.testFlag(chosen.startOption));
    return defaults;
}

std::optional<TabSettings> TabSettingsOf(const LinkItem& item)
{
    // Without this flag the item's other flags are not read, so the caller can tell no settings
    // from settings that are all off.
    if (!item.HasFlag(ItemFlag::OwnTabSettings))
        return std::nullopt;
    TabSettings settings;
    settings.downloads = TabDownloadsOf(item.GetFlags());
    for (const ChosenState& chosen : kStates)
        settings.states.setFlag(chosen.state, item.HasFlag(chosen.itemFlag));
    return settings;
}

LinkItem LinkOfTab(const PageLink& page, const TabSettings& settings)
{
    // A blank page goes by its address instead of its title.
    LinkItem link(ItemType::Link, page.url == kBlankPage ? kBlankPage : page.title, page.url);
    link.SetFlags(WithTabDownloads(link.GetFlags(), settings.downloads));
    for (const ChosenState& chosen : kStates)
        link.SetFlag(chosen.itemFlag, settings.states.testFlag(chosen.state));
    return link;
}
