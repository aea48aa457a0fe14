/*
 * Adds the rules for what a user may do with an item, judged mostly by its type: edit, delete,
 * move, copy or drop. Editing and creating run a property sheet on a copy of the record. Copying
 * fills the clipboard data with item records, plain text and a tag of the source; pasting prefers
 * the records and rebuilds the folders from their depths. New items still pass through InsertItem
 * of the base class, which has the last word on what a parent accepts.
 */
#include "store/link_tree_ex.h"

#include "base/message_boxes.h"
#include "store/item_text.h"

#include <QMimeData>

#include <algorithm>

using enum ItemType;

namespace {

const QString kEmptyProxyDefinition = QStringLiteral(";;;;;;UseSameProxy;");

bool IsAnyOf(ItemType type, std::initializer_list<ItemType> types)
{
    return std::ranges::find(types, type) != types.end();
}

bool IsAmongProxies(ItemType type)
{
    return IsAnyOf(type, {Proxy, FixedProxy, ProxiesFolder});
}

// A line of pasted text is a whole definition, "host:port" or a bare host.
LinkItem ProxyFromLine(const QString& line)
{
    const QString key = QStringLiteral("http=");
    // The key may stand anywhere in the line. "http=alpha:8080" gives the title "alpha", and the
    // whole line is kept as the comment.
    if (const qsizetype start = line.indexOf(key); start >= 0) {
        LinkItem entry(Proxy, line.sliced(start + key.size()).section(':', 0, 0));
        entry.SetComment(line);
        return entry;
    }
    // "alpha:8080" gives the host "alpha" and the port "8080"; a bare "alpha" leaves the port
    // empty.
    LinkItem entry(Proxy, line.section(':', 0, 0));
    entry.SetProxyDefinition({{{line.section(':', 0, 0), line.section(':', 1)}}}, false, true);
    return entry;
}

// The text carries only some of the fields. Where the items that it was made from are still there, they give all.
// The id alone does not tell: that of a cut item may have been given out again.
void CompleteFrom(const LinkTreeSnapshot& tree, QList<ItemRecord>& records)
{
    for (ItemRecord& record : records) {
        const LinkTreeItem* stored = tree.Find(record.sourceId);
        if (!stored || !HaveSameIdentity(*stored, record.item))
            return;
        // Copy brings the stored type along, so the type given by the text is kept aside and put
        // back.
        const ItemType type = record.item.GetType();
        record.item.Copy(*stored);
        record.item.SetType(type);
    }
}

}  // namespace

LinkTreeEx::LinkTreeEx(TreeKind kind, const Services& services)
    : LinkTree(services.messages), m_kind(kind), m_services(services)
{
}

bool LinkTreeEx::EditProperties(ItemId id)
{
    // This also turns away an absent id, whose type is Absent, so the result of Find below is not
    // null.
    if (IsSystemItem(id))
        return false;
    LinkItem item = *Find(id);
    const ItemSheetKind kind = item.GetType() == Root    ? ItemSheetKind::Root
                               : item.GetType() == Link  ? ItemSheetKind::Link
                               : item.GetType() == Proxy ? ItemSheetKind::Proxy
                                                         : ItemSheetKind::Folder;
    m_services.sheets.Run(kind, Text(IsLinkOrProxy(id) ? StringId::EditLinkCaption : StringId::EditFolderCaption), item,
                          m_services.addresses);
    return SetItem(id, item);
}

ItemId LinkTreeEx::NewItem(ItemId parent, ItemType kind, const LinkItem* model)
{
    if (!CanDrop(parent, kind))
        return kNoItem;
    LinkItem item = model ? *model : LinkItem();
    item.SetType(kind);
    ItemSheetKind sheet = kind == Link ? ItemSheetKind::Link : ItemSheetKind::Folder;
    // Among proxies CanDrop lets only the kind Link through, and that request is turned into a new
    // Proxy here. A model is then ignored.
    if (IsAmongProxies(GetType(parent))) {
        item = LinkItem(Proxy, Text(StringId::NewProxyTitle));
        item.SetComment(kEmptyProxyDefinition);
        sheet = ItemSheetKind::Proxy;
    }
    const QString caption = Text(kind == Link ? StringId::AddLinkCaption : StringId::AddFolderCaption);
    if (!m_services.sheets.Run(sheet, caption, item, m_services.addresses))
        return kNoItem;
    return InsertItem(item, parent, kInsertLast);
}

