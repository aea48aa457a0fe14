// The few shapes that give the menus, the toolbars and the rebar one look.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QPalette;

inline constexpr int kChevronWidth = 16;
inline constexpr int kArrowWidth = 13;

struct ButtonState {
    bool enabled = true;
    bool checked = false;
    bool hot = false;
    bool pressed = false;
};

// The plate behind a button that is hot, pressed or checked. It is translucent, to suit any background.
void DrawButtonPlate(QPainter& painter, const QRect& rect, const QPalette& palette, ButtonState state);
// A line one pixel thick along the middle of the rectangle.
void DrawDivider(QPainter& painter, const QRect& rect, Qt::Orientation orientation, const QPalette& palette);

// These are drawn in the middle of the rectangle.
void DrawChevron(QPainter& painter, const QRect& rect, QColor color);
void DrawDropDownArrow(QPainter& painter, const QRect& rect, QColor color);
void DrawSubmenuArrow(QPainter& painter, const QRect& rect, QColor color);
void DrawCheckMark(QPainter& painter, const QRect& rect, QColor color);
void DrawRadioMark(QPainter& painter, const QRect& rect, QColor color);
void DrawGripper(QPainter& painter, const QRect& rect, const QPalette& palette);
