/*
 * Builds the commands that act on one tab, many of them from tables that pair a command with the
 * flag, state or list it changes. AddForTab wraps an action so that the target is looked up when
 * the command runs, not when it is added, and Tab does the same for conditions. The stored
 * functions hold this object's address, so the map must stay where it was built for as long as
 * they can be called.
 */
#include "browser/tabs/tab_command_map.h"

#include "browser/tabs/browser_tab_ctrl.h"
#include "store/document.h"

namespace {

// The check mark shows the flag itself, so ToggleScripts is checked while NoScripts is set.
constexpr std::pair<Command, Download> kSwitches[] = {
    {Command::ToggleImages, Download::Images},
    {Command::ToggleVideos, Download::Videos},
    {Command::ToggleSounds, Download::Sounds},
    {Command::ToggleScripts, Download::NoScripts},
    {Command::ToggleJava, Download::NoJava},
    {Command::ToggleActiveXRun, Download::NoActiveXRun},
    {Command::ToggleActiveXDownload, Download::NoActiveXDownload},
    {Command::ToggleSilent, Download::Silent},
};

constexpr std::pair<Command, TabState> kStateSwitches[] = {
    {Command::TabLock, TabState::Locked},
    {Command::ShiftLock, TabState::ShiftLocked},
    {Command::InheritSettings, TabState::Inherit},
};

struct ListCommand {
    Command command;
    void (CPropertyStore::*add)(const StoredText&);
    bool takesTitle;           // else the address
    GeneralOptions closesTab;  // the option with which the tab is closed as well
};

constexpr ListCommand kListCommands[] = {
    {Command::AddStartupUrl, &CPropertyStore::AddStartupURL, false, {}},
    {Command::AddForceCloseUrl, &CPropertyStore::AddForceCloseURL, false, General::CloseOnUrlRule},
    {Command::AddForceCloseTitle, &CPropertyStore::AddForceCloseTitle, true, General::CloseOnTitleRule},
};

}  // namespace

TabCommandMap::TabCommandMap(CBrowserTabCtrl& tabs, TabCommandUse use, Target target)
    : m_tabs(tabs), m_use(use), m_target(std::move(target))
{
    // Both uses get this condition, whereas the one that AddForTab sets is for ActiveTab alone.
    AddForTab(Command::Back, [](CQuilHtmlView& view) { view.GoBack(); }).EnabledWhen(Tab(&CQuilHtmlView::CanGoBack));
    AddForTab(Command::Forward, [](CQuilHtmlView& view) {
        view.GoForward();
    }).EnabledWhen(Tab(&CQuilHtmlView::CanGoForward));
    AddForTab(Command::AutoRefresh, &CQuilHtmlView::OnAutoRefresh).CheckedWhen(Tab(&CQuilHtmlView::GetAutoRefresh));
    AddClosing();
    AddSwitches();
    AddLists();
}

CommandMap::Entry& TabCommandMap::AddForTab(Command command, std::function<void(CQuilHtmlView&)> action)
{
    const auto actOnTarget = [this, action = std::move(action)] {
        if (CQuilHtmlView* const view = m_target())
            action(*view);
    };
    Entry& entry = Add(command, actOnTarget);
    // The target doubles as the condition, since a null pointer counts as false. Conditions
    // chained by the caller are set after this one.
    if (m_use == TabCommandUse::ActiveTab)
        entry.EnabledWhen(m_target);
    return entry;
}

std::function<bool()> TabCommandMap::Tab(std::function<bool(const CQuilHtmlView&)> question) const
{
    return [this, question = std::move(question)] {
        const CQuilHtmlView* const view = m_target();
        return view && question(*view);
    };
}

void TabCommandMap::AddClosing()
{
    AddForTab(Command::CloseTabsToRight,
              [this](CQuilHtmlView& view) { m_tabs.CloseTabsRightOf(m_tabs.IndexOf(&view)); });
    AddForTab(Command::CloseOtherTabs, [this](CQuilHtmlView& view) { m_tabs.CloseOtherTabs(m_tabs.IndexOf(&view)); });
    // The view goes unused, but AddForTab still asks for a target: without one, nothing is closed.
    AddForTab(Command::CloseAllTabs, [this](CQuilHtmlView&) { m_tabs.CloseAllTabs(); });
}

void TabCommandMap::AddSwitches()
{
    for (const auto& [command, flag] : kSwitches) {
        // Both functions hold copies of the flag, and toggle holds a copy of isSet, so the check
        // mark and the switch go by the same test.
        const auto isSet = [flag = flag](const CQuilHtmlView& view) { return view.IsDownloadFlagSet(flag); };
        const auto toggle = [flag = flag, isSet](CQuilHtmlView& view) { view.SetDownloadFlag(flag, !isSet(view)); };
        AddForTab(command, toggle).CheckedWhen(Tab(isSet));
    }
    for (const auto& [command, state] : kStateSwitches) {
        const auto isSet = [state = state](const CQuilHtmlView& view) { return view.HasState(state); };
        // Exclusive or flips the one bit and hands back the others as they were: 0x41 with Locked,
        // 0x1, gives 0x40, and the next use gives 0x41 again.
        const auto toggle = [state = state](CQuilHtmlView& view) { view.ChooseStates(view.GetState() ^ state); };
        AddForTab(command, toggle).CheckedWhen(Tab(isSet));
    }
}

void TabCommandMap::AddLists()
{
    for (const ListCommand& list : kListCommands) {
        AddForTab(list.command, [this, &list](CQuilHtmlView& view) {
            CQuilDoc& document = m_tabs.GetDocument();
            const QString title = m_use == TabCommandUse::PressedTab ? view.GetReportedTitle() : view.GetPageTitle();
            (document.Settings().*list.add)(list.takesTitle ? title : view.GetPageURL());
            // Closing has to wait until the title or address has been read from the view. What
            // follows it uses the document alone.
            if (document.Settings().TestGeneral(list.closesTab))
                m_tabs.CloseTab(m_tabs.IndexOf(&view));
            document.SaveSettings();
        });
    }
}