bool LinkTreeEx::DeleteItemChecked(ItemId id)
{
    if (!IsProtected(id))
        return DeleteItem(id);
    Messages().Tell(StringId::CannotDeleteItem, MessageIcon::Stop);
    return false;
}

// Refuses a move onto the item itself or its present parent, and one into its own subtree, which
// would cut the branch off from the root in a ring. A Proxy stays among proxies; other items may
// go to a Folder, Link or LinkGroup.
bool LinkTreeEx::CanMove(ItemId moved, ItemId target) const
{
    if (!IsUserItem(moved) || moved == target || GetParent(moved) == target || IsDescendant(target, moved))
        return false;
    return GetType(moved) == Proxy ? IsAmongProxies(GetType(target))
                                   : IsAnyOf(GetType(target), {Folder, Link, LinkGroup});
}

bool LinkTreeEx::CanDrop(ItemId target, ItemType kind) const
{
    if (IsAmongProxies(GetType(target)))
        return kind == Link;
    return IsDropTarget(target) && IsAnyOf(kind, {Folder, Link, LinkGroup});
}

// An absent id counts as protected too, so DeleteItemChecked answers it with the message.
bool LinkTreeEx::IsProtected(ItemId id) const
{
    return !IsUserItem(id);
}

bool LinkTreeEx::IsSystemItem(ItemId id) const
{
    return !IsCopyable(id);
}

bool LinkTreeEx::IsCopyable(ItemId id) const
{
    return GetType(id) == Root || IsUserItem(id);
}

bool LinkTreeEx::IsUserItem(ItemId id) const
{
    // Whatever type a file gives the root, it must stay.
    return id != kRootId && IsAnyOf(GetType(id), {Folder, Link, Proxy, LinkGroup});
}

// Leaves out SettingsRoot, FixedProxy and absent ids. A Link or Proxy counts as a target although
// it holds nothing: Paste then inserts beside it.
bool LinkTreeEx::IsDropTarget(ItemId id) const
{
    return IsCopyable(id) || IsAnyOf(GetType(id), {WebSearchFolder, ReservedFolder, LinkBarFolder, ProxiesFolder});
}

bool LinkTreeEx::IsLinkOrProxy(ItemId id) const
{
    return IsAnyOf(GetType(id), {Link, Proxy, FixedProxy});
}

// These are the types for which Accepts in link_tree.cpp has a case, so a new container type has
// to be added in both places.
bool LinkTreeEx::IsContainer(ItemId id) const
{
    return IsAnyOf(GetType(id), {Root, Folder, LinkGroup, SettingsRoot, WebSearchFolder, ReservedFolder, LinkBarFolder,
                                 ProxiesFolder});
}

// The first step already leaves `id`, so its own mark stays. SetMark touches a flag and no links,
// so the walk can go on from the item just changed.
void LinkTreeEx::ClearMarks(ItemId id)
{
    int depth = 0;
    for (ItemId member = NextInSubtree(id, id, depth); member; member = NextInSubtree(member, id, depth))
        SetMark(member, false);
}

void LinkTreeEx::MoveItemUp(ItemId id)
{
    if (IsUserItem(id))
        MoveUp(id);
}

void LinkTreeEx::MoveItemDown(ItemId id)
{
    if (IsUserItem(id))
        MoveDown(id);
}

bool LinkTreeEx::Copy(const std::vector<ItemId>& ids, ItemId sourceId)
{
    auto data = std::make_unique<QMimeData>();
    if (!FillDataSource(*data, ids, sourceId))
        return false;
    m_services.clipboard.SetData(std::move(data));
    return true;
}

