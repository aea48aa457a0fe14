#include "browser/tabs/tab_style.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>

namespace {

// A damaged profile must not give a strip that fills the window.
constexpr int kMaxFontPixels = 200;
constexpr const char* kRegularStyle = "Regular";

int StretchFor(const QFont& font, int averageWidth)
{
    const qreal natural = std::max<qreal>(1, QFontMetricsF(font).averageCharWidth());
    return qRound(std::clamp<qreal>(qreal(QFont::Unstretched) * averageWidth / natural, QFont::UltraCondensed,
                                    QFont::UltraExpanded));
}

}  // namespace

QColor ToColor(ColorValue value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

ColorValue ToColorValue(const QColor& color)
{
    return ColorValue(color.red() | color.green() << 8 | color.blue() << 16);
}

QFont ToFont(const FontSetting& setting)
{
    QFont font = QApplication::font();
    if (const QString name = setting.name.Shown(); !name.isEmpty() && name != font.family())
        font.setFamilies(QStringList(name) + font.families());
    if (setting.weight > 0)
        font.setWeight(QFont::Weight(std::min<int>(setting.weight, QFont::Black)));
    font.setItalic(setting.italic);
    // The interface font is bolded from its regular face, as the system does for a font without a bold face: its own
    // bold face would be a second large font, loaded for the tabs alone.
    if (font.weight() >= QFont::Bold && font.family() == QApplication::font().family())
        font.setStyleName(kRegularStyle);

    const int height = std::clamp(setting.height, -kMaxFontPixels, kMaxFontPixels);
    if (height != 0)
        font.setPixelSize(std::abs(height));
    if (height > 0)
        font.setPixelSize(std::max(1, height * height / std::max(1, QFontMetrics(font).height())));
    if (setting.width > 0)
        font.setStretch(StretchFor(font, setting.width));
    return font;
}

FontSetting ToFontSetting(const QFont& font)
{
    const bool stretched = font.stretch() != QFont::AnyStretch && font.stretch() != QFont::Unstretched;
    return {.name = font.family(),
            .weight = font.weight(),
            .italic = font.italic(),
            .height = -(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize()),
            .width = stretched ? QFontMetrics(font).averageCharWidth() : 0};
}

SystemLook DesktopLook()
{
    return {ToFontSetting(QApplication::font()), ToColorValue(QApplication::palette().color(QPalette::Button))};
}
