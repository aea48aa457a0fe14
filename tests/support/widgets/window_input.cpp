/*
 * Maps points from a widget to its top-level window and sends QtTest events to that window's
 * QWindow, which leaves Qt to pick the receiver.
 */
#include "tests/support/widgets/window_input.h"

#include <QTest>
#include <QWidget>

namespace {

// Null until the top-level window has been created natively, so show the widget first.
QWindow* WindowOf(const QWidget& widget)
{
    return widget.window()->windowHandle();
}

QPoint InWindow(const QWidget& widget, QPoint point)
{
    return widget.mapTo(widget.window(), point);
}

}  // namespace

void ClickAt(const QWidget& widget, QPoint point, Qt::MouseButton button)
{
    QTest::mouseClick(WindowOf(widget), button, {}, InWindow(widget, point));
}

void DoubleClickAt(const QWidget& widget, QPoint point)
{
    QTest::mouseDClick(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, point));
}

void MoveMouseTo(const QWidget& widget, QPoint point)
{
    QTest::mouseMove(WindowOf(widget), InWindow(widget, point));
}

void DragThrough(const QWidget& widget, std::initializer_list<QPoint> points)
{
    QTest::mousePress(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, *points.begin()));
    // Starts at the first point again, so a move to the place of the press precedes the others.
    for (const QPoint point : points)
        MoveMouseTo(widget, point);
    QTest::mouseRelease(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, *std::prev(points.end())));
}

void TypeKey(const QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(WindowOf(widget), key, modifiers);
}
