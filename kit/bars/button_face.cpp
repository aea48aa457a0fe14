#include "kit/bars/button_face.h"

#include <QPainter>
#include <QStyle>

namespace {

constexpr int kSidePadding = 4;
constexpr int kTopPadding = 3;
constexpr int kLabelGap = 4;
constexpr int kLabelTail = 2;
// A page's title can be longer than the screen is wide.
constexpr int kWidestLabel = 320;

int ArrowWidth(ButtonStyle style)
{
    return style == ButtonStyle::DropDown || style == ButtonStyle::WholeDropDown ? kArrowWidth : 0;
}

// The arrow of a button that drops down as a whole belongs to the content, so it takes the place of the padding.
QMargins Padding(ButtonStyle style)
{
    const int right = style == ButtonStyle::WholeDropDown ? kArrowWidth + 1 : kSidePadding + ArrowWidth(style);
    return {kSidePadding, kTopPadding, right, kTopPadding};
}

QRect ArrowRect(const QRect& rect, ButtonStyle style)
{
    return rect.adjusted(rect.width() - ArrowWidth(style), 0, 0, 0);
}

}  // namespace

QSize ButtonFace::Size(const QFontMetrics& metrics) const
{
    QSize content(imageSize.width(), std::max(imageSize.height(), metrics.height()));
    if (layout == Layout::ImageOnly)
        return content.grownBy(Padding(style));
    // One more, since the advance is rounded and eliding is not. Measuring loads the glyphs, so only a label that is
    // shown is measured.
    const int labelWidth = std::min(metrics.horizontalAdvance(label) + 1, kWidestLabel);
    if (layout == Layout::LabelRight)
        content.rwidth() += kLabelGap + labelWidth + kLabelTail;
    else if (layout == Layout::LabelBelow)
        content = {std::max(imageSize.width(), labelWidth), imageSize.height() + metrics.height()};
    return content.grownBy(Padding(style));
}

bool ButtonFace::DropsDownAt(const QRect& rect, QPoint point) const
{
    return style == ButtonStyle::WholeDropDown ||
           (style == ButtonStyle::DropDown && ArrowRect(rect, style).contains(point));
}

void ButtonFace::Paint(QPainter& painter, const QRect& rect, const QPalette& palette, ButtonState state) const
{
    const QColor color = palette.color(state.enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const bool hot = state.enabled && (state.hot || state.pressed);
    DrawButtonPlate(painter, rect, palette, state);
    if (const QRect arrow = ArrowRect(rect, style); !arrow.isEmpty()) {
        DrawDropDownArrow(painter, arrow, color);
        if (style == ButtonStyle::DropDown && hot)
            DrawDivider(painter, QRect(arrow.topLeft(), QSize(1, arrow.height())), Qt::Vertical, palette);
    }

    const QRect content = rect.marginsRemoved(Padding(style));
    const bool below = layout == Layout::LabelBelow;
    const Qt::Alignment alignment = below ? Qt::AlignTop | Qt::AlignHCenter : Qt::AlignLeft | Qt::AlignVCenter;
    icon.paint(&painter, QStyle::alignedRect(Qt::LeftToRight, alignment, imageSize, content), Qt::AlignCenter,
               hot             ? QIcon::Active
               : state.enabled ? QIcon::Normal
                               : QIcon::Disabled);
    if (layout == Layout::ImageOnly)
        return;
    const QRect text = below ? content.adjusted(0, imageSize.height(), 0, 0)
                             : content.adjusted(imageSize.width() + kLabelGap, 0, 0, 0);
    painter.setPen(color);
    painter.drawText(text, int(alignment) | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(label, Qt::ElideRight, text.width()));
}
