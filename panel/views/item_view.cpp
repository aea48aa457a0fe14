/*
 * Runs the shared editing commands on the items that GetSelection() reports, so a derived view
 * supplies the selection and the target folder while the work on the store happens here. Edits to
 * the store end in CommitChange(), which tells the document's views and marks the file as
 * modified. The control comes into being at the first show, and commands may run before that, so
 * GetControl() can be null. Input on the control arrives through an event filter and leaves
 * through the virtual handlers or as signals.
 */
#include "panel/views/item_view.h"

#include "base/message_boxes.h"
#include "kit/artwork.h"
#include "kit/command_menu.h"
#include "panel/views/item_drop_target.h"
#include "panel/views/item_rows_model.h"
#include "res/item_menus.h"
#include "store/document.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QStackedLayout>

#include <algorithm>

namespace {

// A type without a case gets an empty table, and TrackItemMenu() then has no entries to register.
MenuTable MenuFor(ItemType type)
{
    switch (type) {
    case ItemType::Root:
    case ItemType::Folder:
        return FolderMenu();
    case ItemType::Link:
        return LinkMenu();
    case ItemType::LinkGroup:
        return LinkGroupMenu();
    case ItemType::Proxy:
        return ProxyMenu();
    case ItemType::FixedProxy:
    case ItemType::WebSearchFolder:
    case ItemType::ReservedFolder:
    case ItemType::LinkBarFolder:
    case ItemType::ProxiesFolder:
        return SystemItemMenu();
    default:
        return {};
    }
}

// Neighbours move as a block, and a block at the end stays: no item passes another of `ids`.
void MoveItems(LinkTreeEx& store, std::vector<ItemId> ids, bool up)
{
    // Moving B and C up in A B C D: B passes A, then C finds A before it, which is not in the set,
    // and passes it too, giving B C A D. With A and B selected, B finds A before it and stays.
    const QSet<ItemId> moving(ids.begin(), ids.end());
    // The leading item has to go first. Moving B and C down in A B C D takes C past D, then B past
    // D, giving A D B C. In the original order B would be held back by C, and the block would be
    // torn apart.
    if (!up)
        std::ranges::reverse(ids);
    for (const ItemId id : ids) {
        if (up && !moving.contains(store.GetPrev(id)))
            store.MoveItemUp(id);
        else if (!up && !moving.contains(store.GetNext(id)))
            store.MoveItemDown(id);
    }
}

}  // namespace

// The document and the store are kept by reference and must outlive the view. The rows model is
// made here, before there is a control, so IndexOf() can be called on a view that was not shown
// yet.
ItemView::ItemView(CQuilDoc& document, LinkTreeEx& store, const CItemImageList& icons, RowLayout layout,
                   QWidget* parent)
    : QWidget(parent), m_document(document), m_store(store), m_rows(new ItemRowsModel(store, icons, layout, this))
{
    AddCommands();
    connect(&document, &CQuilDoc::RefreshRequested, this, &ItemView::RefreshIfShown);
    // Queued, since a bookmark file that is being opened is not whole yet.
    connect(&store, &LinkTree::TreeReset, this, &ItemView::RefreshIfShown, Qt::QueuedConnection);
}

QModelIndex ItemView::IndexOf(ItemId id) const
{
    return m_rows->IndexOf(id);
}

void ItemView::AddCommands()
{
    // The move and properties commands have no EnabledWhen() here; their handlers answer an
    // unsuitable selection with a message instead.
    m_commands.Add(Command::MoveItemUp, [this] { MoveSelection(true); });
    m_commands.Add(Command::MoveItemDown, [this] { MoveSelection(false); });
    m_commands.Add(Command::NewLink, [this] { AddItem(ItemType::Link); });
    m_commands.Add(Command::NewFolder, [this] { AddItem(ItemType::Folder); });
    m_commands.Add(Command::ItemProperties, [this] { EditSelection(); });
    m_commands.Add(Command::AddStartupUrl, [this] { AddSelectionToStartup(); });

    // The check for an empty selection is needed besides EnabledWhen(): entries of the context
    // menu do not ask for that state, and SourceOf() may take the first id, as the one of the tree
    // does.
    const auto copy = [this] {
        const WaitCursor wait(m_document.GetServices().messages);
        if (const std::vector<ItemId> ids = GetSelection(); !ids.empty())
            m_store.Copy(ids, SourceOf(ids));
    };
    m_commands.Add(Command::Copy, copy).EnabledWhen([this] { return HasSelection(); });

    const auto paste = [this] {
        m_store.Paste(SelectedItemOrFolder());
        CommitChange();
    };
    // The answer changes with the clipboard, which is why AddControl() connects its dataChanged
    // signal to CommandStatesChanged.
    m_commands.Add(Command::Paste, paste).EnabledWhen([this] {
        return CQuilDoc::IsAcceptableData(m_document.GetServices().clipboard.GetData());
    });
}

