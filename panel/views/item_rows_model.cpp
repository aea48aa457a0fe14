/*
 * Keeps a flat vector of ids and depths in step with the store, and reads texts and icons from the
 * records when a view asks. The first Show connects the store's signals and fills the rows; later
 * changes become insertions, removals, moves or redraws of the rows they touch. The handlers share
 * a counter and a timer: if too many changes come before the event loop runs again, the rows fall
 * behind and are filled anew in one step. An item's branch is its row and the deeper rows that
 * follow it, and the row arithmetic rests on this.
 */
#include "panel/views/item_rows_model.h"

#include "panel/item_image_list.h"
#include "res/string_table.h"
#include "store/link_tree.h"

#include <QSet>

#include <algorithm>

namespace {

// Changes 1 to 32 of a run are applied singly; the 33rd makes the model fall behind.
constexpr int kLongestRunFollowed = 32;
constexpr StringId kHeaders[kItemColumnCount] = {StringId::TitleColumn, StringId::CommentColumn, StringId::RankColumn,
                                                 StringId::UseColumn};

QString CellText(const LinkItem& item, int column)
{
    switch (column) {
    case kTitleColumn:
        return item.GetTitle();
    case kCommentColumn:
        return item.GetComment();
    case kRankColumn:
        // Rank 1 gives A and rank 3 gives C; a rank of 0 or less leaves the cell empty.
        return item.GetRank() > 0 ? QString(QChar(char16_t(u'A' - 1 + item.GetRank()))) : QString();
    default:
        return QString::number(item.GetVisitCount());
    }
}

QVariant ColumnAlignment(int column)
{
    const bool centred = column == kRankColumn || column == kUseColumn;
    return int(Qt::AlignVCenter | (centred ? Qt::AlignHCenter : Qt::AlignLeft));
}

}  // namespace

ItemRowsModel::ItemRowsModel(const LinkTree& store, const CItemImageList& icons, RowLayout layout, QObject* parent)
    : QAbstractTableModel(parent), m_store(store), m_icons(icons), m_layout(layout)
{
    // With no interval set, QTimer's default of 0 applies: it fires once control is back in the
    // event loop. A run is thus what changes before then.
    m_endOfRun.setSingleShot(true);
    connect(&m_endOfRun, &QTimer::timeout, this, &ItemRowsModel::EndRun);
}

QItemSelection ItemRowsModel::SelectionOf(const std::vector<ItemId>& ids) const
{
    const QSet<ItemId> wanted(ids.begin(), ids.end());
    const auto isWanted = [&](const Row& row) { return wanted.contains(row.id); };
    QItemSelection selection;
    auto first = std::ranges::find_if(m_rows, isWanted);
    while (first != m_rows.end()) {
        // Neighbouring rows form one range: if rows 0, 1 and 3 are wanted, the selection holds 0
        // to 1 and 3 to 3.
        const auto end = std::find_if_not(first, m_rows.end(), isWanted);
        selection.select(index(int(first - m_rows.begin()), 0),
                         index(int(end - m_rows.begin()) - 1, columnCount() - 1));
        first = std::find_if(end, m_rows.end(), isWanted);
    }
    return selection;
}

bool ItemRowsModel::IsExpandable(ItemId id) const
{
    return m_layout == RowLayout::Tree && m_store.GetChild(id) && m_store.GetType(id) != ItemType::LinkGroup;
}

bool ItemRowsModel::IsExpanded(ItemId id) const
{
    // The root needs no mark to count as expanded, only a child.
    return IsExpandable(id) && (id == kRootId || m_store.IsMarked(id));
}

int ItemRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ItemRowsModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_layout == RowLayout::Tree ? 1 : kItemColumnCount;
}

QVariant ItemRowsModel::data(const QModelIndex& index, int role) const
{
    const ItemId id = IdAt(index);
    if (id == kNoItem)
        return UpRowData(index.column(), role);
    // While the model is behind, a row may name a record that has gone; it is drawn empty until
    // the refill.
    const LinkItem* item = m_store.Find(id);
    if (!item)
        return {};

    switch (role) {
    case Qt::DisplayRole:
        return CellText(*item, index.column());
    case Qt::DecorationRole:
    case kOpenIconRole:
        return index.column() == kTitleColumn ? m_icons.GetIcon(*item, role == kOpenIconRole) : QVariant();
    case Qt::TextAlignmentRole:
        // The title is left to the view, which centres it under a large icon.
        return index.column() == kTitleColumn ? QVariant() : ColumnAlignment(index.column());
    default:
        return {};
    }
}

