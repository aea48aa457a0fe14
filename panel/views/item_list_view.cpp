/*
 * Shows the children of the document's current folder in a table or an icon list, both using the
 * table's selection model. Clicks, keys and commands read the selection as ids, then open, delete
 * or sort through the store and the document. When the row model fills itself anew, the selection
 * is kept as ids before the reset and made again afterwards. Nothing is built until CreateControl
 * runs, so the style, the selection and the column widths also have answers without a table.
 */
#include "panel/views/item_list_view.h"

#include "base/message_boxes.h"
#include "base/profile.h"
#include "panel/views/item_controls.h"
#include "panel/views/item_rows_model.h"
#include "store/document.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStackedLayout>

#include <algorithm>

namespace {

const QString kWidthSection = QStringLiteral("ListHeader");
constexpr int kDefaultWidths[kItemColumnCount] = {200, 256, 40, 40};
constexpr SortColumn kSortColumns[kItemColumnCount] = {SortColumn::Title, SortColumn::Comment, SortColumn::Rank,
                                                       SortColumn::Use};
// OpenAllSelected opens up to and including this number without a question; 31 is the first that
// asks.
constexpr int kMostLinksOpenedUnasked = 30;

constexpr std::pair<Command, ListStyle> kStyles[] = {
    {Command::ListSmallIcons, ListStyle::SmallIcons},
    {Command::ListLargeIcons, ListStyle::LargeIcons},
    {Command::ListCompact, ListStyle::Compact},
    {Command::ListDetails, ListStyle::Details},
};

constexpr Command kNeedSelection[] = {Command::Copy, Command::Cut, Command::ItemProperties, Command::DeleteItem,
                                      Command::OpenItemInNewTab};

QString WidthKey(int column)
{
    // The keys count from 1: column 0 is stored under "1" and column 3 under "4". Reading and
    // writing both come here, or saved widths would not be found.
    return QString::number(column + 1);
}

}  // namespace

CItemListView::CItemListView(CQuilDoc& document, const CItemImageList& icons, QWidget* parent)
    : ItemView(document, document.GetFavorites(), icons, RowLayout::Folder, parent)
{
    AddItemCommands();
    AddStyleCommands();
}

void CItemListView::AddItemCommands()
{
    const auto selected = [this] { return HasSelection(); };
    // The other views follow even when the first item was refused, but only a deletion is a change to save.
    const auto remove = [this] {
        // Taken before the question is put, so that the answer applies to what was selected when
        // the command was given.
        const std::vector<ItemId> ids = GetSelection();
        if (!ConfirmDelete())
            return;
        const bool deleted = DeleteItems(ids);
        Document().UpdateAllViewsAndNotify();
        if (deleted)
            Document().File().SetModified();
    };

    CommandMap& commands = OwnCommands();
    commands.Add(Command::OpenItem, [this] { OpenFirstSelected(); }).EnabledWhen([this] {
        return IsOneLinkSelected();
    });
    commands.Add(Command::OpenItemInNewTab, [this] { OpenAllSelected(); }).EnabledWhen(selected);
    commands.Add(Command::DeleteItem, remove).EnabledWhen(selected);
    commands.Add(Command::Cut, [this] { CutSelection(); }).EnabledWhen(selected);
    commands.AddState(Command::ItemProperties).EnabledWhen([this] { return GetSelection().size() == 1; });
    for (const Command command : {Command::MoveItemUp, Command::MoveItemDown})
        commands.AddState(command).EnabledWhen(selected);
    for (const Command command : {Command::NewLink, Command::NewFolder})
        commands.AddState(command).EnabledWhen([this] { return Document().GetCurrentFavorite() != kNoItem; });
}

void CItemListView::AddStyleCommands()
{
    for (const auto& [command, style] : kStyles) {
        // The init-captures give each lambda its own copy of the style, as it runs after the loop
        // has ended.
        m_styleCommands.Add(command, [this, style = style] { SetStyle(style); })
            .CheckedWhen([this, style = style] { return m_style == style; }, CommandState::Mark::Radio);
    }
    const auto lineUp = [this] {
        // Until a style has needed the icon list there is nothing to line up.
        if (m_iconList)
            m_iconList->doItemsLayout();
    };
    m_styleCommands.Add(Command::ListLineUp, lineUp).EnabledWhen([this] {
        return m_style == ListStyle::SmallIcons || m_style == ListStyle::LargeIcons;
    });
    m_styleCommands.Add(Command::ListAutoArrange, lineUp);
}

