/*
 * Keeps bookmark records as nodes in an id map, linked by ids to their parent, first child and
 * siblings, with 0 ending each chain. The reading half answers a fallback for an absent id, so
 * walks can step off an end without a test. Inserting, deleting and moving all go through Attach
 * and Detach, which keep the neighbours, the owner's first and last child and its child count in
 * step. Signals follow once the links are whole again, so a receiver may read the tree at once.
 */
#include "store/link_tree.h"

#include "base/message_boxes.h"

namespace {

constexpr ItemId kLastUserId = 65280;

// Tells whether a child of this type may stand directly under such a parent. Types without a case,
// such as Link or Absent, take no children, so InsertItem refuses an absent parent without a test
// of its own.
bool Accepts(ItemType parent, ItemType child)
{
    using enum ItemType;
    switch (parent) {
    case Root:
    case Folder:
    case LinkGroup:
    case WebSearchFolder:
    case LinkBarFolder:
        return child == Folder || child == Link || child == LinkGroup;
    case SettingsRoot:
        return child == WebSearchFolder || child == ReservedFolder || child == LinkBarFolder || child == ProxiesFolder;
    case ReservedFolder:
        return child == Link;
    case ProxiesFolder:
        return child == Proxy || child == FixedProxy;
    default:
        return false;
    }
}

template <typename T, typename Getter>
T FieldOr(const LinkTreeItem* item, Getter getter, T fallback)
{
    return item ? (item->*getter)() : fallback;
}

}  // namespace

const LinkTreeItem* LinkTreeSnapshot::Find(ItemId id) const
{
    const Node* node = m_nodes.Find(id);
    return node ? &node->item : nullptr;
}

bool LinkTreeSnapshot::GetItem(ItemId id, LinkTreeItem& item) const
{
    const LinkTreeItem* stored = Find(id);
    if (stored)
        item = *stored;
    return stored != nullptr;
}

ItemId LinkTreeSnapshot::GetParent(ItemId id) const
{
    return FieldOr(Find(id), &LinkTreeItem::GetParent, kNoItem);
}

ItemId LinkTreeSnapshot::GetChild(ItemId id) const
{
    return FieldOr(Find(id), &LinkTreeItem::GetChild, kNoItem);
}

ItemId LinkTreeSnapshot::GetNext(ItemId id) const
{
    return FieldOr(Find(id), &LinkTreeItem::GetNext, kNoItem);
}

ItemId LinkTreeSnapshot::GetPrev(ItemId id) const
{
    return FieldOr(Find(id), &LinkTreeItem::GetPrev, kNoItem);
}

ItemId LinkTreeSnapshot::GetLastChild(ItemId id) const
{
    const Node* node = m_nodes.Find(id);
    return node ? node->lastChild : kNoItem;
}

int LinkTreeSnapshot::GetChildCount(ItemId id) const
{
    const Node* node = m_nodes.Find(id);
    return node ? node->childCount : 0;
}

std::vector<ItemId> LinkTreeSnapshot::GetChildren(ItemId id) const
{
    std::vector<ItemId> children;
    children.reserve(GetChildCount(id));
    for (ItemId child = GetChild(id); child; child = GetNext(child))
        children.push_back(child);
    return children;
}

// Climbs from the item's parent, so an item is not its own descendant. Reaching 0 first, as an
// absent id does at once, means false.
bool LinkTreeSnapshot::IsDescendant(ItemId id, ItemId ancestor) const
{
    do
        id = GetParent(id);
    while (id && id != ancestor);
    return id != kNoItem;
}

ItemType LinkTreeSnapshot::GetType(ItemId id) const
{
    return FieldOr(Find(id), &LinkItem::GetType, ItemType::Absent);
}

QString LinkTreeSnapshot::GetTitle(ItemId id) const
{
    return FieldOr(Find(id), &LinkItem::GetTitle, Text(StringId::NewItemTitle));
}

QString LinkTreeSnapshot::GetURL(ItemId id) const
{
    return FieldOr(Find(id), &LinkItem::GetURL, QString());
}

ItemTime LinkTreeSnapshot::GetCreated(ItemId id) const
{
    return FieldOr(Find(id), &LinkItem::GetCreated, CurrentItemTime());
}

bool LinkTreeSnapshot::IsMarked(ItemId id) const
{
    const LinkTreeItem* item = Find(id);
    return item && item->HasFlag(ItemFlag::Expanded);
}

