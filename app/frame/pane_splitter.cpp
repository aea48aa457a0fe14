/*
 * Keeps the wished size of the first pane apart from the sizes in force. Showing panes and
 * resizing only apply the wish again, cut to the room there is.
 */
#include "app/frame/pane_splitter.h"

namespace {

constexpr int kBarWidth = 7;
constexpr int kSmallestPane = 10;

}  // namespace

CPaneSplitterWnd::CPaneSplitterWnd(Qt::Orientation orientation, QWidget* first, QWidget* second, int firstSize)
    : QSplitter(orientation), m_firstSize(std::max(firstSize, kSmallestPane))
{
    setHandleWidth(kBarWidth);
    setChildrenCollapsible(false);
    for (QWidget* pane : {first, second}) {
        pane->setMinimumSize(kSmallestPane, kSmallestPane);
        addWidget(pane);
    }
    // Only dragging the bar emits this; setSizes does not, so a size cut short by a small window
    // never replaces the user's.
    connect(this, &QSplitter::splitterMoved, this, [this] { m_firstSize = sizes().first(); });
}

void CPaneSplitterWnd::ShowPanes(bool first, bool second)
{
    widget(0)->setVisible(first);
    widget(1)->setVisible(second);
    ApplyFirstSize();
}

void CPaneSplitterWnd::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    ApplyFirstSize();
}

void CPaneSplitterWnd::ApplyFirstSize()
{
    const int room = (orientation() == Qt::Horizontal ? width() : height()) - handleWidth();
    // At a width of 307 the room is 300, and a wish of 400 becomes 290 and 10.
    const int first = std::max(std::min(m_firstSize, room - kSmallestPane), kSmallestPane);
    setSizes({first, std::max(room - first, kSmallestPane)});
}
