/*
 * Builds menus from tables and fillers and carries the chosen command to a route. Opening a menu
 * runs Refresh, which rebuilds the entries if needed and then asks the route for their states. A
 * menu and its submenus share one Family, so placeholders and the sending switch hold for the
 * whole tree. TrackMenu turns that switch off and sends the command itself once the menu is
 * deleted.
 */
#include "kit/command_menu.h"

#include <QActionGroup>
#include <QApplication>
#include <QPointer>
#include <QScreen>

namespace {

constexpr int kNumberedMnemonics = 9;

void ShowState(QAction& action, const CommandState& state)
{
    action.setEnabled(state.enabled);
    action.setCheckable(state.mark != CommandState::Mark::None);
    action.setChecked(state.checked);
    // A menu draws the round mark for members of an exclusive group.
    if (state.mark == CommandState::Mark::Radio && !action.actionGroup()) {
        // The group holds this one action and belongs to it, so neighbouring entries stay
        // independent. Later refreshes find it and make no second one.
        auto* group = new QActionGroup(&action);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        group->addAction(&action);
    }
}

// Below the anchor, or above it when only there the menu has room.
QPoint MenuPosition(const QMenu& menu, const QRect& anchor)
{
    const QPoint below(anchor.left(), anchor.top() + anchor.height());
    const QScreen* screen = QGuiApplication::screenAt(below);
    if (anchor.isEmpty() || !screen)
        return below;
    const QRect room = screen->availableGeometry();
    const int height = menu.sizeHint().height();
    // With a room from 0 to 1039, an anchor at 1000 of height 24 and a menu 300 high, below would
    // end at 1324, so the menu goes to 700. Where neither side has room it stays below.
    const bool above = below.y() + height > room.bottom() && anchor.top() - height >= room.top();
    return above ? QPoint(anchor.left(), anchor.top() - height) : below;
}

}  // namespace

QString EscapeMenuText(QString text)
{
    // Control characters include the tab, which would start a key hint. "A&B", a tab and "C"
    // become "A&&B C".
    for (QChar& character : text) {
        if (character < u' ')
            character = u' ';
    }
    return text.replace(u'&', QStringLiteral("&&"));
}

QString NumberedMenuText(int index, const QString& text)
{
    const QString numbered = QString::number(index + 1) + u' ' + EscapeMenuText(text);
    // Index 0 with "R&D" gives "&1 R&&D"; index 9 gives "10 R&&D", as a mnemonic is a single
    // character.
    return index < kNumberedMnemonics ? u'&' + numbered : numbered;
}

CommandMenu::CommandMenu(MenuTable table, CommandRoute& route, QWidget* parent, MenuStates states)
    : CommandMenu(table, std::make_shared<Family>(Family{route, states}), parent)
{
}

CommandMenu::CommandMenu(MenuTable table, std::shared_ptr<Family> family, QWidget* parent)
    : QMenu(parent), m_family(std::move(family)), m_table(table)
{
    CommandRoute* route = &m_family->route;
    connect(this, &QMenu::aboutToShow, this, &CommandMenu::Refresh);
    // The route is the context of these connections, so they end when it is destroyed.
    connect(this, &QMenu::aboutToHide, route, [route] { emit route->Hovered(Command::None); });
    connect(this, &QMenu::hovered, route, [route](const QAction* action) { emit route->Hovered(CommandOf(action)); });
    // The signal also reports the entries of submenus, which answer for themselves.
    connect(this, &QMenu::triggered, route, [this, route](const QAction* action) {
        // An action made by AddCommand is a child of its own menu. Without this test a submenu's
        // command would be sent again by each menu above it.
        if (action->parent() == this && m_family->sendsCommands)
            route->Send(CommandOf(action));
    });
}

void CommandMenu::SetFiller(Filler filler)
{
    m_filler = std::move(filler);
    Invalidate();
}

void CommandMenu::ExpandPlaceholder(Command placeholder, Filler filler)
{
    // Needs no Invalidate: Refresh rebuilds a menu whose table has a placeholder every time it
    // opens.
    m_family->placeholders[placeholder] = std::move(filler);
}

void CommandMenu::AddEntries(MenuTable table)
{
    // Everything is appended, so a placeholder's filler puts its entries exactly where the
    // placeholder stands. That filler must not add a table with the same placeholder, or the calls
    // would never end.
    for (const MenuEntry& entry : table) {
        if (entry.IsSeparator())
            addSeparator();
        else if (entry.IsSubmenu())
            AddTableSubmenu(entry.text.toString(), entry.Entries());
        else if (m_family->placeholders.contains(entry.command))
            m_family->placeholders[entry.command](*this);
        else
            AddCommand(entry.command, entry.text.toString());
    }
}