QVariant ItemRowsModel::UpRowData(int column, int role) const
{
    if (column == kTitleColumn && role == Qt::DisplayRole)
        return QStringLiteral("上へ..");
    if (column == kTitleColumn && role == Qt::DecorationRole)
        return m_icons.GetIcon(CItemImageList::GetMiscIconIndex(MiscIcon::Up));
    return {};
}

QVariant ItemRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return Text(kHeaders[section]);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return ColumnAlignment(section);
    return {};
}

Qt::ItemFlags ItemRowsModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

void ItemRowsModel::Show(ItemId top, bool upRow)
{
    // A tree's top is kNoItem, which m_top also holds at the start, so m_following must mark the
    // first call or the tree would stay empty.
    const bool otherFolder = !m_following || top != m_top;
    if (!m_following)
        FollowStore();
    m_top = top;
    // The exchange has to stand first: behind the || it would be skipped for another folder, and
    // the new upRow would not be stored.
    if (std::exchange(m_upRow, upRow) != upRow || otherFolder)
        Refill(otherFolder);
    // Catches up with pending changes now instead of at the timer, so the caller can use the rows
    // at once. After the Refill above, m_behind is false and nothing is filled twice.
    EndRun();
}

void ItemRowsModel::FollowStore()
{
    m_following = true;
    connect(&m_store, &LinkTree::ItemInserted, this, &ItemRowsModel::OnInserted);
    connect(&m_store, &LinkTree::ItemDeleted, this, &ItemRowsModel::OnDeleted);
    connect(&m_store, &LinkTree::ItemChanged, this, &ItemRowsModel::OnChanged);
    connect(&m_store, &LinkTree::MarkChanged, this, &ItemRowsModel::OnChanged);
    connect(&m_store, &LinkTree::ItemMoved, this, &ItemRowsModel::OnMoved);
    connect(&m_store, &LinkTree::ChildrenReordered, this, &ItemRowsModel::OnReordered);
    connect(&m_store, &LinkTree::TreeReset, this, &ItemRowsModel::OnReset);
}

void ItemRowsModel::Refill(bool otherFolder)
{
    m_behind = false;
    beginResetModel();
    // A tree begins with the root's own row at depth 0, a folder with its first child.
    m_rows = RowsFrom(m_layout == RowLayout::Tree ? kRootId : m_store.GetChild(m_top), 0);
    if (m_upRow)
        m_rows.insert(m_rows.begin(), {kNoItem, 0});
    endResetModel();
    emit Refilled(otherFolder);
}

void ItemRowsModel::EndRun()
{
    m_changesInRun = 0;
    if (m_behind)
        Refill(false);
}

void ItemRowsModel::FallBehind()
{
    // Calls while already behind do not restart the timer, so they cannot put the refill off.
    if (!std::exchange(m_behind, true))
        m_endOfRun.start();
}

bool ItemRowsModel::TakeChangeSingly()
{
    if (++m_changesInRun == 1)
        m_endOfRun.start();
    else if (m_changesInRun > kLongestRunFollowed)
        FallBehind();
    return !m_behind;
}

void ItemRowsModel::OnInserted(ItemId id)
{
    if (!TakeChangeSingly())
        return;
    const int parentRow = ParentRowOf(id);
    // A first child can make the parent expandable, so its row is drawn again.
    Redraw(parentRow);
    if (ListsChildrenOf(m_store.GetParent(id)))
        Insert(PlaceFor(id), {{id, parentRow < 0 ? 0 : m_rows[parentRow].depth + 1}});
}

void ItemRowsModel::OnDeleted(ItemId id, ItemId parent)
{
    if (!TakeChangeSingly())
        return;
    // The branch is measured by the depths kept in the rows, without asking the store about the
    // deleted item.
    if (const int row = RowOf(id); row >= 0)
        Remove(row, EndOfBranch(row));
    Redraw(RowOf(parent));
}

