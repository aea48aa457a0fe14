/*
 * Shows the whole store as a tree and keeps one current item as an id, m_current, from which the
 * control's selection is set again whenever rows go or are refilled. Clicks and keys don't change
 * the control directly: they set the current item or a mark in the store, the row model follows
 * the marks, and ShowCurrent brings the control into line. A scroll to the current item is
 * requested by a flag and done at the next ShowCurrent.
 */
#include "panel/views/item_tree_view.h"

#include "panel/views/item_rows_model.h"
#include "panel/views/tree_control.h"
#include "store/document.h"

#include <QKeyEvent>
#include <QSet>

CItemTreeView::CItemTreeView(CQuilDoc& document, LinkTreeEx& store, const CItemImageList& icons, QWidget* parent)
    : ItemView(document, store, icons, RowLayout::Tree, parent)
{
    AddTreeCommands();
    // The model connects to the store only at its first ShowTree, and Qt calls slots in the order
    // of connection. So m_current is already put right when the model removes rows and thereby
    // calls ShowCurrent.
    connect(&store, &LinkTree::TreeReset, this, [this] { SetCurrentItem(kRootId); });
    connect(&store, &LinkTree::ItemDeleted, this,
            [this](ItemId, ItemId parent, ItemId previous) { OnItemDeleted(parent, previous); });
}

void CItemTreeView::AddTreeCommands()
{
    CommandMap& commands = OwnCommands();
    commands.Add(Command::OpenItem, [this] { OpenCurrent(); }).EnabledWhen([this] { return IsOneLinkSelected(); });
    commands.Add(Command::OpenItemInNewTab, [this] { OpenSelectionInNewTabs(); });
    commands.Add(Command::DeleteItem, [this] { DeleteCurrent(); });
    commands.Add(Command::ToggleLinkGroup, [this] { ToggleLinkGroup(); });
    commands.Add(Command::Cut, [this] { CutSelection(); }).EnabledWhen([this] { return m_current != kRootId; });
}

void CItemTreeView::SetCurrentItem(ItemId id)
{
    m_current = id;
    m_scrollToCurrent = true;
    // An item has a row only if the folders above it are open. The item's own mark is left as it
    // is.
    for (ItemId above = GetStore().GetParent(id); above; above = GetStore().GetParent(above))
        GetStore().SetMark(above, true);
}

std::vector<ItemId> CItemTreeView::GetSelection() const
{
    if (!GetStore().Contains(m_current))
        return {};
    return {m_current};
}

ItemId CItemTreeView::GetCurrentFolder() const
{
    return GetStore().FolderOf(m_current);
}

QAbstractItemView* CItemTreeView::GetControl() const
{
    return m_control;
}

void CItemTreeView::CreateControl()
{
    m_control = new TreeControl(Rows());
    AddControl(m_control);
    connect(m_control, &TreeControl::SelectRequested, this, &CItemTreeView::Select);
    connect(m_control, &TreeControl::ExpandRequested, this, &CItemTreeView::Expand);
    connect(m_control, &TreeControl::LabelClicked, this, &CItemTreeView::OnClick);
    connect(m_control, &TreeControl::LabelDragged, this, [this](ItemId id) { StartDrag({id}); });
    // The control would choose a successor of its own for a selected row that goes, as when a visit refiles an entry.
    connect(&Rows(), &ItemRowsModel::rowsRemoved, this, &CItemTreeView::ShowCurrent);
    connect(&Rows(), &ItemRowsModel::Refilled, this, [this] {
        // A reset loses the position as well as the selection, so both are restored.
        m_scrollToCurrent = true;
        ShowCurrent();
    });
}

void CItemTreeView::Refresh()
{
    Rows().ShowTree();
    ShowCurrent();
}

void CItemTreeView::ShowCurrent()
{
    const QModelIndex row = IndexOf(m_current);
    // Nothing is set if the row is already current and selected. An item without a row gives an
    // invalid index, which clears the selection.
    if (row != m_control->currentIndex() || !m_control->selectionModel()->isSelected(row))
        m_control->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    // Each request scrolls once; otherwise every refresh would pull the view back from where the
    // user has scrolled.
    if (std::exchange(m_scrollToCurrent, false))
        m_control->scrollTo(row);
}

void CItemTreeView::Select(ItemId id)
{
    SetCurrentItem(id);
    Document().RefreshViews();
}

