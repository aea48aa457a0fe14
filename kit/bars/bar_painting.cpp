/*
 * Paints the small parts of bars and menus: plates, dividers, arrows, marks and grippers. Most
 * shapes are given as points around the middle of a rectangle and go through DrawStroke or
 * FillRounded, which save and restore the painter, so callers keep their pen, brush and hints.
 */
#include "kit/bars/bar_painting.h"

#include <QPainter>
#include <QPalette>

namespace {

constexpr qreal kCornerRadius = 4;

QColor Translucent(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// The points are relative to the middle of the rectangle.
void DrawStroke(QPainter& painter, const QRect& rect, QColor color, const QPolygonF& points)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // QRectF gives the exact middle, 8 for a width of 16 from 0, where QRect would round to 7 and
    // put the shape off centre.
    painter.drawPolyline(points.translated(QRectF(rect).center()));
    painter.restore();
}

void FillRounded(QPainter& painter, const QRectF& rect, qreal radius, QColor color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

}  // namespace

void DrawButtonPlate(QPainter& painter, const QRect& rect, const QPalette& palette, ButtonState state)
{
    // A checked button shows its plate even when disabled. The plate for hot or pressed is
    // translucent and comes second, so the highlight shows through; pressed wins over hot.
    if (state.checked)
        FillRounded(painter, rect, kCornerRadius, Translucent(palette.highlight().color(), 52));
    if (state.enabled && (state.hot || state.pressed))
        FillRounded(painter, rect, kCornerRadius, Translucent(palette.windowText().color(), state.pressed ? 42 : 22));
}

void DrawDivider(QPainter& painter, const QRect& rect, Qt::Orientation orientation, const QPalette& palette)
{
    const QRect line = orientation == Qt::Horizontal ? QRect(rect.left(), rect.center().y(), rect.width(), 1)
                                                     : QRect(rect.center().x(), rect.top(), 1, rect.height());
    painter.fillRect(line, Translucent(palette.windowText().color(), 32));
}

void DrawChevron(QPainter& painter, const QRect& rect, QColor color)
{
    // The two strokes run from -3.5 to -0.5 and from 0.5 to 3.5, so the pair is centred.
    for (const qreal x : {-3.5, 0.5})
        DrawStroke(painter, rect, color, QList<QPointF>{{x, -3}, {x + 3, 0}, {x, 3}});
}

void DrawDropDownArrow(QPainter& painter, const QRect& rect, QColor color)
{
    DrawStroke(painter, rect, color, QList<QPointF>{{-3, -1}, {0, 2}, {3, -1}});
}

void DrawSubmenuArrow(QPainter& painter, const QRect& rect, QColor color)
{
    DrawStroke(painter, rect, color, QList<QPointF>{{-1.5, -3.5}, {2, 0}, {-1.5, 3.5}});
}

void DrawCheckMark(QPainter& painter, const QRect& rect, QColor color)
{
    DrawStroke(painter, rect, color, QList<QPointF>{{-4.5, 0.5}, {-1.5, 3.5}, {5, -3.5}});
}

void DrawRadioMark(QPainter& painter, const QRect& rect, QColor color)
{
    // A radius of half the side makes the square a circle.
    FillRounded(painter, QRectF(-3, -3, 6, 6).translated(QRectF(rect).center()), 3, color);
}

void DrawGripper(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    // QRect::center rounds down, which suits dots drawn from their top left corner: in a height of
    // 24 it is 11, and the dots cover 5 to 18 with 5 pixels free at both ends.
    for (const int y : {-6, -2, 2, 6})
        FillRounded(painter, QRect(rect.center() + QPoint(0, y), QSize(2, 2)), 1, palette.dark().color());
}