bool LinkTreeEx::Cut(const std::vector<ItemId>& ids, ItemId sourceId)
{
    // Every id is checked and the data is on the clipboard before the first item is deleted, so a
    // refusal leaves the tree as it was. The root can be copied but not cut.
    if (!std::ranges::all_of(ids, [this](ItemId id) { return IsUserItem(id); }) || !Copy(ids, sourceId))
        return false;
    for (const ItemId id : ids)
        DeleteItem(id);
    return true;
}

bool LinkTreeEx::FillDataSource(QMimeData& data, const std::vector<ItemId>& ids, ItemId sourceId) const
{
    if (!std::ranges::all_of(ids, [this](ItemId id) { return IsCopyable(id); }))
        return false;
    SetItemRecords(data, BuildItemText(ids));
    data.setText(BuildPlainText(ids));
    m_services.sourceTag.Attach(data, sourceId, m_kind);
    return true;
}

// Depth starts at 0 again for each listed id. A folder with one link, followed by a second link,
// gives the depths 0, 1, 0. Parents come before their children, as InsertItemsFromText needs.
QList<ItemRecord> LinkTreeEx::BuildItemText(const std::vector<ItemId>& ids) const
{
    QList<ItemRecord> records;
    for (const ItemId top : ids)
        ForEachInSubtree(top, [&](ItemId id, const LinkItem& item, int depth) { records.append({depth, id, item}); });
    return records;
}

QString LinkTreeEx::BuildPlainText(const std::vector<ItemId>& ids) const
{
    QString text;
    for (const ItemId top : ids) {
        ForEachInSubtree(top, [&](ItemId, const LinkItem& item, int) {
            const QString& line = item.GetType() == Proxy ? item.GetComment() : item.StoredURL().Shown();
            if (!line.isEmpty())
                text += line + '\n';
        });
    }
    return text;
}

bool LinkTreeEx::Paste(ItemId target)
{
    const WaitCursor wait(Messages());
    const QMimeData* data = m_services.clipboard.GetData();
    if (!IsDropTarget(target) || !data)
        return false;
    const ItemId parent = FolderOf(target);
    // A target that is itself the folder gets the items at its end; otherwise they go in after the
    // target.
    const ItemId position = parent == target ? kInsertLast : target;
    // FillDataSource supplies both records and text, so the records are asked for first: the text
    // has no folders or titles.
    if (HasItemRecords(*data))
        return InsertItemsFromText(*data, parent, position) != kNoItem;
    if (!data->hasText())
        return false;
    PasteLines(data->text(), parent, position);
    return true;
}

void LinkTreeEx::PasteLines(const QString& text, ItemId parent, ItemId position)
{
    for (const QStringView untrimmed : QStringView(text).split('\n')) {
        // Trimming also takes off the carriage return of lines that end in CR LF.
        const QString line = untrimmed.trimmed().toString();
        if (line.isEmpty())
            continue;
        const LinkItem item = IsAmongProxies(GetType(parent)) ? ProxyFromLine(line) : LinkItem(Link, line, line);
        // Whatever refuses one line refuses all that follow.
        if (!InsertItem(item, parent, position))
            return;
    }
}

ItemId LinkTreeEx::InsertItemsFromText(const QMimeData& data, ItemId parent, ItemId position)
{
    QList<ItemRecord> records = GetItemRecords(data);
    if (IsFromThisTree(data))
        CompleteFrom(*this, records);

    // The folders that are being filled, the innermost last.
    struct Level {
        int depth;
        ItemId parent;
    };
    std::vector<Level> levels{{0, parent}};
    ItemId first = kNoItem;
    ItemId last = kNoItem;
    for (const ItemRecord& record : std::as_const(records)) {
        if (record.depth != levels.back().depth)
            position = kInsertLast;
        // A deeper record belongs to the item inserted just before it. With the depths 0, 1, 0,
        // the second record opens a level under the first, and the third closes it again.
        if (record.depth > levels.back().depth)
            levels.push_back({record.depth, last});
        while (record.depth < levels.back().depth)
            levels.pop_back();

        // The new id becomes the position for the next record, so siblings in a row keep their
        // order. A refusal ends the paste with 0, and what was inserted before it stays.
        position = last = InsertItem(record.item, levels.back().parent, position);
        if (!last)
            return kNoItem;
        if (!first)
            first = last;
    }
    return first;
}
