// The program's widget style: light and flat, the same on every desktop.
#pragma once

#include <QProxyStyle>

class FlatStyle : public QProxyStyle {
public:
    FlatStyle();

    QPalette standardPalette() const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};
