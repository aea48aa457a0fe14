// Moves the real pointer and presses real buttons and keys, for tests that run on a desktop of their own.
#pragma once

#include <QPoint>
#include <QStringList>

// Each step is a chain of xdotool commands, such as "keydown ctrl click 3 keyup ctrl". The program receives the events
// of one step before the next is played, also while a drag or a menu runs an event loop of its own.
void PlayInput(QStringList steps);

// The step that takes the pointer to a point on the screen.
QString MouseTo(QPoint position);

// With the left button.
void DragWithMouse(QPoint from, QPoint to);
