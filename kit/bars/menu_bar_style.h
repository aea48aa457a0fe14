// The look of the menu bar: flat buttons on the rebar's background, grey while the window is not active, with the
// access keys underlined only while the keyboard is in use, unless the system wants them always.
#pragma once

#include "kit/flat_style.h"

// The text of the button that is drawn as a chevron.
inline constexpr QStringView kChevronText = u"»";

class MenuBarStyle : public FlatStyle {
public:
    // The style belongs to the bar.
    explicit MenuBarStyle(QWidget& bar);

    static QSize ButtonSize(const QString& text, const QFontMetrics& metrics);

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

    void SetAltHeld(bool held);

private:
    QWidget& m_bar;
    bool m_altHeld = false;
};