void ItemView::AddControl(QAbstractItemView* control)
{
    // A missing layout marks the first control. Views with several controls pass here again, and a
    // second clipboard connection would send CommandStatesChanged twice for one change.
    if (!layout()) {
        new QStackedLayout(this);
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ItemView::CommandStatesChanged);
    }
    layout()->addWidget(control);
    if (!focusProxy())
        setFocusProxy(control);

    // The model has to be set before selectionModel() is used below, since setModel() gives the
    // control a new selection model.
    control->setModel(m_rows);
    control->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, mouse moves would arrive just while a button is held, and StatusText would
    // not follow the pointer.
    control->setMouseTracking(true);
    // Two filters, because focus and the context menu key go to the control itself, while mouse
    // events go to its viewport.
    control->installEventFilter(this);
    control->viewport()->installEventFilter(this);
    connect(control->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ItemView::CommandStatesChanged);
    connect(new ItemDropTarget(*this, *m_rows, control), &ItemDropTarget::Dropped, this, &ItemView::CommitChange);
}

// CreateControl() must leave GetControl() non-null, or the next show would create a control again.
// Refresh() runs at each show, as changes made while the view was hidden were skipped by
// RefreshIfShown().
void ItemView::showEvent(QShowEvent*)
{
    if (!GetControl())
        CreateControl();
    Refresh();
}

void ItemView::RefreshIfShown()
{
    if (!isVisible())
        return;
    Refresh();
    emit CommandStatesChanged();
}

// True swallows the event. FocusIn is reported and then passed on, so the control still handles
// its focus.
bool ItemView::eventFilter(QObject* watched, QEvent* event)
{
    const QAbstractItemView* control = GetControl();
    if (control && watched == control->viewport())
        return OnViewportEvent(*event);
    if (event->type() == QEvent::FocusIn)
        emit Activated();
    if (event->type() != QEvent::ContextMenu)
        return false;
    OnContextMenu(*static_cast<QContextMenuEvent*>(event));
    return true;
}

bool ItemView::OnViewportEvent(QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseMove: {
        // Off the rows the index is invalid and no item is found, which clears the status text.
        const QModelIndex row = GetControl()->indexAt(static_cast<QMouseEvent&>(event).pos());
        const LinkItem* item = m_store.Find(m_rows->IdAt(row));
        emit StatusText(item ? item->StoredURL().Shown() : QString());
        return false;
    }
    case QEvent::Leave:
        emit StatusText({});
        return false;
    // The second of two quick presses arrives as a double click, so both types count as a middle
    // click. Returning true keeps the press from the control, whose selection therefore stays as
    // it is.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto& press = static_cast<QMouseEvent&>(event);
        if (press.button() != Qt::MiddleButton)
            return false;
        OnMiddleClick(press.pos());
        return true;
    }
    case QEvent::ContextMenu:
        OnContextMenu(static_cast<QContextMenuEvent&>(event));
        return true;
    default:
        return false;
    }
}

// Needs an existing control. The entries go into a map of their own that forwards to m_commands,
// so `greyed` decides what is enabled and the states in m_commands are left alone.
void ItemView::TrackItemMenu(ItemType type, const QContextMenuEvent& event, std::span<const Command> greyed)
{
    const MenuTable menu = MenuFor(type);
    CommandMap entries;
    for (const MenuEntry& entry : menu) {
        const Command command = entry.command;
        const bool enabled = std::ranges::find(greyed, command) == greyed.end();
        entries.Add(command, [=, this] { m_commands.Execute(command); }).EnabledWhen([=] { return enabled; });
    }
    CommandRoute route(entries);
    connect(&route, &CommandRoute::Hovered, this, &ItemView::CommandHovered);

    const QAbstractItemView& control = *GetControl();
    // A menu opened from the keyboard has no useful pointer position, so it appears below the
    // current row.
    const QPoint belowRow = control.viewport()->mapToGlobal(control.visualRect(control.currentIndex()).bottomLeft());
    TrackContextMenu(route, menu, event.reason() == QContextMenuEvent::Mouse ? event.globalPos() : belowRow, this);
}