void CItemTreeView::Expand(ItemId id, bool expand)
{
    LinkTreeEx& store = GetStore();
    if (id == kRootId || !Rows().IsExpandable(id))
        return;
    // The selection moves to the folder before its mark is cleared, since the current item's row
    // is about to go and ShowCurrent would find none.
    if (!expand && store.IsDescendant(m_current, id))
        Select(id);
    // The mark comes before ShowBranch, because the model adds the rows below only in answer to
    // it.
    store.SetMark(id, expand);
    if (expand)
        m_control->ShowBranch(IndexOf(id));
    else if (Document().Settings().TestGeneral(General::CollapseChildren))
        store.ClearMarks(id);
}

// Closes the folders that were open for the item selected before and are not on the way to the current one.
void CItemTreeView::CloseBranchLeft(ItemId selectedBefore)
{
    // Going from B to C, both in folder A, closes B and stops at A, which is on the way to C. The
    // current item is never below a folder closed here, so Expand does not move the selection.
    QSet<ItemId> way;
    for (ItemId id = m_current; id; id = GetStore().GetParent(id))
        way.insert(id);
    for (ItemId id = selectedBefore; id && !way.contains(id); id = GetStore().GetParent(id))
        Expand(id, false);
}

// A click opens a folder and closes the branch that it leaves, unless Ctrl is held; a second click closes the folder.
void CItemTreeView::OnClick(ItemId id, Qt::KeyboardModifiers keys)
{
    LinkTreeEx& store = GetStore();
    // Must be read before Select overwrites m_current; the steps below compare the old item with
    // the new one.
    const ItemId before = m_current;
    m_shiftAtLastClick = keys & Qt::ShiftModifier;
    Select(id);
    if (!(keys & Qt::ControlModifier))
        CloseBranchLeft(before);
    // Another item is always opened. A click on the item that was already current turns its mark
    // round: marked closes, unmarked opens.
    Expand(id, id != before || !store.IsMarked(id));

    if (store.IsLinkOrProxy(id) || store.GetType(id) == ItemType::LinkGroup)
        Document().OpenItem(store, id, ClickOpensNewTab());
    store.RecordVisit(id);
    Document().File().SetModified(true, false);
}

void CItemTreeView::OnMiddleClick(QPoint position)
{
    const ItemId id = LabelAt(position);
    if (!id)
        return;
    // Takes the opposite of what a click would do about a new tab, and leaves the current item as
    // it is.
    if (GetStore().IsLinkOrProxy(id))
        Document().OpenItem(GetStore(), id, !ClickOpensNewTab());
    GetStore().RecordVisit(id);
    CommitChange();
}

void CItemTreeView::OnContextMenu(const QContextMenuEvent& event)
{
    // A menu called up by the keyboard belongs to the current item, whatever lies under the
    // pointer.
    const ItemId id = event.reason() == QContextMenuEvent::Mouse ? LabelAt(event.pos()) : m_current;
    if (!id)
        return;
    Select(id);
    TrackItemMenu(GetStore().GetType(id), event);
}

void CItemTreeView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        event->ignore();
    else if (Rows().IsExpandable(m_current))
        Expand(m_current, !Rows().IsExpanded(m_current));
    else
        OpenCurrent();
}

// The lists stay in their folder if it is still there.
void CItemTreeView::OnItemDeleted(ItemId parent, ItemId previous)
{
    const LinkTreeEx& store = GetStore();
    if (store.Contains(m_current))
        return;
    // With links A, B and C in a folder, deleting B leads to C, and deleting C, which has no
    // successor, leads back to A. If the neighbour is no link, or the parent is a link group, the
    // parent becomes current.
    const ItemId next = previous ? store.GetNext(previous) : store.GetChild(parent);
    const ItemId neighbour = next ? next : previous;
    m_current = store.IsLinkOrProxy(neighbour) && store.GetType(parent) != ItemType::LinkGroup ? neighbour : parent;
}

void CItemTreeView::OpenCurrent()
{
    OpenAndRecord(m_current, false);
    CommitChange();
}

void CItemTreeView::DeleteCurrent()
{
    const std::vector<ItemId> ids = GetSelection();
    if (!ConfirmDelete())
        return;
    DeleteItems(ids);
    CommitChange();
}

ItemId CItemTreeView::LabelAt(QPoint position) const
{
    // Only the label counts as a hit; the other parts of a row give kNoItem, as does empty space.
    const bool hit = m_control->PartAt(position) == TreeControl::Part::Label;
    return hit ? Rows().IdAt(m_control->indexAt(position)) : kNoItem;
}

bool CItemTreeView::ClickOpensNewTab() const
{
    return m_shiftAtLastClick || Document().Settings().TestGeneral(General::NewTabFromTree);
}
