#include "kit/bars/menu_bar_style.h"

#include "kit/bars/bar_painting.h"
#include "kit/win_app_ex.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace {

constexpr QMargins kButtonPadding(7, 2, 7, 2);

}  // namespace

MenuBarStyle::MenuBarStyle(QWidget& bar) : m_bar(bar)
{
    setParent(&bar);
}

QSize MenuBarStyle::ButtonSize(const QString& text, const QFontMetrics& metrics)
{
    const QSize size =
        QSize(metrics.size(Qt::TextShowMnemonic, text).width(), metrics.height()).grownBy(kButtonPadding);
    return text == kChevronText ? QSize(kChevronWidth, size.height()) : size;
}

int MenuBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuBarPanelWidth:
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin:
        return 0;
    default:
        return FlatStyle::pixelMetric(metric, option, widget);
    }
}

QSize MenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    return type == CT_MenuBarItem && button ? ButtonSize(button->text, button->fontMetrics)
                                            : FlatStyle::sizeFromContents(type, option, size, widget);
}

void MenuBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget*) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuBarItem || !button)
        return;
    const ButtonState state{.enabled = button->state.testFlag(State_Enabled),
                            .hot = button->state.testFlag(State_Selected),
                            .pressed = button->state.testFlag(State_Sunken)};
    DrawButtonPlate(*painter, button->rect, button->palette, state);

    const bool grey = !state.enabled || !m_bar.isActiveWindow();
    const QColor color = button->palette.color(grey ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
    if (button->text == kChevronText) {
        DrawChevron(*painter, button->rect, color);
        return;
    }
    const bool underline = m_altHeld || m_bar.hasFocus() || CWinAppEx::IsKeyboardCues();
    const int mnemonics = underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    painter->setPen(color);
    painter->drawText(button->rect, int(Qt::AlignCenter) | mnemonics, button->text);
}

void MenuBarStyle::SetAltHeld(bool held)
{
    if (std::exchange(m_altHeld, held) != held)
        m_bar.update();
}
