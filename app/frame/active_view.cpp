#include "app/frame/active_view.h"

#include <QApplication>
#include <QWidget>

ActiveView::ActiveView()
{
    connect(qApp, &QApplication::focusChanged, this, &ActiveView::OnFocusChanged);
}

void ActiveView::Add(View view)
{
    // The views go only with their window, and the focus keeps changing while they do.
    connect(view.widget, &QObject::destroyed, this, [this] { qApp->disconnect(this); });
    m_views.push_back(std::move(view));
}

void ActiveView::Activate(QWidget* widget)
{
    SetActive(*ViewOf(widget));
    widget->setFocus();
}

void ActiveView::OnFocusChanged(QWidget*, QWidget* to)
{
    const View* view = ViewOf(to);
    if (!view)
        return;
    if (view->widget->isVisible())
        SetActive(*view);
    else if (Widget()->isVisible())  // A page that opens while the tabs are put away must not take the keys.
        Widget()->setFocus();
}

void ActiveView::SetActive(const View& view)
{
    m_active = &view - m_views.data();
    emit Changed();
}

const ActiveView::View* ActiveView::ViewOf(const QWidget* widget) const
{
    const auto found =
        std::ranges::find_if(m_views, [widget](const View& view) { return view.widget->isAncestorOf(widget); });
    return found == m_views.end() ? nullptr : &*found;
}
