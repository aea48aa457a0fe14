/*
 * Runs a label as a link through the states of Press, with SetPress as the one place that sets
 * cursor and colour to match. A left press holds the link, any movement cancels it, and a release
 * visits it only while it is still held. The keyboard goes to Visit directly.
 */
#include "kit/hyper_link.h"

#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

constexpr QRgb kUnvisitedColor = qRgb(0, 0, 255);
constexpr QRgb kVisitedColor = qRgb(128, 0, 128);
constexpr QRgb kPressedColor = qRgb(255, 0, 0);

}  // namespace

CHyperLink::CHyperLink(const QString& url, const QString& text, QWidget* parent) : QLabel(parent), m_url(url)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    QFont underlined;
    underlined.setUnderline(true);
    setFont(underlined);
    SetPress(Press::None);
}

void CHyperLink::SetPress(Press press)
{
    m_press = press;
    setCursor(press == Press::Cancelled ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
    const QRgb idleColor = m_visited ? kVisitedColor : kUnvisitedColor;
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, press == Press::None ? idleColor : kPressedColor);
    setPalette(colors);
}

void CHyperLink::Visit()
{
    m_visited = true;
    // Comes before OpenLink, so the link already has its visited colour and is no longer held
    // while the subclass acts.
    SetPress(Press::None);
    OpenLink(m_url);
}

void CHyperLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressedAt = event->pos();
    SetPress(Press::Held);
}

void CHyperLink::mouseMoveEvent(QMouseEvent* event)
{
    // One pixel is enough, and moving back does not help: Cancelled lasts until the left button is
    // released.
    if (m_press == Press::Held && event->pos() != m_pressedAt)
        SetPress(Press::Cancelled);
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_press == Press::Held)
        Visit();
    else
        SetPress(Press::None);
}

void CHyperLink::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Visit();
    else
        QLabel::keyPressEvent(event);
}

void CHyperLink::paintEvent(QPaintEvent* event)
{
    // The text goes first, so that the focus frame lies on top.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    QStylePainter(this).drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}
