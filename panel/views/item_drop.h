// The rules for dropping items and links into a bookmark tree.
#pragma once

#include "store/link_item.h"

#include <vector>

class LinkTreeEx;
class QMimeData;

enum class DropZone { Before, Into, After };

// The item that is pointed at, and where beside it things would land.
struct DropSpot {
    ItemId target = kNoItem;
    DropZone zone = DropZone::Into;
};

// The spot `y` pixels below the top of a tree's row.
DropSpot TreeDropSpot(const LinkTreeEx& tree, ItemId target, int y, int rowHeight);
DropSpot ListDropSpot(const LinkTreeEx& tree, ItemId target);

// One drag as a tree sees it.
class ItemDrop {
public:
    ItemDrop(LinkTreeEx& tree, const QMimeData& data);

    static bool IsOffered(const QMimeData& data);

    // Items of the same tree move, or are copied when `copyKey` is held; all else is copied. Qt::IgnoreAction refuses.
    Qt::DropAction ActionAt(DropSpot spot, bool copyKey) const;

    // Inserts the data and, for a move, then deletes the dragged items. The drag's source has no part in that, so
    // no other target can make items vanish by reporting a move. False, with the tree as it was, when refused.
    bool Perform(const QMimeData& data, DropSpot spot, Qt::DropAction action);

private:
    bool Insert(const QMimeData& data, ItemId parent, ItemId after);

    LinkTreeEx& m_tree;
    std::vector<ItemId> m_ownItems;  // the dragged items, when they come from this tree
};