// Goes to the first child, or else climbs until an item has a next sibling. If A holds B and D,
// and B holds C, the step from C at depth 2 climbs to B at depth 1 and answers D. The climb stops
// at `top` before its siblings are looked at, so the walk stays in the subtree.
ItemId LinkTreeSnapshot::NextInSubtree(ItemId id, ItemId top, int& depth, bool enterChildren) const
{
    if (const ItemId child = enterChildren ? GetChild(id) : kNoItem) {
        ++depth;
        return child;
    }
    for (; id && id != top; id = GetParent(id), --depth) {
        if (const ItemId next = GetNext(id))
            return next;
    }
    return kNoItem;
}

LinkTree::LinkTree(MessageBoxes& messages) : m_messages(messages)
{
    Reset();
}

LinkTree::Node* LinkTree::FindNode(ItemId id)
{
    return m_nodes.Find(id);
}

bool LinkTree::SetItem(ItemId id, const LinkItem& item)
{
    Node* node = FindNode(id);
    if (!node)
        return false;
    node->item.Copy(item);
    ++m_revision;
    emit ItemChanged(id);
    return true;
}

void LinkTree::SetType(ItemId id, ItemType type)
{
    if (LinkTreeItem item; GetItem(id, item)) {
        item.SetType(type);
        SetItem(id, item);
    }
}

void LinkTree::RecordVisit(ItemId id)
{
    if (Node* node = FindNode(id)) {
        node->item.AddVisit();
        emit ItemChanged(id);
    }
}

void LinkTree::SetMark(ItemId id, bool expanded)
{
    // IsMarked also answers false for an absent id, for which FindNode gives null, so Contains is
    // asked first.
    if (!Contains(id) || IsMarked(id) == expanded)
        return;
    FindNode(id)->item.SetFlag(ItemFlag::Expanded, expanded);
    emit MarkChanged(id);
}

// Links a stored item in after `previous`, or as the first child when that is 0. Neighbours are
// read from the tree as it stands, so an item that moves must be detached first.
void LinkTree::Attach(ItemId id, ItemId parent, ItemId previous)
{
    const ItemId next = previous ? GetNext(previous) : GetChild(parent);
    LinkTreeItem& item = FindNode(id)->item;
    item.SetParent(parent);
    item.SetPrev(previous);
    item.SetNext(next);
    if (previous)
        FindNode(previous)->item.SetNext(id);
    if (next)
        FindNode(next)->item.SetPrev(id);
    if (Node* owner = FindNode(parent)) {
        ++owner->childCount;
        if (!previous)
            owner->item.SetChild(id);
        if (!next)
            owner->lastChild = id;
    }
    ++m_revision;
}

// Leaves the item's own links as they were: Attach overwrites them, or DeleteItem drops the node.
void LinkTree::Detach(ItemId id)
{
    const ItemId previous = GetPrev(id);
    const ItemId next = GetNext(id);
    if (previous)
        FindNode(previous)->item.SetNext(next);
    if (next)
        FindNode(next)->item.SetPrev(previous);
    if (Node* owner = FindNode(GetParent(id))) {
        --owner->childCount;
        if (!previous)
            owner->item.SetChild(next);
        if (!next)
            owner->lastChild = previous;
    }
    ++m_revision;
}

ItemId LinkTree::Add(const LinkItem& item, ItemId id, ItemId parent, ItemId previous)
{
    // Copied first: `item` may be a stored one, which adding moves.
    Node node{.sequence = m_sequence++};
    node.item.Copy(item);
    m_nodes.Insert(id, std::move(node));
    Attach(id, parent, previous);
    emit ItemInserted(id);
    return id;
}

ItemId LinkTree::InsertItem(const LinkItem& item, ItemId parent, ItemId after, ItemId id)
{
    // An empty parent has 0 as its last child, so the item then goes in as the first.
    if (after == kInsertLast)
        after = GetLastChild(parent);
    if (!Accepts(GetType(parent), item.GetType()) || (after && GetParent(after) != parent) || Contains(id))
        return kNoItem;
    if (!id)
        id = AllocId();
    if (!id) {
        m_messages.Tell(StringId::TooManyItems, MessageIcon::Stop);
        return kNoItem;
    }
    return Add(item, id, parent, after);
}

