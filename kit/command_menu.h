// Menus whose entries are commands of a route. They are filled when first opened and read the states of their
// commands at every opening.
#pragma once

#include "base/command_route.h"
#include "res/menu_entry.h"

#include <QMenu>

#include <functional>
#include <map>
#include <memory>

// Outside text (a title, an address) as a menu must be given it to show it literally: no mnemonic, no key hint.
QString EscapeMenuText(QString text);
// "&1 text" to "&9 text", then "10 text". The text is outside text; the first entry has index 0.
QString NumberedMenuText(int index, const QString& text);

// Who decides whether an entry is grey and carries a mark.
enum class MenuStates {
    FromRoute,
    FromCaller,  // entries stay as they were added: enabled and unmarked, unless the caller changed their actions
};

class CommandMenu : public QMenu {
    Q_OBJECT

public:
    // Adds entries to the end of the menu.
    using Filler = std::function<void(CommandMenu&)>;

    // The table and the route must outlive the menu.
    CommandMenu(MenuTable table, CommandRoute& route, QWidget* parent = nullptr,
                MenuStates states = MenuStates::FromRoute);

    // The filler adds entries after those of the table: when the menu first opens, and again after each Invalidate.
    void SetFiller(Filler filler);
    // Has the menu built anew, with its submenus, when it next opens.
    void Invalidate() { m_stale = true; }
    // In the tables of this menu and all its submenus, what the filler adds stands in place of the entry with that
    // command. It is asked at every opening.
    void ExpandPlaceholder(Command placeholder, Filler filler);

    // For fillers. Texts are menu texts: "&" marks the mnemonic and a tab starts the key hint.
    void AddEntries(MenuTable table);
    QAction* AddCommand(Command command, const QString& text);
    CommandMenu* AddSubmenu(const QString& text, Filler filler);

    // Brings entries and states up to date, as opening the menu does, and gives the entries.
    QList<QAction*> LiveActions();
    // The submenu at a position, separators counted; null when that entry is none.
    CommandMenu* SubmenuAt(int position);
    // Null when no entry of this menu itself has the command.
    QAction* FindAction(Command command) const;

    // Command::None for submenus and separators.
    static Command CommandOf(const QAction* action);
    // Null for commands and separators.
    static CommandMenu* SubmenuOf(const QAction* action);

private:
    friend Command TrackMenu(CommandRoute&, const Filler&, const QRect&, QWidget*, MenuStates);

    // What a menu has in common with its submenus.
    struct Family {
        CommandRoute& route;
        MenuStates states;
        std::map<Command, Filler> placeholders;
        bool sendsCommands = true;
    };

    CommandMenu(MenuTable table, std::shared_ptr<Family> family, QWidget* parent);

    CommandMenu* AddTableSubmenu(const QString& text, MenuTable table);
    void Refresh();
    void Rebuild();

    std::shared_ptr<Family> m_family;
    MenuTable m_table;
    Filler m_filler;
    bool m_stale = true;
};

// Shows a menu below `anchor` (a button's rectangle on the screen, or an empty one at the pointer) until it closes,
// then sends the chosen command to the route and returns it; Command::None when nothing was chosen. The menu is gone
// by then, so the command may destroy `parent`.
Command TrackMenu(CommandRoute& route, const CommandMenu::Filler& filler, const QRect& anchor, QWidget* parent,
                  MenuStates states = MenuStates::FromRoute);
// The same for a table, at a point on the screen.
Command TrackContextMenu(CommandRoute& route, MenuTable table, QPoint position, QWidget* parent,
                         MenuStates states = MenuStates::FromRoute);
