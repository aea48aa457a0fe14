// The menus that are built from the tabs each time they open: recently closed, open, and back and forward.
#pragma once

#include "base/command_map.h"

class CHtmlFormView;
class CPropertyStore;
class CommandMenu;

class TabMenus {
public:
    TabMenus(CPropertyStore& settings, CHtmlFormView& tabHost);
    Q_DISABLE_COPY_MOVE(TabMenus)

    // Those of the recently closed tabs. The tab host answers the other menus' commands.
    const CommandMap& Commands() const { return m_commands; }

    void BuildRecentCloseMenu(CommandMenu& menu) const;
    void BuildTabListMenu(CommandMenu& menu) const;
    // What drops down from a button of the navigation toolbar.
    void BuildDropDown(Command button, CommandMenu& menu) const;

private:
    CPropertyStore& m_settings;
    CHtmlFormView& m_tabHost;
    CommandMap m_commands;
};
