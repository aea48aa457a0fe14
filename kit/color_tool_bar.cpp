/*
 * Cuts bitmap strips into icons and fills their masked pixels with the palette's button colour.
 * That colour ends up inside the pixmaps, so the strips are kept and a palette change composes
 * everything again from them.
 */
#include "kit/color_tool_bar.h"

#include "kit/drawing.h"
#include "kit/skin.h"

#include <QEvent>
#include <QPainter>

namespace {

QPixmap ReplaceBackgroundColor(const QImage& bitmap, QColor face)
{
    QPixmap composed(bitmap.size());
    composed.fill(face);
    QPainter(&composed).drawImage(0, 0, WithoutColor(bitmap, kSkinMaskColor));
    return composed;
}

}  // namespace

void CColorToolBar::LoadTrueColorImages(const QImage& normal, const QImage& hot, const QImage& disabled,
                                        QSize imageSize)
{
    m_strips = {{QIcon::Normal, normal}, {QIcon::Active, hot}, {QIcon::Disabled, disabled}};
    m_imageSize = imageSize;
    ComposeImages();
}

void CColorToolBar::changeEvent(QEvent* event)
{
    CToolBarEx::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_strips.isEmpty())
        ComposeImages();
}

void CColorToolBar::ComposeImages()
{
    // Captures copies, so the function does not depend on later changes to the members.
    const auto images = [strips = m_strips, size = m_imageSize, face = palette().color(QPalette::Button)](int index) {
        QIcon icon;
        for (const auto [mode, strip] : strips.asKeyValueRange()) {
            // With images 16 wide, index 3 is cut at x = 48. A null strip adds nothing, and QIcon
            // then derives that mode from the others.
            if (!strip.isNull())
                icon.addPixmap(ReplaceBackgroundColor(strip.copy({{index * size.width(), 0}, size}), face), mode);
        }
        return icon;
    };
    SetImageList(images, m_imageSize);
}
