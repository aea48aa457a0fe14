/*
 * Starts drags of tabs and handles what is dropped on the strip, all from one event filter. A
 * press notes the tab, and a move that goes far enough calls Drag, which blocks until the drop is
 * over; a drop of the strip's own tab therefore reaches OnDrop while m_held is still set.
 * OnDragOver settles the target tab and the drop action, at each move and once more for the drop
 * itself.
 */
#include "browser/tabs/tab_drag.h"

#include "browser/tabs/browser_tab_ctrl.h"
#include "store/document.h"
#include "store/item_transfer.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

namespace {

constexpr int kPictureOffset = 12;

}  // namespace

bool AcceptLinkDrag(QDropEvent& event)
{
    // Accepting an event does not choose an action, so the copy is set explicitly instead of
    // leaving what the source proposed.
    event.setDropAction(Qt::CopyAction);
    event.setAccepted(HasItemRecords(*event.mimeData()) || HasOutsideLinks(*event.mimeData()));
    return event.isAccepted();
}

void OpenOutsideLinks(const QMimeData& data, TabOpener& opener)
{
    for (const OutsideLink& link : GetOutsideLinks(data)) {
        if (opener.OpenInNewTab(link.url.ForAddress()) == kTabLimitReached)
            return;
    }
}

TabDrag::TabDrag(CBrowserTabCtrl& tabs) : QObject(&tabs), m_tabs(tabs), m_strip(tabs.Strip())
{
    m_strip.setAcceptDrops(true);
    m_strip.installEventFilter(this);
}

bool TabDrag::eventFilter(QObject*, QEvent* event)
{
    // Press, release and move answer false, because the strip still needs them for its own
    // handling of the mouse.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressPosition = static_cast<QMouseEvent*>(event)->position().toPoint();
        m_held = m_tabs.GetHtmlView(m_strip.HitTest(m_pressPosition));
        return false;
    case QEvent::MouseButtonRelease:
        m_held = nullptr;
        return false;
    case QEvent::MouseMove:
        OnMouseMove(*static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::DragEnter:
        return AcceptLinkDrag(*static_cast<QDropEvent*>(event));
    case QEvent::DragMove:
        m_strip.SetDropTarget(OnDragOver(*static_cast<QDropEvent*>(event)));
        return true;
    case QEvent::DragLeave:
        m_strip.SetDropTarget(-1);
        return true;
    case QEvent::Drop: {
        auto& drop = *static_cast<QDropEvent*>(event);
        // Cleared before the target is worked out, so the mark also goes when the drop is refused.
        m_strip.SetDropTarget(-1);
        if (const int target = OnDragOver(drop); target >= 0)
            OnDrop(*drop.mimeData(), target);
        return true;
    }
    default:
        return false;
    }
}

void TabDrag::OnMouseMove(const QMouseEvent& event)
{
    // The Manhattan length adds both directions: 6 across and 4 down make 10. The test of the
    // buttons below is exact, so a second held button prevents a drag.
    const int distance = (event.position().toPoint() - m_pressPosition).manhattanLength();
    const int index = m_tabs.IndexOf(m_held);
    if (index >= 0 && event.buttons() == Qt::LeftButton && distance >= QApplication::startDragDistance())
        Drag(index);
}

void TabDrag::Drag(int index)
{
    auto* const data = new QMimeData;
    SetItemRecords(*data, {{.item = LinkOfTab(m_held->GetPage(), m_held->GetTabSettings())}});
    data->setData(kTabFormat, QByteArray::number(index) + '\0');

    auto* const drag = new QDrag(&m_strip);
    drag->setMimeData(data);
    // Below and beside the pointer, so that the picture does not hide where the drop would land.
    drag->setPixmap(m_strip.grab(m_strip.GetItemRect(index)));
    drag->setHotSpot({-kPictureOffset, -kPictureOffset});
    const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    // The release that ends a drag does not arrive as a mouse release, so the tab is let go here.
    m_held = nullptr;
    // The strip itself answers with a copy or with nothing, so a move means that another target
    // took the link.
    if (result == Qt::MoveAction)
        m_tabs.GetDocument().UpdateAllViewsAndNotify();
}

// Answers the tab that would take the drop, or -1.
int TabDrag::OnDragOver(QDropEvent& event) const
{
    const int target = AcceptLinkDrag(event) ? m_strip.HitTest(event.position().toPoint()) : -1;
    // Merely ignored, the event would pass on to the tab host.
    if (target < 0)
        event.setDropAction(Qt::IgnoreAction);
    return target;
}

void TabDrag::OnDrop(const QMimeData& data, int target)
{
    // A tab of another instance counts as the link that it also is.
    if (m_held && data.hasFormat(kTabFormat)) {
        // Dragging tab 1 onto tab 4 calls SwapViews(4, 1) and then activates 4, the dragged tab's
        // new place.
        m_tabs.SwapViews(target, m_tabs.IndexOf(m_held));
        m_tabs.ActivateTab(target);
        return;
    }
    if (!HasItemRecords(data)) {
        OpenOutsideLinks(data, m_tabs.GetTabHost());
        return;
    }
    // Held as a pointer, because tabs opened in the loop may shift the indices.
    CQuilHtmlView* const view = m_tabs.GetHtmlView(target);
    for (const ItemRecord& record : GetItemRecords(data)) {
        if (record.item.GetType() != ItemType::Link)
            continue;
        // A link at depth 0 opens in the target tab and ends the drop. Links at depth 1, directly
        // inside a dropped folder, get new tabs, and deeper ones are passed over.
        if (record.depth == 0) {
            view->Open(record.item.GetURL());
            return;
        }
        if (record.depth == 1 && m_tabs.GetTabHost().OpenInNewTab(record.item.GetURL()) == kTabLimitReached)
            return;
    }
}