std::vector<ItemId> CItemListView::GetSelection() const
{
    if (!m_table)
        return {};
    // A selection made among icons may hold the title column alone, or a row twice.
    std::vector<int> rows;
    // The icon list shares this selection model, so the table's is right for every style. Ranges
    // of rows 2 to 4 and 3 to 5 give 2, 3, 4, 3, 4, 5, which the steps below reduce to 2, 3, 4, 5.
    for (const QItemSelectionRange& range : m_table->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    std::vector<ItemId> ids;
    // The row that leads up yields kNoItem and stays in the result, because Open takes that id as
    // the request to go up.
    for (const int row : rows)
        ids.push_back(Rows().IdAt(Rows().index(row, kTitleColumn)));
    return ids;
}

ItemId CItemListView::GetCurrentFolder() const
{
    return Document().GetCurrentFolder();
}

QAbstractItemView* CItemListView::GetControl() const
{
    if (m_style == ListStyle::Details)
        return m_table;
    // Null while a style with icons is set but ShowStyle has not yet made the list.
    return m_iconList;
}

void CItemListView::SetStyle(ListStyle style)
{
    m_style = style;
    // Before CreateControl the style is only remembered; ShowStyle applies it once the table is
    // there.
    if (m_table)
        ShowStyle();
    emit CommandStatesChanged();
}

void CItemListView::SaveColumnWidths() const
{
    Profile& profile = Document().GetServices().profile;
    for (int column = 0; column < kItemColumnCount; ++column) {
        // A list that was never shown has the widths that it would have been given.
        const int width = m_table ? m_table->columnWidth(column)
                                  : profile.GetInt(kWidthSection, WidthKey(column), kDefaultWidths[column]);
        profile.WriteInt(kWidthSection, WidthKey(column), width);
    }
}

template <typename Control>
Control* CItemListView::MakeControl()
{
    auto* control = new Control;
    control->setSelectionMode(QAbstractItemView::ExtendedSelection);
    control->setDragEnabled(true);
    AddControl(control);
    connect(control, &Control::DragRequested, this, [this] { StartDrag(GetSelection()); });
    connect(control, &Control::doubleClicked, this, &CItemListView::OnDoubleClick);
    return control;
}

void CItemListView::CreateControl()
{
    // The table is made whatever the style, since the icon list takes over its selection model in
    // ShowStyle.
    m_table = MakeControl<ItemTable>();
    QHeaderView* header = m_table->horizontalHeader();
    for (int column = 0; column < kItemColumnCount; ++column) {
        const Profile& profile = Document().GetServices().profile;
        header->resizeSection(column, profile.GetInt(kWidthSection, WidthKey(column), kDefaultWidths[column]));
    }
    header->setSectionsMovable(true);
    // A click on a header sorts; a table would also select the column.
    disconnect(header, SIGNAL(sectionPressed(int)), m_table, nullptr);
    disconnect(header, SIGNAL(sectionEntered(int)), m_table, nullptr);
    connect(header, &QHeaderView::sectionClicked, this, &CItemListView::OnColumnClick);

    // A reset clears the selection, so the ids must be read while the old rows still stand.
    // Refilled comes after the reset, when rows can be selected again.
    connect(&Rows(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_selectionBeforeRefill = GetSelection(); });
    connect(&Rows(), &ItemRowsModel::Refilled, this, &CItemListView::Reselect);
    ShowStyle();
}

void CItemListView::ShowStyle()
{
    if (m_style != ListStyle::Details && !m_iconList) {
        m_iconList = MakeControl<ItemIconList>();
        // Qt takes a selection model only if it works on the view's own model, so the icon list
        // must show these rows already. Sharing it carries the selection over a change of style.
        m_iconList->setSelectionModel(m_table->selectionModel());
    }
    if (m_style == ListStyle::LargeIcons)
        m_iconList->UseLargeIcons();
    else if (m_style != ListStyle::Details)
        m_iconList->UseSmallIcons(m_style == ListStyle::Compact ? QListView::TopToBottom : QListView::LeftToRight);

    // Focus given to this view goes on to the control shown, so the proxy has to change with the
    // style.
    setFocusProxy(GetControl());
    static_cast<QStackedLayout*>(layout())->setCurrentWidget(GetControl());
}

void CItemListView::Refresh()
{
    const ItemId folder = GetCurrentFolder();
    // Without a current folder the rows stay as they were. The root gets no row that leads up,
    // whatever the setting.
    if (folder)
        Rows().ShowFolder(folder, folder != kRootId && !Document().Settings().TestGeneral(General::NoUpRow));
}

void CItemListView::Reselect(bool otherFolder)
{
    const std::vector<ItemId> before = std::exchange(m_selectionBeforeRefill, {});
    // Another folder starts at its top with nothing selected; the ids kept from the old one are
    // dropped.
    if (otherFolder)
        return GetControl()->scrollToTop();

    // Ids that no longer have a row are passed over, so this is empty if all the selected items
    // have gone.
    const QItemSelection rows = Rows().SelectionOf(before);
    if (rows.isEmpty())
        return;
    // NoUpdate moves the current row alone; the next call then replaces the selection as a whole.
    m_table->selectionModel()->setCurrentIndex(rows.first().topLeft(), QItemSelectionModel::NoUpdate);
    m_table->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    GetControl()->scrollTo(rows.first().topLeft());
}

void CItemListView::OnMiddleClick(QPoint position)
{
    const ItemId id = Rows().IdAt(GetControl()->indexAt(position));
    if (!GetStore().IsLinkOrProxy(id))
        return;
    // Negated against OnDoubleClick, so the two clicks offer both choices: with the setting off, a
    // double click passes false and a middle click true.
    OpenAndRecord(id, !Document().Settings().TestGeneral(General::NewTabFromList));
    CommitChange();
}

void CItemListView::OnContextMenu(const QContextMenuEvent& event)
{
    // Several items get a folder's menu whatever their types; a single one gets the menu of its
    // type.
    const std::vector<ItemId> ids = GetSelection();
    if (ids.empty())
        TrackItemMenu(ItemType::Folder, event, kNeedSelection);
    else
        TrackItemMenu(ids.size() == 1 ? GetStore().GetType(ids.front()) : ItemType::Folder, event);
}

void CItemListView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OpenFirstSelected();
    } else if (event->key() == Qt::Key_Backspace) {
        // A folder without a parent leads to the root. Unlike GoUp, this leaves the mark of the
        // folder alone.
        const ItemId parent = GetStore().GetParent(GetCurrentFolder());
        Document().SetCurrentFavorite(parent ? parent : kRootId);
        Document().RefreshViews();
    } else {
        event->ignore();
    }
}

