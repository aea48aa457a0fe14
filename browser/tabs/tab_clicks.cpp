/*
 * Turns mouse presses on the strip into commands for the tab under the mouse. The event filter
 * sees a press before the strip does; OnPress notes the tab, ActionOfPress picks the configured
 * action and DoTabAction runs it. The command map asks GetContextTab for its target when a command
 * runs, so the tab has to be noted first. A right press without an action sets a flag instead, and
 * the next release opens the menu, whose commands work on the same noted tab.
 */
#include "browser/tabs/tab_clicks.h"

#include "browser/tabs/browser_tab_ctrl.h"
#include "kit/command_menu.h"
#include "res/tab_menu.h"
#include "store/document.h"

#include <QMouseEvent>

namespace {

// DoTabAction looks actions up here, so an action without a row does nothing.
constexpr std::pair<TabAction, Command> kActionCommands[] = {
    {TabAction::Close, Command::CloseThisTab},
    {TabAction::TabLock, Command::TabLock},
    {TabAction::Refresh, Command::RefreshThisTab},
    {TabAction::ShiftLock, Command::ShiftLock},
    {TabAction::BothLocks, Command::BothLocks},
    {TabAction::CloseOthers, Command::CloseOtherTabs},
    {TabAction::CloseAll, Command::CloseAllTabs},
    {TabAction::Back, Command::Back},
    {TabAction::Forward, Command::Forward},
    {TabAction::AddStartupUrl, Command::AddStartupUrl},
    {TabAction::AddForceCloseUrl, Command::AddForceCloseUrl},
    {TabAction::AddForceCloseTitle, Command::AddForceCloseTitle},
};

struct GroupSwitch {
    Command command;
    DownloadFlags flags;
    bool on;
};

constexpr GroupSwitch kGroupSwitches[] = {
    {Command::MultimediaAllOn, kMultimediaFlags, true},
    {Command::MultimediaAllOff, kMultimediaFlags, false},
    {Command::SecurityAllOn, kSecurityFlags, true},
    {Command::SecurityAllOff, kSecurityFlags, false},
};

// Nothing for the presses that only select a tab or ask for its menu.
std::optional<TabAction> ActionOfPress(const CPropertyStore& settings, const QMouseEvent& press)
{
    const bool shift = press.modifiers().testFlag(Qt::ShiftModifier);
    // The state includes every button that is down, so this also tells of a left button held
    // during a middle or right press.
    const bool leftHeld = press.buttons().testFlag(Qt::LeftButton);
    switch (press.button()) {
    case Qt::LeftButton:
        if (press.type() == QEvent::MouseButtonDblClick)
            return settings.tabDoubleClick;
        return shift ? std::optional(settings.tabShiftClick) : std::nullopt;
    case Qt::MiddleButton:
        if (shift)
            return settings.tabShiftWheelClick;
        return leftHeld ? settings.tabLeftWheelClick : settings.tabWheelClick;
    case Qt::RightButton:
        if (leftHeld)
            return settings.tabLeftRightClick;
        if (settings.tabRightClick == kTabRightClickMenu)
            return std::nullopt;
        // The stored number counts the menu among the actions, so those above it are one too high
        // for TabAction: with the menu at n, n - 1 stays as it is and n + 1 becomes n.
        return TabAction(settings.tabRightClick - (settings.tabRightClick > kTabRightClickMenu ? 1 : 0));
    default:
        return std::nullopt;
    }
}

}  // namespace

TabClicks::TabClicks(CBrowserTabCtrl& tabs)
    : QObject(&tabs), m_tabs(tabs), m_commands(tabs, TabCommandUse::PressedTab, [this] { return GetContextTab(); })
{
    m_commands.AddForTab(Command::CloseThisTab,
                         [this](CQuilHtmlView& view) { m_tabs.CloseTab(m_tabs.IndexOf(&view)); });
    m_commands.AddForTab(Command::RefreshThisTab, &CQuilHtmlView::Refresh);
    // Here one lock alone gets the other as well, whereas the main menu's command toggles each.
    m_commands.AddForTab(Command::BothLocks, [](CQuilHtmlView& view) {
        // Other states pass through unchanged: 0x41, Locked with Inherit, becomes 0x43, and a
        // second use leaves 0x40.
        const TabStates states = view.GetState();
        view.ChooseStates(states.testFlags(kBothLocks) ? states & ~kBothLocks : states | kBothLocks);
    });
    // The handlers may keep a reference to the group, as it is a row of a table that lasts as long
    // as the program.
    for (const GroupSwitch& group : kGroupSwitches)
        m_commands.AddForTab(group.command,
                             [&group](CQuilHtmlView& view) { view.SetDownloadFlag(group.flags, group.on); });

    // With this policy Qt delivers right clicks as plain mouse events and asks no parent for a
    // menu, so the filter alone decides when the menu opens.
    tabs.Strip().setContextMenuPolicy(Qt::PreventContextMenu);
    tabs.Strip().installEventFilter(this);
}

CQuilHtmlView* TabClicks::GetContextTab() const
{
    return m_tabs.GetHtmlView(m_tabs.IndexOf(m_contextTab));
}

bool TabClicks::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        return OnPress(*static_cast<QMouseEvent*>(event));
    // The exchange clears the flag as it reads it, so one press opens at most one menu.
    if (event->type() == QEvent::MouseButtonRelease && std::exchange(m_menuAtRelease, false))
        ShowTabMenu(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return false;
}

bool TabClicks::OnPress(const QMouseEvent& event)
{
    m_contextTab = m_tabs.GetHtmlView(m_tabs.Strip().HitTest(event.position().toPoint()));
    const auto action = ActionOfPress(m_tabs.GetDocument().Settings(), event);
    // Set anew at each press, so a left press made while the right button is down cancels the
    // pending menu.
    m_menuAtRelease = !action && event.button() == Qt::RightButton;
    if (!action)
        return false;
    DoTabAction(*action);
    // Not left to the strip, where another tab may have moved under the mouse by now.
    if (event.button() == Qt::LeftButton)
        m_tabs.SelectTab(m_tabs.IndexOf(m_contextTab));
    // The strip does not get a press that had an action, even one that hit no tab.
    return true;
}

void TabClicks::DoTabAction(TabAction action)
{
    const auto found = std::ranges::find(kActionCommands, action, &std::pair<TabAction, Command>::first);
    if (found != std::end(kActionCommands))
        m_commands.Execute(found->second);
}

void TabClicks::ShowTabMenu(QPoint position)
{
    CommandRoute route(m_commands);
    TrackContextMenu(route, TabMenuTable(), position, &m_tabs);
}
