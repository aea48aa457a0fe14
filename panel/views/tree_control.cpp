/*
 * Shows the rows of a table as a tree and turns mouse and keyboard input into requests.
 * ContentRect() and ButtonBefore() give the geometry to TreeDelegate for painting and to PartAt()
 * for hit testing, so a change to them moves both together. Branches are not opened or closed
 * here: signals ask the receiver to do it. A press on a label waits in m_press until a release
 * makes it a click or enough movement makes it a drag.
 */
#include "panel/views/tree_control.h"

#include "panel/views/item_rows_model.h"
#include "store/link_tree.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kIndent = 16;
constexpr int kButtonSide = 9;
// Deep rows stop moving right where this little would be left for the label.
constexpr int kNarrowestLabel = 56;

// The part of a row that is not indentation.
QRect ContentRect(QRect row, int depth)
{
    // In a row 200 wide, (200 - 56) / 16 allows 9 levels, so depth 12 is drawn at 144 like depth
    // 9, with 56 left for the label. A very narrow row still gets one level, which keeps children
    // apart from the top level.
    const int deepest = std::max(1, (row.width() - kNarrowestLabel) / kIndent);
    return row.adjusted(std::min(depth, deepest) * kIndent, 0, 0, 0);
}

// The top level has no room for buttons.
QRect ButtonBefore(QRect content)
{
    return {content.left() - kIndent, content.top(), kIndent, content.height()};
}

// Joins the item to its parent in `cell`, and carries the lines of its ancestors on in the cells to the left.
void DrawLines(QPainter& painter, QRect cell, const QPalette& palette, const LinkTree& store, ItemId id)
{
    painter.setPen(palette.color(QPalette::Mid));
    const QPoint joint = cell.center();
    painter.drawLine(joint, {cell.right(), joint.y()});
    // The line runs on to the next sibling, or ends at the joint for the last one.
    painter.drawLine(joint.x(), cell.top(), joint.x(), store.GetNext(id) ? cell.bottom() : joint.y());
    // Each step goes one cell to the left and one parent up. At depth 3, in a row that starts at
    // 0, the joint is at 39, the parent's line at 23 and the next ancestor's at 7; then x is
    // negative and the walk ends. An ancestor without a next sibling leaves its cell empty.
    for (int x = joint.x() - kIndent; x > 0; x -= kIndent) {
        id = store.GetParent(id);
        if (store.GetNext(id))
            painter.drawLine(x, cell.top(), x, cell.bottom());
    }
}

void DrawButton(QPainter& painter, QRect cell, const QPalette& palette, bool expanded)
{
    // 9 / 2 gives 4, and an outline drawn 8 wide covers 9 pixels, so the box is centred on
    // `middle`. The arms of 2 make a sign 5 pixels long.
    constexpr int kHalf = kButtonSide / 2;
    constexpr int kArm = kHalf - 2;
    const QPoint middle = cell.center();
    painter.setPen(palette.color(QPalette::Dark));
    painter.setBrush(palette.base());
    painter.drawRect(middle.x() - kHalf, middle.y() - kHalf, 2 * kHalf, 2 * kHalf);
    painter.setPen(palette.color(QPalette::Text));
    painter.drawLine(middle - QPoint(kArm, 0), middle + QPoint(kArm, 0));
    if (!expanded)
        painter.drawLine(middle - QPoint(0, kArm), middle + QPoint(0, kArm));
}

