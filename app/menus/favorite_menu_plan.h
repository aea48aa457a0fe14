// What the favorites menu holds, as plain data that a worker thread can make.
#pragma once

#include "res/commands.h"
#include "store/link_tree.h"

struct FavoriteMenuPlan {
    struct Entry {
        QString title;
        Command command = Command::None;  // none for a folder
        int submenu = 0;                  // a folder's index in `menus`
    };

    std::vector<std::vector<Entry>> menus{1};  // the first is the top level
    std::vector<ItemId> items;                 // by index within the favorites' command range
};

// Takes folders, links and link groups in order, until the command range is used up.
FavoriteMenuPlan FillFavoriteMenu(const LinkTreeSnapshot& favorites);
