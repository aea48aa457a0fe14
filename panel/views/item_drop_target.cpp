/*
 * Filters the drag events of a control's viewport and turns them into calls on an ItemDrop.
 * Entering creates it, moving asks it for an action and places the mark, and dropping performs it.
 * Leaving, dropping and entering anew all clear this state through End(). Meanwhile a timer
 * scrolls when the last known pointer position is near an edge, since a resting pointer need not
 * send events.
 */
#include "panel/views/item_drop_target.h"

#include "panel/views/item_rows_model.h"
#include "panel/views/item_view.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace {

using namespace std::chrono_literals;

constexpr auto kScrollInterval = 80ms;
constexpr int kScrollMargin = 10;
constexpr int kInsertionMarkHeight = 2;
constexpr int kMarkFillAlpha = 60;

// A tinted frame around a row, which becomes a solid line when it is as low as the insertion mark.
class DropMark : public QWidget {
public:
    explicit DropMark(QWidget* parent) : QWidget(parent)
    {
        // Otherwise the mark could be found under the pointer in place of the viewport, and the
        // drag would seem to leave.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor color = palette().color(QPalette::Active, QPalette::Highlight);
        QPainter painter(this);
        painter.setPen(color.darker());  // stands out beside a selected row, too
        color.setAlpha(kMarkFillAlpha);
        painter.setBrush(color);
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both
        // are reduced to keep it inside. At a height of 2 its upper and lower lines fill the mark.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// In a length of 200, positions below 10 step back, those from 190 step forward, and the rest do
// nothing.
void StepAtEdge(QScrollBar& bar, int position, int length)
{
    if (position < kScrollMargin)
        bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (position >= length - kScrollMargin)
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

}  // namespace

// The control owns this object, and its viewport owns the mark.
ItemDropTarget::ItemDropTarget(const ItemView& view, const ItemRowsModel& rows, QAbstractItemView* control)
    : QObject(control), m_view(view), m_rows(rows), m_control(*control), m_mark(new DropMark(control->viewport()))
{
    m_scrollTimer.setInterval(kScrollInterval);
    connect(&m_scrollTimer, &QTimer::timeout, this, &ItemDropTarget::ScrollAtEdge);
    control->viewport()->setAcceptDrops(true);
    control->viewport()->installEventFilter(this);
}

// Returning true keeps the four drag events from the control's own handling; everything else
// passes through.
bool ItemDropTarget::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
        OnEnter(*static_cast<QDragMoveEvent*>(event));
        return true;
    case QEvent::DragMove:
        OnOver(*static_cast<QDragMoveEvent*>(event));
        return true;
    case QEvent::Drop:
        OnDrop(*static_cast<QDropEvent*>(event));
        return true;
    case QEvent::DragLeave:
        End();
        return true;
    default:
        return false;
    }
}

void ItemDropTarget::OnEnter(QDragMoveEvent& event)
{
    End();
    // Qt sends moves and the drop only to a widget that has accepted the enter event.
    event.setAccepted(ItemDrop::IsOffered(*event.mimeData()));
    if (!event.isAccepted())
        return;
    m_drop.emplace(m_view.GetStore(), *event.mimeData());
    m_position = event.position().toPoint();
    m_scrollTimer.start();
}

void ItemDropTarget::OnOver(QDragMoveEvent& event)
{
    m_position = event.position().toPoint();
    const Qt::DropAction action = ActionFor(event);
    event.setDropAction(action);
    event.setAccepted(action != Qt::IgnoreAction);
    if (event.isAccepted())
        ShowMark(m_position);
    else
        m_mark->hide();
}

void ItemDropTarget::OnDrop(QDropEvent& event)
{
    // The action and the spot are worked out while m_drop is still set. End() then removes timer
    // and mark before the tree changes, and the copy of the drop is what performs it.
    const Qt::DropAction action = ActionFor(event);
    const DropSpot spot = SpotAt(event.position().toPoint());
    std::optional<ItemDrop> drop = m_drop;
    End();

    const bool done = drop && drop->Perform(*event.mimeData(), spot, action);
    // Qt falls back to the default action if the source does not offer this one, so the value read
    // back may differ.
    event.setDropAction(action);
    // A source that does not offer copying must not be told of a move: it would delete what it has dragged.
    event.setAccepted(done && event.dropAction() == action);
    if (done)
        emit Dropped();
}

void ItemDropTarget::End()
{
    m_drop.reset();
    m_scrollTimer.stop();
    m_mark->hide();
}

DropSpot ItemDropTarget::SpotAt(QPoint position) const
{
    const QModelIndex index = m_control.indexAt(position);
    // A folder's list has free space around its items, and a drop there goes into the folder
    // itself.
    if (m_rows.Layout() == RowLayout::Folder)
        return ListDropSpot(m_view.GetStore(), index.isValid() ? m_rows.IdAt(index) : m_view.GetCurrentFolder());
    const QRect row = m_control.visualRect(index);
    // The offset is counted from the top of the row: a pointer at 57 over a row from 40, 20 high,
    // gives 17, which is After for a folder.
    return TreeDropSpot(m_view.GetStore(), m_rows.IdAt(index), position.y() - row.top(), row.height());
}

Qt::DropAction ItemDropTarget::ActionFor(const QDropEvent& event) const
{
    if (!m_drop)
        return Qt::IgnoreAction;
    return m_drop->ActionAt(SpotAt(event.position().toPoint()), event.modifiers() & Qt::ControlModifier);
}

void ItemDropTarget::ShowMark(QPoint position)
{
    const QModelIndex index = m_control.indexAt(position);
    QRect mark = m_control.visualRect(index);
    const DropZone zone = SpotAt(position).zone;
    // visualRect() covers a single cell, but the mark is to span the whole row.
    if (qobject_cast<QTableView*>(&m_control))
        mark = QRect(0, mark.top(), m_control.viewport()->width(), mark.height());
    if (m_rows.Layout() == RowLayout::Tree && zone != DropZone::Into) {
        // QRect::bottom() is the last pixel inside, hence the + 1. For a row from 40, 20 high,
        // After gives an edge of 60 and a mark on pixels 59 and 60, across the boundary.
        const int edge = zone == DropZone::Before ? mark.top() : mark.bottom() + 1;
        mark = QRect(mark.left(), edge - kInsertionMarkHeight / 2, mark.width(), kInsertionMarkHeight);
    }
    m_mark->setGeometry(mark);
    // Over free space there is no row to frame, so no mark appears even where a drop is accepted.
    m_mark->setVisible(index.isValid());
}

// The mark scrolls with the rows, away from the pointer, so it goes until the pointer next moves.
void ItemDropTarget::ScrollAtEdge()
{
    // Scrolling a viewport moves its child widgets too, so a changed position shows that a step
    // really scrolled.
    const QPoint before = m_mark->pos();
    StepAtEdge(*m_control.verticalScrollBar(), m_position.y(), m_control.viewport()->height());
    StepAtEdge(*m_control.horizontalScrollBar(), m_position.x(), m_control.viewport()->width());
    if (m_mark->pos() != before)
        m_mark->hide();
}
