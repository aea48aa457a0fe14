/*
 * Draws a flat button from two sources of state: Qt's own down, enabled and focus flags, and
 * m_mouseOver, which event() keeps. SetMouseOver asks for a repaint, and paintEvent then lays down
 * background, frame and content in that order. The hover icon lives in QAbstractButton's icon()
 * and the idle one in m_normalIcon, so both change together through SetIcon.
 */
#include "kit/flat_button.h"

#include "kit/drawing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int kMargin = 3;
constexpr qreal kCornerRadius = 3;
constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

QIcon MaskedIcon(const QImage& bitmap, QColor mask)
{
    // A null bitmap becomes a null icon, which SetIcon replaces by the hover icon.
    return bitmap.isNull() ? QIcon() : QIcon(QPixmap::fromImage(WithoutColor(bitmap, mask)));
}

}  // namespace

CFlatButton::CFlatButton(QWidget* parent) : QAbstractButton(parent)
{
    setIconSize({16, 16});
    // A click does not take the focus, so the frame that marks the focus does not linger after the
    // mouse has left.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CFlatButton::SetIcon(const QIcon& hover, const QIcon& normal)
{
    m_normalIcon = normal.isNull() ? hover : normal;
    setIcon(hover);
}

bool CFlatButton::SetBitmaps(const QImage& hover, QColor hoverMask, const QImage& normal, QColor normalMask)
{
    if (hover.isNull()) {
        SetIcon({});
        return false;
    }
    // One box holds either image: 16 x 20 and 20 x 16 give 20 x 20. A missing normal bitmap counts
    // as 0 x 0.
    setIconSize(hover.size().expandedTo(normal.size()));
    SetIcon(MaskedIcon(hover, hoverMask), MaskedIcon(normal, normalMask));
    return true;
}

void CFlatButton::DrawBorder(bool enable)
{
    m_drawBorder = enable;
    update();
}

void CFlatButton::DrawTransparent()
{
    m_transparent = true;
    update();
}

QSize CFlatButton::sizeHint() const
{
    QSize content = icon().isNull() ? QSize(0, 0) : iconSize();
    if (!text().isEmpty()) {
        const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
        // Must agree with DrawContent. A 16 x 16 icon and a 40 x 14 caption give 62 x 16, and 68 x
        // 22 with the outer margins.
        content = {content.width() + caption.width() + 2 * kMargin, std::max(content.height(), caption.height())};
    }
    return content.grownBy({kMargin, kMargin, kMargin, kMargin});
}

bool CFlatButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Dragging onto the button with the left button held does not raise it.
        SetMouseOver(isEnabled() && !QApplication::mouseButtons().testFlag(Qt::LeftButton));
        break;
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::EnabledChange:
        // Enabling clears it too: a button enabled under a resting mouse stays flat until the
        // mouse enters again.
        SetMouseOver(false);
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void CFlatButton::SetMouseOver(bool over)
{
    m_mouseOver = over;
    update();
}

void CFlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_transparent)
        OnDrawBackground(painter, rect());
    // The frame also shows where the keyboard is.
    if (m_drawBorder && (isDown() || m_mouseOver || hasFocus()))
        OnDrawBorder(painter, rect());
    DrawContent(painter);
}

void CFlatButton::OnDrawBackground(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, palette().window());
}

void CFlatButton::OnDrawBorder(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(isDown() ? QPalette::Dark : QPalette::Mid));
    painter.setBrush(isDown() ? palette().color(QPalette::Button).darker(115) : palette().color(QPalette::Light));
    // Half a pixel inwards puts the one-pixel line on whole pixels: for a width of 22 it runs from
    // 0.5 to 21.5.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    painter.restore();
}

void CFlatButton::DrawContent(QPainter& painter)
{
    QRect area = isDown() ? rect().translated(1, 1) : rect();
    if (!icon().isNull()) {
        QRect image = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, iconSize(), area);
        if (!text().isEmpty()) {
            image.moveLeft(area.left() + kMargin);
            // The caption is centred in what remains to the right of the image.
            area.setLeft(image.left() + image.width() + kMargin);
        }
        if (isDown() || m_mouseOver)
            icon().paint(&painter, image, Qt::AlignCenter, QIcon::Active);
        else
            m_normalIcon.paint(&painter, image, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    style()->drawItemText(&painter, area, kCaptionFlags, palette(), isEnabled(), text(), QPalette::ButtonText);
}
