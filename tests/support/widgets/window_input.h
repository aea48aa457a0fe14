// Mouse and key events that enter through the window, as the user's do, and so find their widget by themselves.
#pragma once

#include <QPoint>

class QWidget;

// Points are in the widget's coordinates and may lie outside it.
void ClickAt(const QWidget& widget, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void DoubleClickAt(const QWidget& widget, QPoint point);
void MoveMouseTo(const QWidget& widget, QPoint point);
// Presses at the first point, moves through the others and releases at the last.
void DragThrough(const QWidget& widget, std::initializer_list<QPoint> points);

// Goes to the open popup, or else to the focused widget of the widget's window.
void TypeKey(const QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