QAction* CommandMenu::AddCommand(Command command, const QString& text)
{
    QAction* action = addAction(text);
    action->setData(qint32(command));
    return action;
}

CommandMenu* CommandMenu::AddSubmenu(const QString& text, Filler filler)
{
    CommandMenu* submenu = AddTableSubmenu(text, {});
    submenu->SetFiller(std::move(filler));
    return submenu;
}

CommandMenu* CommandMenu::AddTableSubmenu(const QString& text, MenuTable table)
{
    auto* submenu = new CommandMenu(table, m_family, this);
    submenu->setTitle(text);
    addMenu(submenu);
    return submenu;
}

QList<QAction*> CommandMenu::LiveActions()
{
    Refresh();
    return actions();
}

CommandMenu* CommandMenu::SubmenuAt(int position)
{
    // A position out of range gives null here.
    const QAction* action = LiveActions().value(position);
    return action ? SubmenuOf(action) : nullptr;
}

QAction* CommandMenu::FindAction(Command command) const
{
    // Searches the entries as last built, without a refresh; before the first one there are none
    // from the table or filler.
    const QList<QAction*> entries = actions();
    const auto found = std::ranges::find(entries, command, &CommandMenu::CommandOf);
    return found == entries.end() ? nullptr : *found;
}

Command CommandMenu::CommandOf(const QAction* action)
{
    // Entries without data give 0, which stands for Command::None.
    return Command(action->data().toInt());
}

CommandMenu* CommandMenu::SubmenuOf(const QAction* action)
{
    return qobject_cast<CommandMenu*>(action->menu());
}

void CommandMenu::Refresh()
{
    const auto isPlaceholder = [this](const MenuEntry& entry) {
        return m_family->placeholders.contains(entry.command);
    };
    // An open menu keeps its entries and stays stale until the next opening; only its states are
    // updated. The signal aboutToShow comes before the menu is visible, so a normal opening can
    // rebuild.
    if (!isVisible() && (m_stale || std::ranges::any_of(m_table, isPlaceholder)))
        Rebuild();
    if (m_family->states == MenuStates::FromCaller)
        return;
    for (QAction* action : actions()) {
        if (const Command command = CommandOf(action); command != Command::None)
            ShowState(*action, m_family->route.State(command));
    }
}

void CommandMenu::Rebuild()
{
    // The old entries go later: the command of one of them may be what is running now.
    for (QAction* action : actions()) {
        // Removed at once, so that the new entries start from an empty menu. A submenu owns its
        // action, so deleting the submenu is enough.
        removeAction(action);
        if (CommandMenu* submenu = SubmenuOf(action))
            submenu->deleteLater();
        else
            action->deleteLater();
    }
    // Cleared before the fillers run, so that an Invalidate from one of them still counts for the
    // next opening.
    m_stale = false;
    AddEntries(m_table);
    if (m_filler)
        m_filler(*this);
}

Command TrackMenu(CommandRoute& route, const CommandMenu::Filler& filler, const QRect& anchor, QWidget* parent,
                  MenuStates states)
{
    // While exec runs its event loop, the route may be destroyed, or the parent and the menu with
    // it. Both pointers then become null.
    const QPointer<CommandRoute> liveRoute = &route;
    const QPointer<CommandMenu> menu = new CommandMenu({}, route, parent, states);
    // Otherwise the menu's own connection would send the command as well, while the menu still
    // exists.
    menu->m_family->sendsCommands = false;
    menu->SetFiller(filler);
    // A second click on the button closes the menu and must not open it again.
    if (!anchor.isEmpty())
        menu->setNoReplayFor(QApplication::widgetAt(anchor.center()));
    // LiveActions fills the menu first, so MenuPosition measures its real height, and a menu
    // without entries is not shown.
    const QAction* chosen = menu->LiveActions().isEmpty() ? nullptr : menu->exec(MenuPosition(*menu, anchor));
    // Must be read before the menu is deleted, as the action goes with it.
    const Command command = chosen ? CommandMenu::CommandOf(chosen) : Command::None;
    delete menu;
    if (liveRoute && command != Command::None)
        liveRoute->Send(command);
    return command;
}

Command TrackContextMenu(CommandRoute& route, MenuTable table, QPoint position, QWidget* parent, MenuStates states)
{
    const auto filler = [table](CommandMenu& menu) { menu.AddEntries(table); };
    // The empty rectangle makes MenuPosition return the point itself and leaves the replay of
    // clicks alone.
    return TrackMenu(route, filler, QRect(position, QSize(0, 0)), parent, states);
}
