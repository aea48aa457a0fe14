#include "kit/bars/menu_painting.h"

#include "kit/bars/bar_painting.h"

#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int kMarkWidth = 28;  // the column of check marks and icons
constexpr int kSubmenuWidth = 20;
constexpr int kHintGap = 20;
constexpr int kPadding = 3;
constexpr int kSeparatorHeight = 7;
constexpr QSize kIconSize(16, 16);

// An icon takes the place of the mark; a plate behind it then shows that the entry is checked.
void DrawMark(QPainter& painter, const QStyleOptionMenuItem& entry, QColor color)
{
    const QRect column(entry.rect.topLeft(), QSize(kMarkWidth, entry.rect.height()));
    const QRect cell = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kIconSize, column);
    if (!entry.icon.isNull()) {
        DrawButtonPlate(painter, cell.adjusted(-2, -2, 2, 2), entry.palette, {.checked = entry.checked});
        entry.icon.paint(&painter, cell, Qt::AlignCenter,
                         entry.state.testFlag(QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled);
    } else if (entry.checked && entry.checkType == QStyleOptionMenuItem::Exclusive) {
        DrawRadioMark(painter, cell, color);
    } else if (entry.checked) {
        DrawCheckMark(painter, cell, color);
    }
}

}  // namespace

QSize MenuEntrySize(const QStyleOptionMenuItem& entry, QSize text)
{
    if (entry.menuItemType == QStyleOptionMenuItem::Separator)
        return {kMarkWidth, kSeparatorHeight};
    return {kMarkWidth + text.width() + (entry.text.contains(u'\t') ? kHintGap : 0) + kSubmenuWidth,
            std::max(entry.fontMetrics.height(), kIconSize.height()) + 2 * kPadding};
}

void DrawMenuEntry(QPainter& painter, const QStyleOptionMenuItem& entry)
{
    if (entry.menuItemType == QStyleOptionMenuItem::Separator) {
        DrawDivider(painter, entry.rect, Qt::Horizontal, entry.palette);
        return;
    }
    const bool enabled = entry.state.testFlag(QStyle::State_Enabled);
    const QColor color = entry.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    DrawButtonPlate(painter, entry.rect, entry.palette, {.checked = entry.state.testFlag(QStyle::State_Selected)});
    DrawMark(painter, entry, color);
    if (entry.menuItemType == QStyleOptionMenuItem::SubMenu)
        DrawSubmenuArrow(painter, entry.rect.adjusted(entry.rect.width() - kSubmenuWidth, 0, 0, 0), color);

    const QRect text = entry.rect.adjusted(kMarkWidth, 0, -kSubmenuWidth, 0);
    constexpr int kFlags = int(Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip;
    painter.save();
    painter.setFont(entry.font);
    painter.setPen(color);
    painter.drawText(text, kFlags | Qt::TextShowMnemonic, entry.text.section(u'\t', 0, 0));
    if (enabled)
        painter.setPen(entry.palette.shadow().color());
    painter.drawText(text, kFlags | Qt::AlignRight, entry.text.section(u'\t', 1));
    painter.restore();
}