void ItemView::StartDrag(const std::vector<ItemId>& ids)
{
    auto data = std::make_unique<QMimeData>();
    // The test for empty comes first, as SourceOf() and front() need an item. If the store
    // supplies no data, no drag begins and the unique_ptr frees the object; otherwise QDrag takes
    // it over.
    if (ids.empty() || !m_store.FillDataSource(*data, ids, SourceOf(ids)))
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    const QIcon icon = IndexOf(ids.front()).data(Qt::DecorationRole).value<QIcon>();
    drag->setPixmap(icon.pixmap(kItemIconSize, devicePixelRatio()));
    // The pointer holds the top right corner of the icon, which leaves the drop position to its
    // right uncovered.
    drag->setHotSpot({kItemIconSize.width(), 0});
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void ItemView::CommitChange()
{
    m_document.UpdateAllViewsAndNotify();
    m_document.File().SetModified();
}

bool ItemView::OpenAndRecord(ItemId id, bool newTab)
{
    const bool hadRoom = m_document.OpenItem(m_store, id, newTab);
    if (hadRoom)
        m_store.RecordVisit(id);
    return hadRoom;
}

void ItemView::OpenSelectionInNewTabs()
{
    // Stops at the first item that finds no room. The visits recorded until then are still
    // committed below.
    for (const ItemId id : GetSelection()) {
        if (!OpenAndRecord(id, true))
            break;
    }
    CommitChange();
}

void ItemView::CutSelection()
{
    const std::vector<ItemId> ids = GetSelection();
    if (ids.empty())
        return;
    // The inner scope takes the wait cursor away before CommitChange() updates the views.
    bool cut = false;
    {
        const WaitCursor wait(m_document.GetServices().messages);
        cut = m_store.Cut(ids, SourceOf(ids));
    }
    if (cut)
        CommitChange();
}

void ItemView::ToggleLinkGroup()
{
    const ItemId folder = m_store.FolderOf(SelectedItemOrFolder());
    const ItemType type = m_store.GetType(folder);
    // Switches between the two types, so a second call restores the first. A folder of another
    // type, such as the root, keeps its type.
    if (type == ItemType::Folder || type == ItemType::LinkGroup)
        m_store.SetType(folder, type == ItemType::Folder ? ItemType::LinkGroup : ItemType::Folder);
    CommitChange();
}

bool ItemView::ConfirmDelete() const
{
    const Message question{Text(StringId::AskDelete), MessageIcon::Exclamation, MessageButtons::OkCancel, true};
    return m_document.GetServices().messages.Show(question) == Answer::Ok;
}

bool ItemView::DeleteItems(const std::vector<ItemId>& ids)
{
    // The search does the deleting: it calls DeleteItemChecked() until one call fails. If the
    // second of three ids is refused, the first is gone, the third is untouched and the result is
    // true. An empty vector gives false.
    return std::ranges::find_if_not(ids, [this](ItemId id) { return m_store.DeleteItemChecked(id); }) != ids.begin();
}

bool ItemView::IsOneLinkSelected() const
{
    const std::vector<ItemId> ids = GetSelection();
    return ids.size() == 1 && m_store.IsLinkOrProxy(ids.front());
}

void ItemView::MoveSelection(bool up)
{
    const std::vector<ItemId> ids = GetSelection();
    if (ids.empty())
        return m_document.GetServices().messages.Tell(StringId::SelectAnItem);
    MoveItems(m_store, ids, up);
    CommitChange();
    // Keeps the leading end of the block in view: its top item when moving up, its bottom item
    // when moving down.
    if (QAbstractItemView* control = GetControl())
        control->scrollTo(IndexOf(up ? ids.front() : ids.back()));
}

void ItemView::AddItem(ItemType kind)
{
    if (m_store.NewItem(GetCurrentFolder(), kind))
        CommitChange();
}

void ItemView::EditSelection()
{
    const std::vector<ItemId> ids = GetSelection();
    if (ids.size() != 1)
        return m_document.GetServices().messages.Tell(ids.empty() ? StringId::SelectAnItem : StringId::OnlyOneItem);
    m_store.EditProperties(ids.front());
    CommitChange();
}

void ItemView::AddSelectionToStartup()
{
    // Ids the store does not find are skipped. The store itself is unchanged, so the settings are
    // saved and CommitChange() is not called.
    for (const ItemId id : GetSelection())
        if (const LinkItem* item = m_store.Find(id))
            m_document.Settings().AddStartupURL(item->StoredURL());
    m_document.SaveSettings();
}

// With several items selected, the first one from the top counts.
ItemId ItemView::SelectedItemOrFolder() const
{
    const std::vector<ItemId> ids = GetSelection();
    return ids.empty() ? GetCurrentFolder() : ids.front();
}