class TreeDelegate : public ItemDelegate {
public:
    TreeDelegate(const ItemRowsModel& rows, TreeControl* control)
        : ItemDelegate(control), m_rows(rows), m_control(*control)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStyleOptionViewItem content = Indented(option, index);
        const ItemId id = m_rows.IdAt(index);
        const QRect button = ButtonBefore(content.rect);
        painter->save();
        // The lines go first, so that the filled box of the button covers their crossing. The
        // painter is restored before the label is painted, which would otherwise inherit the pen
        // and brush.
        DrawLines(*painter, button, option.palette, m_rows.Store(), id);
        if (m_rows.IsExpandable(id))
            DrawButton(*painter, button, option.palette, m_rows.IsExpanded(id));
        painter->restore();
        ItemDelegate::paint(painter, content, index);
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        // Tooltips are judged by the indented rectangle, the same one that is painted. The index
        // is tested first because Indented() asks for its depth.
        return index.isValid() && ItemDelegate::helpEvent(event, view, Indented(option, index), index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        ItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected)
            option->icon = index.data(ItemRowsModel::kOpenIconRole).value<QIcon>();
        // The id is tested by itself, since HotItem() is kNoItem while no label is under the
        // pointer and would equal the id of a row without an item.
        if (const ItemId id = m_rows.IdAt(index); id && id == m_control.HotItem()) {
            option->font.setUnderline(true);
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
        }
    }

private:
    QStyleOptionViewItem Indented(QStyleOptionViewItem option, const QModelIndex& index) const
    {
        option.rect = ContentRect(option.rect, m_rows.DepthAt(index));
        return option;
    }

    const ItemRowsModel& m_rows;
    const TreeControl& m_control;
};

}  // namespace

TreeControl::TreeControl(const ItemRowsModel& rows, QWidget* parent) : ItemTable(parent), m_rows(rows)
{
    setItemDelegate(new TreeDelegate(rows, this));
    setSelectionMode(SingleSelection);
    // Rows are as wide as the viewport and do not scroll sideways, so ContentRect() has to limit
    // the indentation.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    viewport()->setAttribute(Qt::WA_Hover);
}

QRect TreeControl::LabelRect(const QModelIndex& index) const
{
    QRect label = ContentRect(visualRect(index), m_rows.DepthAt(index));
    // Ends the label where its contents end; the rest of the row to the right counts as blank.
    label.setWidth(std::min(label.width(), sizeHintForIndex(index).width()));
    return label;
}

QRect TreeControl::ButtonRect(const QModelIndex& index) const
{
    return ButtonBefore(LabelRect(index));
}

TreeControl::Part TreeControl::PartAt(QPoint position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return Part::Nothing;
    if (LabelRect(index).contains(position))
        return Part::Label;
    // The whole indent cell takes the click, not just the small box drawn in it. Without children
    // to show, the same cell is blank.
    const bool onButton = m_rows.IsExpandable(m_rows.IdAt(index)) && ButtonRect(index).contains(position);
    return onButton ? Part::Button : Part::Blank;
}

void TreeControl::ShowBranch(const QModelIndex& index)
{
    // Rows that were just inserted have no position until the pending layout is done. The end of
    // the branch is scrolled to first and its top row last, so the top row wins when the branch is
    // taller than the viewport.
    executeDelayedItemsLayout();
    scrollTo(index.siblingAtRow(m_rows.EndOfBranch(index.row()) - 1));
    scrollTo(index);
}

void TreeControl::mousePressEvent(QMouseEvent* event)
{
    // Forgets an earlier press whatever the button. The base class is not called, so the table
    // does not select by itself: buttons and blank parts act at once, labels wait for the release.
    m_press = {};
    if (event->button() != Qt::LeftButton)
        return;
    const ItemId id = m_rows.IdAt(indexAt(event->pos()));
    switch (PartAt(event->pos())) {
    case Part::Button:
        emit ExpandRequested(id, !m_rows.IsExpanded(id));
        break;
    case Part::Label:
        m_press = {id, event->pos(), event->modifiers()};
        break;
    case Part::Blank:
        emit SelectRequested(id);
        break;
    case Part::Nothing:
        break;
    }
}

