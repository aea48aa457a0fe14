#include "browser/engine/page_widget.h"

#include "browser/engine/html_control_site.h"
#include "browser/engine/html_view_ex.h"
#include "browser/engine/page_menu.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

// Sees every drop target of the program first, for as long as a drag that the page may have begun is not clean yet.
class PageWidget::DragWatch : public QObject {
public:
    explicit DragWatch(PageWidget& widget) : m_widget(widget) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool dragging = type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
        if (dragging && static_cast<QDropEvent*>(event)->source() == &m_widget)
            m_widget.CleanDrags();
        return false;
    }

private:
    PageWidget& m_widget;
};

PageWidget::PageWidget(CHtmlViewEx& view, QWebEnginePage& page) : QWebEngineView(&view), m_view(view)
{
    setPage(&page);
    connect(this, &QWebEngineView::renderProcessTerminated, this,
            [this] { ShowNotice("このページの表示中に問題が発生しました。"); });
    connect(this, &QWebEngineView::loadStarted, this, [this] { delete m_notice; });
}

PageWidget::~PageWidget() = default;

// Input goes to a child, which the engine replaces when the page moves to another site.
void PageWidget::childEvent(QChildEvent* event)
{
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    // The engine makes a drag as a child, and gives it its data only after this. What the drag carries must be clean
    // before any widget of the program sees it, which the drag's own event loop does first.
    if (event->added() && !event->child()->isWidgetType() && !m_dragWatch) {
        m_dragWatch = std::make_unique<DragWatch>(*this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                CleanDrags();
                m_dragWatch.reset();
            },
            Qt::QueuedConnection);
    }
    QWebEngineView::childEvent(event);
}

bool PageWidget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return !static_cast<QWidget*>(watched)->isWindow() && FilterMouseEvent(*static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
        if (m_rightClick != RightClick::Held)
            m_rightClick = RightClick::None;
        return false;
    default:
        return false;
    }
}

bool PageWidget::FilterMouseEvent(const QMouseEvent& event)
{
    const bool taken = m_view.OnPageMouseEvent(event);
    if (event.button() != Qt::RightButton)
        return taken;
    if (event.type() == QEvent::MouseButtonRelease) {
        m_rightClick = m_view.OnContextMenu(event.modifiers()) ? RightClick::Wanted : RightClick::Unwanted;
        ShowMenuIfDue();
    } else {
        m_rightClick = RightClick::Held;
        m_menuPosition.reset();
    }
    return taken;
}

void PageWidget::contextMenuEvent(QContextMenuEvent* event)
{
    m_menuPosition = event->globalPos();
    ShowMenuIfDue();
}

void PageWidget::ShowMenuIfDue()
{
    if (!m_menuPosition || m_rightClick == RightClick::Held)
        return;
    const QPoint position = *std::exchange(m_menuPosition, {});
    if (m_rightClick == RightClick::Unwanted)
        return;
    // After the page has seen the release.
    QTimer::singleShot(0, this, [this, position] {
        if (const QWebEngineContextMenuRequest* request = lastContextMenuRequest())
            MakePageMenu(m_view, *page(), *request)->popup(position);
    });
}

void PageWidget::CleanDrags()
{
    for (QDrag* drag : findChildren<QDrag*>(Qt::FindDirectChildrenOnly)) {
        if (drag->mimeData() && drag->mimeData() != m_cleanedDrag) {
            m_cleanedDrag = drag->mimeData();
            m_view.m_site->CleanDrag(*drag->mimeData());
        }
    }
}

void PageWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_view.LeavesDropToHost(*event->mimeData()))
        event->ignore();
    else
        QWebEngineView::dragEnterEvent(event);
}

void PageWidget::resizeEvent(QResizeEvent* event)
{
    if (m_notice)
        m_notice->setGeometry(rect());
    QWebEngineView::resizeEvent(event);
}

void PageWidget::ShowNotice(const QString& text)
{
    delete m_notice;
    m_notice = new QLabel("<h3>" + text + "</h3><p><a href='reload'>ページを読み込み直す</a> (F5)</p>", this);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setAutoFillBackground(true);
    m_notice->setGeometry(rect());
    connect(m_notice, &QLabel::linkActivated, &m_view, &CHtmlViewEx::Refresh);
    m_notice->show();
}
