#include "app/menus/favorite_menu_plan.h"

FavoriteMenuPlan FillFavoriteMenu(const LinkTreeSnapshot& favorites)
{
    constexpr std::size_t kMaxItems = CommandCount(Command::FavoriteFirst, Command::FavoriteLast);

    FavoriteMenuPlan plan;
    std::vector<int> openMenus{0};  // by depth
    int depth = 0;
    ItemId id = favorites.NextInSubtree(kRootId, kRootId, depth);
    while (id != kNoItem && plan.items.size() < kMaxItems) {
        openMenus.resize(depth);
        auto& menu = plan.menus[openMenus.back()];
        const LinkTreeItem& item = *favorites.Find(id);
        const bool isFolder = item.GetType() == ItemType::Folder;
        if (isFolder) {
            openMenus.push_back(int(plan.menus.size()));
            menu.push_back({.title = item.GetTitle(), .submenu = openMenus.back()});
            plan.menus.emplace_back();
        } else if (item.GetType() == ItemType::Link || item.GetType() == ItemType::LinkGroup) {
            menu.push_back({item.GetTitle(), CommandAt(Command::FavoriteFirst, int(plan.items.size()))});
            plan.items.push_back(id);
        }
        id = favorites.NextInSubtree(id, kRootId, depth, isFolder);
    }
    return plan;
}
