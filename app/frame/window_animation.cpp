/*
 * Flies a rubber band from the notification area to the window's place and brings the window to
 * the front when it lands.
 */
#include "app/frame/window_animation.h"

#include "app/integration/instance_link.h"
#include "platform/taskbar.h"

#include <QPropertyAnimation>
#include <QRubberBand>
#include <QScreen>

namespace {

constexpr QSize kAssumedTraySize(150, 30);
constexpr int kMilliseconds = 200;

QRect GetTrayRect(const QScreen& screen)
{
    if (const auto tray = platform::NotificationAreaRect()) {
        // The area comes in device pixels and Qt places windows in logical ones: at a scale of
        // 1.5, 1800 becomes 1200.
        const qreal scale = screen.devicePixelRatio();
        return {QPoint(tray->left, tray->top) / scale,
                QSize(tray->right - tray->left, tray->bottom - tray->top) / scale};
    }
    QRect corner({}, kAssumedTraySize);
    corner.moveBottomRight(screen.availableGeometry().bottomRight());
    return corner;
}

}  // namespace

void AnimateFromTray(QWidget& window)
{
    if (!platform::IsWindowAnimationOn())
        return BringToFront(window);

    // Only the caption flies, as it does when the desktop restores a window.
    auto* caption = new QRubberBand(QRubberBand::Rectangle);
    // The window owns the caption, while the tool tip flag makes it a top-level window, placed in
    // screen coordinates and visible before its parent is.
    caption->setParent(&window, Qt::ToolTip);
    const QRect tray = GetTrayRect(*window.screen());
    auto* flight = new QPropertyAnimation(caption, "geometry", caption);
    flight->setDuration(kMilliseconds);
    flight->setStartValue(tray);
    flight->setEndValue(QRect(window.pos(), QSize(window.width(), tray.height())));
    QObject::connect(flight, &QAbstractAnimation::finished, &window, [caption, &window] {
        // Takes the animation along, as its child; deferred because the animation is still
        // emitting.
        caption->deleteLater();
        BringToFront(window);
    });
    flight->start();
    caption->show();
}
