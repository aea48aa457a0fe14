#include "app/bars/web_search.h"

#include "base/text_conv.h"

std::vector<SearchPage> SearchPages(const LinkTreeSnapshot& favorites, ItemId engine, const QString& text, bool newTab)
{
    const bool isGroup = favorites.GetChild(engine) != kNoItem;
    const QString query = CTextConv::UrlEncode(text);
    std::vector<SearchPage> pages;
    for (const ItemId id : isGroup ? favorites.GetChildren(engine) : std::vector{engine}) {
        if (favorites.GetType(id) != ItemType::Link)
            continue;
        LinkTreeItem item = *favorites.Find(id);
        item.SetURL(item.GetURL() + query);
        pages.push_back({item, {.newTab = newTab || isGroup, .forceNew = !pages.empty()}});
    }
    return pages;
}
