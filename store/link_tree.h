// One tree of bookmark records, reached by id. Id 0 means none.
#pragma once

#include "store/id_map.h"
#include "store/link_item.h"

#include <QObject>

#include <vector>

class MessageBoxes;

// The items of a tree, for reading. A copy costs nothing, stays as it is and may be read on another thread.
class LinkTreeSnapshot {
public:
    // Null when the id is absent. The pointer is good until the tree is next changed.
    const LinkTreeItem* Find(ItemId id) const;
    bool Contains(ItemId id) const { return Find(id) != nullptr; }
    // Copies the item into `item`. False, with `item` unchanged, when the id is absent.
    bool GetItem(ItemId id, LinkTreeItem& item) const;
    int GetItemCount() const { return m_nodes.Size(); }

    ItemId GetParent(ItemId id) const;
    ItemId GetChild(ItemId id) const;
    ItemId GetLastChild(ItemId id) const;
    ItemId GetNext(ItemId id) const;
    ItemId GetPrev(ItemId id) const;
    int GetChildCount(ItemId id) const;
    std::vector<ItemId> GetChildren(ItemId id) const;
    bool IsDescendant(ItemId id, ItemId ancestor) const;

    // For an absent id: ItemType::Absent, and otherwise what a new record holds.
    ItemType GetType(ItemId id) const;
    QString GetTitle(ItemId id) const;
    QString GetURL(ItemId id) const;
    ItemTime GetCreated(ItemId id) const;
    // Whether the item is shown expanded.
    bool IsMarked(ItemId id) const;

    // Calls `visit(id, item, depth)` for `top` (depth 0) and all below it, parents before their children. It uses no
    // recursion, so any depth is fine. `visit` must not change the tree.
    template <typename F>
    void ForEachInSubtree(ItemId top, F visit) const
    {
        int depth = 0;
        for (ItemId id = Contains(top) ? top : kNoItem; id; id = NextInSubtree(id, top, depth))
            visit(id, *Find(id), depth);
    }

    // One step of that walk: the item that follows `id`, or 0 at the end. Keeps `depth` up to date.
    ItemId NextInSubtree(ItemId id, ItemId top, int& depth, bool enterChildren = true) const;

protected:
    struct Node {
        LinkTreeItem item;
        ItemId lastChild = kNoItem;
        int childCount = 0;
        quint32 sequence = 0;  // when it was added; the order of the items in a file follows from it
    };

    IdMap<Node> m_nodes;
};

// The signals come right after each change, so that views need not read the whole tree again.
class LinkTree : public QObject, public LinkTreeSnapshot {
    Q_OBJECT

public:
    explicit LinkTree(MessageBoxes& messages);

    LinkTreeSnapshot Snapshot() const { return *this; }
    // Grows with every change but visits and expanded marks, so that menus and bars can tell when they are stale.
    quint64 Revision() const { return m_revision; }

    // Replaces the record; the item keeps its place. False when the id is absent.
    bool SetItem(ItemId id, const LinkItem& item);
    void SetType(ItemId id, ItemType type);
    void RecordVisit(ItemId id);
    void SetMark(ItemId id, bool expanded);

    // Inserts a copy after the child `after`, kInsertFirst or kInsertLast, with a new id unless one is given.
    // Answers the id, or 0 when the parent does not take such an item, `after` is not its child or no id is free.
    ItemId InsertItem(const LinkItem& item, ItemId parent, ItemId after, ItemId id = kNoItem);
    // Inserts a copy at the top level, after the top-level item `previous`.
    ItemId InsertItemWithId(const LinkItem& item, ItemId id, ItemId previous);
    // Inserts each link in turn after `after`; stops at the first that is refused.
    void InsertLinks(ItemId parent, ItemId after, const QList<PageLink>& links, ItemType type = ItemType::Link);

    // Deletes the item with all below it. False when the id is absent.
    bool DeleteItem(ItemId id);
    // Leaves a lone root.
    void Reset();
    // Takes over the whole content of `other`, which is left with a lone root. Signals one reset.
    void TakeOver(LinkTree& other);

    void MoveUp(ItemId id);
    void MoveDown(ItemId id);

    // A free id, or 0. All trees of the process count on from the same counter.
    ItemId AllocId();

    // Adds those of the favorites' system folders that are missing, with their default contents.
    void EnsureSystemItems();

    void Serialize(ArchiveWriter& archive) const;
    // Replaces the content. False, with the tree unchanged, when the archive or the links in it are damaged.
    [[nodiscard]] bool Serialize(ArchiveReader& archive);

signals:
    void ItemInserted(ItemId id);
    // `id` and all below it are gone. It stood under `parent`, after `previous`.
    void ItemDeleted(ItemId id, ItemId parent, ItemId previous);
    // The record changed, or a visit was recorded on it. The expanded mark alone does not count.
    void ItemChanged(ItemId id);
    // The expanded mark alone changed.
    void MarkChanged(ItemId id);
    // The item has another place among its siblings.
    void ItemMoved(ItemId id);
    void ChildrenReordered(ItemId parent);
    // Anything may have changed.
    void TreeReset();

protected:
    MessageBoxes& Messages() const { return m_messages; }
    // `order` holds the present children of `parent` in their new order, `places` the new place of each child in
    // the present order.
    void Reorder(ItemId parent, const std::vector<ItemId>& order, const std::vector<quint32>& places);

private:
    Node* FindNode(ItemId id);
    ItemId Add(const LinkItem& item, ItemId id, ItemId parent, ItemId previous);
    void Attach(ItemId id, ItemId parent, ItemId previous);
    void Detach(ItemId id);
    void MoveAfter(ItemId id, ItemId previous);
    void Replace(IdMap<Node> nodes, quint32 sequence);
    class LinkChecker;

    MessageBoxes& m_messages;
    quint64 m_revision = 0;
    quint32 m_sequence = 0;
    ItemId m_lowestFree = kRootId + 1;  // no id below it is free
};
