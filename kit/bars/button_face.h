// What a toolbar button shows, and how that is measured and drawn on the bar and in the chevron popup.
#pragma once

#include "kit/bars/bar_painting.h"
#include "kit/tool_bar_ex.h"

struct ButtonFace {
    enum class Layout { ImageOnly, LabelRight, LabelBelow };

    QIcon icon;
    QSize imageSize;
    QString label;  // shown literally
    Layout layout = Layout::ImageOnly;
    ButtonStyle style = ButtonStyle::Button;

    QSize Size(const QFontMetrics& metrics) const;
    // Whether a click at the point of a button with this rectangle asks for the menu.
    bool DropsDownAt(const QRect& rect, QPoint point) const;
    void Paint(QPainter& painter, const QRect& rect, const QPalette& palette, ButtonState state) const;
};
