#include "kit/accelerator_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWindow>

namespace {

QKeyCombination KeysOf(const QKeyEvent& event)
{
    const Qt::Key key = event.key() == Qt::Key_Backtab ? Qt::Key_Tab : Qt::Key(event.key());
    return QKeyCombination(event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier), key);
}

}  // namespace

AcceleratorFilter::AcceleratorFilter(QWidget& window, CommandRoute& route, Lookup lookup)
    : m_window(window), m_route(route), m_lookup(std::move(lookup))
{
    // Only a filter on the application comes before the focused widget, which changes and may be the engine's own.
    qApp->installEventFilter(this);
}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    // Keys that have queued up must not overtake the command of an earlier one, which may move the focus.
    if (watched == m_window.windowHandle())
        QCoreApplication::sendPostedEvents(&m_route, QEvent::MetaCall);
    const Command command = CommandFor(watched, *static_cast<QKeyEvent*>(event));
    if (command == Command::None)
        return false;
    // Accepting the override keeps shortcuts from the key, which then comes again as a press. The command is posted
    // because it may destroy the widget that the key is on its way to.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        m_route.Post(command);
    return true;
}

Command AcceleratorFilter::CommandFor(const QObject* receiver, const QKeyEvent& event) const
{
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget || widget->window() != &m_window || QApplication::activePopupWidget() ||
        qobject_cast<const QMenuBar*>(widget))
        return Command::None;
    return m_lookup(KeysOf(event));
}
