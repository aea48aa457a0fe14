/*
 * Renders SVG resources into images and wraps them as icons. RenderDrawing paints the tinted
 * drawing, lays the badge over it and then recolours the pixels for the hot or disabled look. The
 * icon engine calls it for each size and look it is asked for and keeps the results in
 * QPixmapCache.
 */
#include "kit/drawing.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>
#include <span>

namespace {

QByteArray ColorName(QRgb color)
{
    // Gives "#rrggbb" in lower case, so only colours spelt that way in an SVG are found and
    // tinted.
    return QColor(color).name().toLatin1();
}

QByteArray TintedSvg(const char* name, const Tint& tint)
{
    QFile file(QStringLiteral(":/art/%1.svg").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    for (const auto tone : {&Tint::light, &Tint::middle, &Tint::dark})
        svg.replace(ColorName(tint::kBlue.*tone), ColorName(tint.*tone));
    return svg;
}

void PaintSvg(QImage& image, const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    // A 16 by 12 view box in a 21 by 21 image becomes 21 by 15.75 and starts at y = 2.
    const QSizeF size = renderer.viewBoxF().size().scaled(image.size(), Qt::KeepAspectRatio);
    // Starting on a whole pixel keeps the lines sharp.
    const QPoint corner(int(image.width() - size.width()) / 2, int(image.height() - size.height()) / 2);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(corner, size));
}

template <typename Change>
QImage Recolored(const QImage& source, Change change)
{
    // This format keeps colours unmultiplied by alpha, so the change sees their true values. At
    // four bytes a pixel its rows have no padding, and one span covers the image.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.bits()), size_t(image.width()) * image.height()))
        pixel = change(pixel);
    return image;
}

QRgb Vivid(QRgb pixel)
{
    const int grey = qGray(pixel);
    // Moves each channel away from the grey and brightens it: (200, 100, 100) has grey 134 and
    // becomes (230, 106, 106).
    const auto boost = [grey](int channel) { return std::clamp(channel + (channel - grey) / 4 + 14, 0, 255); };
    return qRgba(boost(qRed(pixel)), boost(qGreen(pixel)), boost(qBlue(pixel)), qAlpha(pixel));
}

QRgb Faded(QRgb pixel)
{
    const int grey = qGray(pixel);
    // Halves the opacity too: alpha 255 becomes 127.
    return qRgba(grey, grey, grey, qAlpha(pixel) / 2);
}

ToolLook LookOf(QIcon::Mode mode)
{
    if (mode == QIcon::Active)
        return ToolLook::Hot;
    return mode == QIcon::Disabled ? ToolLook::Disabled : ToolLook::Normal;
}

class DrawingEngine : public QIconEngine {
public:
    explicit DrawingEngine(const Drawing& drawing) : m_drawing(drawing) {}

    QIconEngine* clone() const override { return new DrawingEngine(m_drawing); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Asks for device pixels: a 16 by 16 rectangle at ratio 2 gets a 32 by 32 pixmap, drawn
        // into the same rectangle.
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        if (size.isEmpty())
            return {};
        const ToolLook look = LookOf(mode);
        const QString key = QString::asprintf("art/%s/%s/%x/%dx%d/%d", m_drawing.name, m_drawing.badge,
                                              m_drawing.tint.middle, size.width(), size.height(), int(look));
        QPixmap result;
        // The cache may drop entries at any time; a missing one is simply rendered again.
        if (!QPixmapCache::find(key, &result)) {
            result = QPixmap::fromImage(RenderDrawing(m_drawing, size, look));
            QPixmapCache::insert(key, result);
        }
        return result;
    }

private:
    Drawing m_drawing;
};

}  // namespace

QImage RenderDrawing(const Drawing& drawing, QSize pixels, ToolLook look)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (drawing.name)
        PaintSvg(image, TintedSvg(drawing.name, drawing.tint));
    // Painted second to lie on top, and in blue whatever the drawing's tint.
    if (drawing.badge)
        PaintSvg(image, TintedSvg(drawing.badge, tint::kBlue));
    if (look == ToolLook::Normal)
        return image;
    return Recolored(image, look == ToolLook::Hot ? Vivid : Faded);
}

QIcon DrawingIcon(const Drawing& drawing)
{
    // The icon takes ownership of the engine.
    return QIcon(new DrawingEngine(drawing));
}

QImage WithoutColor(const QImage& bitmap, QColor mask)
{
    const QRgb masked = mask.rgba();
    // Compares the whole value, alpha included, so a shade one step off the mask stays. A match
    // becomes fully transparent.
    return Recolored(bitmap, [masked](QRgb pixel) { return pixel == masked ? QRgb(0) : pixel; });
}