void TreeControl::mouseMoveEvent(QMouseEvent* event)
{
    const bool far = (event->pos() - m_press.position).manhattanLength() >= QApplication::startDragDistance();
    // The id is tested because an empty m_press has no meaningful position. Taking the press out
    // sends the signal once and keeps the later release from counting as a click.
    if (m_press.id && far && event->buttons() & Qt::LeftButton)
        emit LabelDragged(std::exchange(m_press, {}).id);
}

void TreeControl::mouseReleaseEvent(QMouseEvent* event)
{
    // The item and the modifier keys are those of the press, so a key let go before the button
    // still counts. Releasing another button drops the press without a click.
    if (const Press press = std::exchange(m_press, {}); press.id && event->button() == Qt::LeftButton)
        emit LabelClicked(press.id, press.keys);
}

// The first click has done all there is to do with a label, and may have moved another row under the pointer.
void TreeControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press, so quick clicks on a button would
    // otherwise toggle it just once.
    if (PartAt(event->pos()) == Part::Button)
        mousePressEvent(event);
}

void TreeControl::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex before = currentIndex();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // OnBranchKey() reads the current row, so there must be one. With Ctrl or Alt held, the keys
    // keep their usual meaning.
    if (plain && before.isValid() && OnBranchKey(event->key()))
        return;

    // In a table these keys move along the row by default; here they go to the first and last row.
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)
        setCurrentIndex(m_rows.index(event->key() == Qt::Key_Home ? 0 : m_rows.rowCount() - 1, 0));
    else
        ItemTable::keyPressEvent(event);
    if (currentIndex() != before)
        emit SelectRequested(m_rows.IdAt(currentIndex()));
}

bool TreeControl::OnBranchKey(int key)
{
    const QModelIndex current = currentIndex();
    const ItemId id = m_rows.IdAt(current);
    const bool expanded = m_rows.IsExpanded(id);
    // The order of the tests matters. Right opens a closed row, and on an open one moves to the
    // row below, its first child. Left closes an open row, and on a closed one moves to the
    // parent.
    if (key == Qt::Key_Plus || (key == Qt::Key_Right && !expanded))
        emit ExpandRequested(id, true);
    else if (key == Qt::Key_Minus || (key == Qt::Key_Left && expanded))
        emit ExpandRequested(id, false);
    else if (key == Qt::Key_Right)
        emit SelectRequested(m_rows.IdAt(current.siblingAtRow(current.row() + 1)));
    else if (key == Qt::Key_Left || key == Qt::Key_Backspace)
        emit SelectRequested(m_rows.IdAt(ParentRow(current)));
    else
        return false;
    return true;
}

bool TreeControl::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        TrackHotItem(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::Leave:
        TrackHotItem(std::nullopt);
        break;
    default:
        break;
    }
    // Tracking just looks on; the event goes on to the base class, which calls mouseMoveEvent()
    // and the other handlers.
    return ItemTable::viewportEvent(event);
}

void TreeControl::TrackHotItem(std::optional<QPoint> pointer)
{
    const bool onLabel = pointer && PartAt(*pointer) == Part::Label;
    const ItemId hot = onLabel ? m_rows.IdAt(indexAt(*pointer)) : kNoItem;
    // Moves within one label end here and cause no repainting.
    if (hot == m_hot)
        return;
    // Repaints the row that loses the underline and the one that gains it. m_hot is already
    // exchanged when the updates are requested, so painting sees the new item.
    for (const ItemId id : {std::exchange(m_hot, hot), hot})
        update(m_rows.IndexOf(id));
}

// A row at the top level counts as its own parent.
QModelIndex TreeControl::ParentRow(const QModelIndex& index) const
{
    // The nearest row above with a smaller depth is the parent. With depths 0, 1, 2, 2, the last
    // row passes over its sibling and stops at the row of depth 1.
    for (int row = index.row() - 1; row >= 0; --row) {
        if (const QModelIndex above = index.siblingAtRow(row); m_rows.DepthAt(above) < m_rows.DepthAt(index))
            return above;
    }
    return index;
}
