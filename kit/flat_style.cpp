#include "kit/flat_style.h"

#include <QDialogButtonBox>

namespace {

struct RoleColors {
    QPalette::ColorRole role;
    QRgb normal;
    QRgb disabled;
};

constexpr RoleColors kColors[] = {
    {QPalette::Window, 0xF0F0F0, 0xF0F0F0},      {QPalette::WindowText, 0x1F2328, 0x9A9FA6},
    {QPalette::Base, 0xFFFFFF, 0xF3F3F3},        {QPalette::AlternateBase, 0xF6F8FA, 0xF3F3F3},
    {QPalette::Text, 0x1F2328, 0x9A9FA6},        {QPalette::PlaceholderText, 0x80868E, 0xB4B8BE},
    {QPalette::Button, 0xF0F0F0, 0xF0F0F0},      {QPalette::ButtonText, 0x1F2328, 0x9A9FA6},
    {QPalette::BrightText, 0xFFFFFF, 0xFFFFFF},  {QPalette::Light, 0xFFFFFF, 0xFFFFFF},
    {QPalette::Midlight, 0xE3E5E8, 0xE3E5E8},    {QPalette::Mid, 0xC2C6CC, 0xD9DBDE},
    {QPalette::Dark, 0x9A9FA6, 0xC2C6CC},        {QPalette::Shadow, 0x6B7078, 0x9A9FA6},
    {QPalette::Highlight, 0x2F74D0, 0xC2C6CC},   {QPalette::HighlightedText, 0xFFFFFF, 0xFFFFFF},
    {QPalette::Link, 0x1A5FBF, 0x9A9FA6},        {QPalette::LinkVisited, 0x7A3FB0, 0x9A9FA6},
    {QPalette::ToolTipBase, 0xFFFFFF, 0xFFFFFF}, {QPalette::ToolTipText, 0x1F2328, 0x1F2328},
};

}  // namespace

FlatStyle::FlatStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

QPalette FlatStyle::standardPalette() const
{
    QPalette palette;
    for (const auto& [role, normal, disabled] : kColors) {
        palette.setColor(role, QColor(normal));
        palette.setColor(QPalette::Disabled, role, QColor(disabled));
    }
    return palette;
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_DialogButtonLayout:
        return QDialogButtonBox::WinLayout;
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_ComboBox_Popup:  // a list that drops down, not a menu over the box
    case SH_EtchDisabledText:
    case SH_ItemView_ActivateItemOnSingleClick:
        return false;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