void CItemListView::OpenFirstSelected()
{
    // The ids come in the order of the rows, so the topmost selected row is the one opened.
    const std::vector<ItemId> ids = GetSelection();
    if (!ids.empty())
        Open(ids.front(), false);
}

void CItemListView::OpenAllSelected()
{
    // Selected folders with 20 and 10 children open at once, as 30 is still allowed; 20 and 11
    // bring up the question.
    int links = 0;
    for (const ItemId id : GetSelection())
        links += GetStore().GetChildCount(id);
    const Message question{Text(StringId::AskOpenManyLinks), MessageIcon::Exclamation, MessageButtons::YesNo, true};
    if (links <= kMostLinksOpenedUnasked || Document().GetServices().messages.Show(question) == Answer::Yes)
        OpenSelectionInNewTabs();
}

void CItemListView::OnDoubleClick(const QModelIndex& row)
{
    if (QGuiApplication::mouseButtons() & Qt::RightButton)
        return;
    Open(Rows().IdAt(row), Document().Settings().TestGeneral(General::NewTabFromList));
}

void CItemListView::Open(ItemId id, bool newTab)
{
    // The row that leads up has no item. For a container, newTab has no effect: it becomes the
    // current folder.
    if (id == kNoItem)
        return GoUp();
    if (GetStore().IsContainer(id)) {
        Document().SetCurrentFavorite(id);
        GetStore().RecordVisit(id);
    } else {
        OpenAndRecord(id, newTab);
    }
    CommitChange();
}

void CItemListView::GoUp()
{
    const ItemId folder = GetCurrentFolder();
    // Without its mark the folder is closed in a tree over the same store.
    GetStore().SetMark(folder, false);
    if (const ItemId parent = GetStore().GetParent(folder))
        Document().SetCurrentFavorite(parent);
    Document().RefreshViews();
}

void CItemListView::OnColumnClick(int column)
{
    // This sorts the store itself, not just the rows. Qt passes the logical column, so a column
    // that was moved still sorts by its own field.
    GetStore().SortChildren(GetCurrentFolder(), kSortColumns[column], Document().Settings().general);
    Document().UpdateAllViewsAndNotify();
}

CQuilListView::CQuilListView(CQuilDoc& document, const CItemImageList& icons, QWidget* parent)
    : CItemListView(document, icons, parent)
{
    OwnCommands().Add(Command::ToggleLinkGroup, [this] { ToggleLinkGroup(); });
}
