// The main window's menus.
#pragma once

#include "res/menu_entry.h"

// The top-level menus, by their position in the menu bar.
enum class MainMenu { File, Edit, View, Favorites, Link, Tab, Window, Tools, Help };

// Every entry is a submenu. Three entries only hold the place of what is built while the program runs:
// Command::RecentFileFirst, Command::RecentClosedPlaceholder and Command::OpenTabsPlaceholder.
MenuTable MainMenuTable();

// What drops down from the text size button.
MenuTable TextSizeMenuTable();
