// The program's widget style: light and flat, the same on every desktop.
#pragma once

#include <QProxyStyle>

// Overrides the questions Qt asks a style, about colours, icons, hints, measures and painting, and
// leaves the rest to the base style given in the constructor. Sizes and painting of menu entries
// come from separate methods and must be changed together, or entries no longer fit their room.
class FlatStyle : public QProxyStyle {
public:
    FlatStyle();

    QPalette standardPalette() const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