ItemId LinkTree::InsertItemWithId(const LinkItem& item, ItemId id, ItemId previous)
{
    if (!id || Contains(id) || !Contains(previous) || GetParent(previous))
        return kNoItem;
    return Add(item, id, kNoItem, previous);
}

void LinkTree::InsertLinks(ItemId parent, ItemId after, const QList<PageLink>& links, ItemType type)
{
    for (const PageLink& link : links) {
        if (!InsertItem(LinkItem(type, link.title, link.url), parent, after))
            return;
    }
}

bool LinkTree::DeleteItem(ItemId id)
{
    if (!Contains(id))
        return false;
    const ItemId parent = GetParent(id);
    const ItemId previous = GetPrev(id);
    std::vector<ItemId> subtree;
    // The ids are gathered while the nodes are still there, since the walk reads their links.
    // Detach needs them too, so removal comes last.
    ForEachInSubtree(id, [&](ItemId member, const LinkItem&, int) { subtree.push_back(member); });
    Detach(id);
    for (const ItemId member : subtree) {
        m_nodes.Remove(member);
        // Lowers the bound so that AllocId can find the freed id again. The root's id is left out,
        // or it could be given to an ordinary item.
        if (member != kRootId)
            m_lowestFree = std::min(m_lowestFree, member);
    }
    emit ItemDeleted(id, parent, previous);
    return true;
}

void LinkTree::Reset()
{
    IdMap<Node> loneRoot;
    loneRoot[kRootId] = {};
    Replace(std::move(loneRoot), 1);
}

void LinkTree::TakeOver(LinkTree& other)
{
    const quint32 sequence = other.m_sequence;
    Replace(std::exchange(other.m_nodes, {}), sequence);
    other.Reset();
}

// Nothing is known of the new nodes' ids, so the search for free ones starts over. The revision
// goes on growing, so that a view of the old content cannot take itself for current.
void LinkTree::Replace(IdMap<Node> nodes, quint32 sequence)
{
    m_nodes = std::move(nodes);
    m_sequence = sequence;
    m_lowestFree = kRootId + 1;
    ++m_revision;
    emit TreeReset();
}

void LinkTree::MoveAfter(ItemId id, ItemId previous)
{
    const ItemId parent = GetParent(id);
    // The top level has no parent to hold its first item, and its order is fixed.
    if (!parent)
        return;
    Detach(id);
    Attach(id, parent, previous);
    emit ItemMoved(id);
}

void LinkTree::MoveUp(ItemId id)
{
    // Of A, B, C, moving C up puts it after A; moving B up passes 0, which makes B the first.
    if (const ItemId previous = GetPrev(id))
        MoveAfter(id, GetPrev(previous));
}

void LinkTree::MoveDown(ItemId id)
{
    if (const ItemId next = GetNext(id))
        MoveAfter(id, next);
}

// `order` must not be empty. For children A, B, C and the order C, A, B, `places` is 1, 2, 0: A
// gets C before it and B after it.
void LinkTree::Reorder(ItemId parent, const std::vector<ItemId>& order, const std::vector<quint32>& places)
{
    // In the present order, which is mostly that of memory.
    ItemId id = GetChild(parent);
    for (const quint32 place : places) {
        LinkTreeItem& item = FindNode(id)->item;
        // The old next link leads the walk on, so it is read before it is overwritten.
        id = item.GetNext();
        item.SetPrev(place > 0 ? order[place - 1] : kNoItem);
        item.SetNext(place + 1 < order.size() ? order[place + 1] : kNoItem);
    }
    Node* owner = FindNode(parent);
    owner->item.SetChild(order.front());
    owner->lastChild = order.back();
    ++m_revision;
    emit ChildrenReordered(parent);
}

// Tries the id after the last one given out and, if that is taken or too high, the lowest free
// one. The counter starts above the limit, so the first call searches: in a tree with a lone root
// it answers kRootId + 1. When no id is left, the counter rests at 65281, and later calls search
// again.
ItemId LinkTree::AllocId()
{
    static ItemId counter = 0xFFFF;
    if (++counter <= kLastUserId && !Contains(counter))
        return counter;
    while (m_lowestFree <= kLastUserId && Contains(m_lowestFree))
        ++m_lowestFree;
    counter = m_lowestFree;
    return counter <= kLastUserId ? counter : kNoItem;
}
