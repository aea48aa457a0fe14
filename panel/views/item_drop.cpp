/*
 * Decides where a drag may land in a bookmark tree, and carries it out. The pointer's place
 * becomes a DropSpot, which is resolved into a parent and the sibling to insert after. ActionAt()
 * answers with a move, a copy or a refusal, and Perform() acts on that answer.
 */
#include "panel/views/item_drop.h"

#include "store/link_tree_ex.h"

#include <QMimeData>
#include <QTextDocumentFragment>
#include <QUrl>

#include <algorithm>

namespace {

ItemId ParentAt(const LinkTreeEx& tree, DropSpot spot)
{
    return spot.zone == DropZone::Into ? spot.target : tree.GetParent(spot.target);
}

// For Into, the last child is the one to follow, so things land at the end of the folder.
ItemId PreviousAt(const LinkTreeEx& tree, DropSpot spot)
{
    switch (spot.zone) {
    case DropZone::Before:
        return tree.GetPrev(spot.target);
    case DropZone::After:
        return spot.target;
    case DropZone::Into:
        break;
    }
    return tree.GetLastChild(spot.target);
}

// A list of addresses has no titles, but a link that is dragged out of a page comes with its markup.
QList<OutsideLink> TitledLinks(const QMimeData& data)
{
    QList<OutsideLink> links = GetOutsideLinks(data);
    // Only a lone link whose title is merely its address is given a better one.
    if (links.size() != 1 || QUrl(links.first().title.Shown()) != QUrl(links.first().url.Shown()))
        return links;
    QString text = QTextDocumentFragment::fromHtml(data.html()).toPlainText();
    // Images turn into replacement characters, which make no title. If nothing else is left, the
    // address stays.
    text = text.remove(QChar::ObjectReplacementCharacter).simplified();
    if (!text.isEmpty())
        links.first().title = text;
    return links;
}

}  // namespace

DropSpot TreeDropSpot(const LinkTreeEx& tree, ItemId target, int y, int rowHeight)
{
    // A link cannot take children, so its row has two halves: at a height of 20, y = 11 is After
    // and y = 10 still Before.
    if (tree.IsLinkOrProxy(target))
        return {target, y > rowHeight / 2 ? DropZone::After : DropZone::Before};
    // A folder's outer quarters lie beside it: at a height of 20, 16 and up is After, 4 and less
    // is Before, the rest Into. The root has no siblings, so it is Into throughout.
    if (target != kRootId && y > 3 * rowHeight / 4)
        return {target, DropZone::After};
    if (target != kRootId && y < rowHeight / 4)
        return {target, DropZone::Before};
    return {target, DropZone::Into};
}

DropSpot ListDropSpot(const LinkTreeEx& tree, ItemId target)
{
    return {target, tree.IsLinkOrProxy(target) ? DropZone::Before : DropZone::Into};
}

ItemDrop::ItemDrop(LinkTreeEx& tree, const QMimeData& data) : m_tree(tree)
{
    if (!tree.IsFromThisTree(data))
        return;
    for (const ItemRecord& record : GetItemRecords(data)) {
        // Only the outermost items are kept; those below them go along with their parents.
        if (record.depth == 0)
            m_ownItems.push_back(record.sourceId);
    }
}

bool ItemDrop::IsOffered(const QMimeData& data)
{
    return HasItemRecords(data) || HasOutsideLinks(data);
}

Qt::DropAction ItemDrop::ActionAt(DropSpot spot, bool copyKey) const
{
    const auto mayMove = [&](ItemId id) { return m_tree.CanMove(id, spot.target); };
    // With no own items all_of() is true, so a drag from elsewhere depends on CanDrop() alone. A
    // copy within the tree must pass CanMove() as well.
    if (!m_tree.CanDrop(ParentAt(m_tree, spot), ItemType::Link) || !std::ranges::all_of(m_ownItems, mayMove))
        return Qt::IgnoreAction;
    return m_ownItems.empty() || copyKey ? Qt::CopyAction : Qt::MoveAction;
}

bool ItemDrop::Perform(const QMimeData& data, DropSpot spot, Qt::DropAction action)
{
    if (action == Qt::IgnoreAction)
        return false;

    std::vector<ItemId> inserted;
    const auto recording =
        QObject::connect(&m_tree, &LinkTree::ItemInserted, [&](ItemId id) { inserted.push_back(id); });
    const bool complete = Insert(data, ParentAt(m_tree, spot), PreviousAt(m_tree, spot));
    QObject::disconnect(recording);

    if (!complete || action == Qt::MoveAction) {
        // A move is an insertion followed by deletion of the originals. If the third of three
        // links fails, the two already inserted are deleted and the dragged items stay.
        for (const ItemId id : complete ? m_ownItems : inserted)
            m_tree.DeleteItem(id);
    }
    return complete;
}

bool ItemDrop::Insert(const QMimeData& data, ItemId parent, ItemId after)
{
    if (HasItemRecords(data))
        return m_tree.InsertItemsFromText(data, parent, after) != kNoItem;

    const QList<OutsideLink> links = TitledLinks(data);
    for (const auto& [title, url] : links) {
        // Each link follows the one before it, which keeps their order.
        after = m_tree.InsertItem(LinkItem(ItemType::Link, title, url), parent, after);
        if (!after)
            return false;
    }
    return !links.isEmpty();
}
