/*
 * Lays the program's colours, icons and menus over Qt's Fusion style. Each override picks out the
 * cases it changes and hands the others to QProxyStyle. The menu overrides belong together:
 * pixelMetric sets the room around the entries, sizeFromContents their size, drawPrimitive the
 * panel behind them and drawControl the entries themselves. The colours that standardPalette takes
 * from kColors reach the painting through the palette of the style option.
 */
#include "kit/flat_style.h"

#include "kit/artwork.h"
#include "kit/bars/bar_painting.h"
#include "kit/bars/menu_painting.h"

#include <QDialogButtonBox>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>

namespace {

// Room between the panel's edge and its entries, the same across and down.
constexpr int kMenuMargin = 4;

// The colours are written without alpha. QColor's constructor ignores those bits and makes them
// opaque; QColor::fromRgba would make them fully transparent.
struct RoleColors {
    QPalette::ColorRole role;
    QRgb normal;
    QRgb disabled;
};

// A role that is missing here is not set by standardPalette.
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

// The sign of a bar's button for what does not fit. Drawn, not read from a file: reading any picture file makes Qt load
// every picture format there is.
class ExtensionEngine : public QIconEngine {
public:
    explicit ExtensionEngine(Qt::Orientation orientation) : m_orientation(orientation) {}

    // QIcon clones the engine when a shared icon is changed, so the copy must carry the
    // orientation along.
    QIconEngine* clone() const override { return new ExtensionEngine(m_orientation); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Looked up at each painting instead of being stored. Every mode but Disabled uses the
        // active colour.
        const QColor color =
            QPalette().color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
        painter->save();
        if (m_orientation == Qt::Vertical) {
            // Turns the canvas a quarter clockwise about the centre of the middle pixel, so that
            // one chevron serves both orientations. With 15 pixels from 0 the middle pixel is 7
            // and the turn is about 7.5.
            painter->translate(rect.center() + QPointF(0.5, 0.5));
            painter->rotate(90);
            painter->translate(-(rect.center() + QPointF(0.5, 0.5)));
        }
        DrawChevron(*painter, rect, color);
        // The painter is the caller's and must get its transformation back.
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap's pixels are undefined until they are filled, and the chevron covers only
        // some of them.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }

private:
    Qt::Orientation m_orientation;
};

}  // namespace

FlatStyle::FlatStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

QPalette FlatStyle::standardPalette() const
{
    QPalette palette;
    // setColor without a group writes the colour to all groups, so the disabled one has to follow
    // it. In the other order the normal colour would overwrite it.
    for (const auto& [role, normal, disabled] : kColors) {
        palette.setColor(role, QColor(normal));
        palette.setColor(QPalette::Disabled, role, QColor(disabled));
    }
    return palette;
}

QIcon FlatStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    switch (icon) {
    case SP_MessageBoxInformation:
        return PictureIcon(Picture::Information);
    case SP_MessageBoxQuestion:
        return PictureIcon(Picture::Question);
    case SP_MessageBoxWarning:
        return PictureIcon(Picture::Warning);
    case SP_MessageBoxCritical:
        return PictureIcon(Picture::Error);
    case SP_ToolBarHorizontalExtensionButton:
        // The QIcon owns the engine and deletes it.
        return QIcon(new ExtensionEngine(Qt::Horizontal));
    case SP_ToolBarVerticalExtensionButton:
        return QIcon(new ExtensionEngine(Qt::Vertical));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_DialogButtonLayout:
        // A fixed layout, so that the order of a dialog's buttons does not depend on the desktop.
        return QDialogButtonBox::WinLayout;
    case SH_MenuBar_AltKeyNavigation:
    case SH_Menu_Scrollable:  // the columns of a long menu would run off the screen
        return true;
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_ComboBox_Popup:  // a list that drops down, not a menu over the box
    case SH_EtchDisabledText:
    case SH_ItemView_ActivateItemOnSingleClick:
        return false;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

int FlatStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const bool menuMargin = metric == PM_MenuHMargin || metric == PM_MenuVMargin;
    return menuMargin ? kMenuMargin : QProxyStyle::pixelMetric(metric, option, widget);
}

QSize FlatStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const
{
    // Null when the option is of another type. The check of `type` is needed as well, because the
    // entries of a menu bar come with the same option type.
    const auto* entry = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    return type == CT_MenuItem && entry ? MenuEntrySize(*entry, size)
                                        : QProxyStyle::sizeFromContents(type, option, size, widget);
}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (element == PE_PanelMenu) {
        // The frame is what the second fill leaves uncovered: a panel of 100 x 50 gets an inside
        // of 98 x 48 and a line one pixel wide around it.
        painter->fillRect(option->rect, option->palette.mid());
        painter->fillRect(option->rect.adjusted(1, 1, -1, -1), option->palette.base());
    } else {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    // The same two conditions as in sizeFromContents, so that an entry is drawn by the counterpart
    // of what measured it.
    if (const auto* entry = qstyleoption_cast<const QStyleOptionMenuItem*>(option); entry && element == CE_MenuItem)
        DrawMenuEntry(*painter, *entry);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}
