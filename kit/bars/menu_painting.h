// The entries of popup menus, in the look of the bars that they drop down from.
#pragma once

#include <QSize>

class QPainter;
class QStyleOptionMenuItem;

// The text's size does not include the key hint, for which the menu adds a column.
QSize MenuEntrySize(const QStyleOptionMenuItem& entry, QSize text);
void DrawMenuEntry(QPainter& painter, const QStyleOptionMenuItem& entry);