// A new mark or a new type may open or close the item's branch.
void ItemRowsModel::OnChanged(ItemId id)
{
    const int row = TakeChangeSingly() ? RowOf(id) : -1;
    if (row < 0)
        return;
    const int end = EndOfBranch(row);
    // A closed item loses the rows below it, and an open one without such rows gets them.
    // IsExpanded implies a child, so Insert is not given an empty list here.
    if (!IsExpanded(id))
        Remove(row + 1, end);
    else if (end == row + 1)
        Insert(end, RowsFrom(m_store.GetChild(id), m_rows[row].depth + 1));
    Redraw(row);
}

void ItemRowsModel::OnMoved(ItemId id)
{
    const int first = TakeChangeSingly() ? RowOf(id) : -1;
    if (first < 0)
        return;
    const int end = EndOfBranch(first);
    // The store has the new order while the rows still have the old one. Moving A behind C in A B
    // C D gives place 3, and the rotation leaves B C A D.
    const int place = PlaceFor(id);
    // Qt refuses a move to where the rows already are, and then nothing is left to do.
    if (!beginMoveRows({}, first, end - 1, {}, place))
        return;
    const auto rows = m_rows.begin();
    if (place < first)
        std::rotate(rows + place, rows + first, rows + end);
    else
        std::rotate(rows + first, rows + end, rows + place);
    endMoveRows();
}

void ItemRowsModel::OnReordered(ItemId parent)
{
    // A new order is not traced row by row; the refill takes it over.
    if (!m_behind && ListsChildrenOf(parent))
        FallBehind();
}

// The old rows go at once: their ids may now stand for other items.
void ItemRowsModel::OnReset()
{
    Remove(0, rowCount());
    FallBehind();
}

bool ItemRowsModel::ListsChildrenOf(ItemId parent) const
{
    // The top has no row of its own. An expanded folder inside a closed one has no row either, so
    // its children are not listed.
    return parent == m_top || (IsExpanded(parent) && RowOf(parent) >= 0);
}

std::vector<ItemRowsModel::Row> ItemRowsModel::RowsFrom(ItemId first, int depth) const
{
    std::vector<Row> rows;
    for (ItemId sibling = first; sibling; sibling = m_store.GetNext(sibling)) {
        int below = 0;
        for (ItemId id = sibling; id; id = m_store.NextInSubtree(id, sibling, below, IsExpanded(id)))
            rows.push_back({id, depth + below});
    }
    return rows;
}

int ItemRowsModel::RowOf(ItemId id) const
{
    const auto found = std::ranges::find(m_rows, id, &Row::id);
    // IndexOf turns -1 into an invalid index, and Redraw ignores it.
    return found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

int ItemRowsModel::ParentRowOf(ItemId id) const
{
    const ItemId parent = m_store.GetParent(id);
    return parent == m_top ? -1 : RowOf(parent);
}

// The row before which the item belongs, by its place in the store.
int ItemRowsModel::PlaceFor(ItemId id) const
{
    // The place is behind the previous sibling's whole branch or, for a first child, directly
    // under the parent. In a folder with the row that leads up the latter is -1 + 1 + 1 = 1, since
    // m_upRow adds 1.
    const ItemId previous = m_store.GetPrev(id);
    return previous ? EndOfBranch(RowOf(previous)) : ParentRowOf(id) + 1 + m_upRow;
}

int ItemRowsModel::EndOfBranch(int row) const
{
    // With depths 0, 1, 2, 2, 1 the branch of row 1 ends at row 4.
    int end = row + 1;
    while (end < int(m_rows.size()) && m_rows[end].depth > m_rows[row].depth)
        ++end;
    return end;
}

void ItemRowsModel::Insert(int at, const std::vector<Row>& rows)
{
    beginInsertRows({}, at, at + int(rows.size()) - 1);
    m_rows.insert(m_rows.begin() + at, rows.begin(), rows.end());
    endInsertRows();
}

void ItemRowsModel::Remove(int first, int end)
{
    // Qt wants the last row inclusive, so an empty span must not get as far as beginRemoveRows.
    if (first == end)
        return;
    beginRemoveRows({}, first, end - 1);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + end);
    endRemoveRows();
}

void ItemRowsModel::Redraw(int row)
{
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
