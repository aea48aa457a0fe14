/*
 * Carries a window's rectangle from the profile to the screen and back. The constructor reads it,
 * pulls it onto a present screen and applies it; the event filter then corrects the size once the
 * frame is known and follows later moves and resizes. m_normalRect holds the last settled
 * rectangle of the window while neither maximised nor minimised, and Save writes that one.
 */
#include "app/frame/window_placement.h"

#include "base/profile.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("WindowPosition");
constexpr QSize kDefaultSize{700, 550};
constexpr std::chrono::milliseconds kSettleTime{150};

// The right and bottom entries are position plus size, unlike QRect::right(): left 100 and right
// 800 make a width of 700. An empty or inverted rectangle gets the default size.
QRect ReadRect(const Profile& profile)
{
    // Narrowed, so that whatever the profile holds cannot overflow a size.
    const auto edge = [&](const QString& key, int fallback) {
        return std::clamp(profile.GetInt(kSection, key, fallback), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    };
    const QPoint corner(edge("left", 0), edge("top", 0));
    const QSize size(edge("right", kDefaultSize.width()) - corner.x(),
                     edge("bottom", corner.y() + kDefaultSize.height()) - corner.y());
    return {corner, size.isEmpty() ? kDefaultSize : size};
}

// The screen that the window was on may be gone, or smaller by now.
QRect OnScreen(const QRect& rect)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    QList<QRect> screens{primary->availableGeometry()};
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            screens << screen->availableGeometry();
    }
    return PlaceOnScreens(rect, screens, primary->virtualSize());
}

}  // namespace

QRect PlaceOnScreens(QRect rect, const QList<QRect>& screens, QSize desktop)
{
    // Enough of the title bar to take hold of it.
    constexpr QSize kGrip{120, 32};
    rect.setSize(rect.size().boundedTo(desktop));
    // The places where the corner may lie with the grip still on the screen. For 1920 by 1040 at
    // the origin, x runs from 0 to 1800 and y from 0 to 1008; a screen smaller than the grip
    // leaves just its own corner.
    const auto reach = [&](const QRect& screen) {
        return QRect(screen.topLeft(), (screen.size() - kGrip + QSize(1, 1)).expandedTo({1, 1}));
    };
    const auto holdsCorner = [&](const QRect& screen) { return reach(screen).contains(rect.topLeft()); };
    if (screens.isEmpty() || std::ranges::any_of(screens, holdsCorner))
        return rect;

    const auto shown = [&](const QRect& screen) {
        const QRect common = screen.intersected(rect);
        // Widened first, as the product of two large sides can exceed an int.
        return qint64(common.width()) * common.height();
    };
    const auto most = std::ranges::max_element(screens, std::less(), shown);
    if (shown(*most) == 0) {
        rect.moveTopLeft(screens.front().topLeft());
        return rect;
    }
    // Moved no further than needed onto the screen that shows most of it.
    const QRect corners = reach(*most);
    // On that same screen, a window at (1900, 500) moves to (1800, 500).
    rect.moveTopLeft(
        {std::clamp(rect.x(), corners.left(), corners.right()), std::clamp(rect.y(), corners.top(), corners.bottom())});
    return rect;
}

WindowPlacement::WindowPlacement(QWidget& window, Profile& profile)
    : m_window(window), m_profile(profile), m_normalRect(OnScreen(ReadRect(profile)))
{
    // Until the frame is known, the inner size stands for the whole.
    window.move(m_normalRect.topLeft());
    window.resize(m_normalRect.size());

    m_settled.setSingleShot(true);
    m_settled.setInterval(kSettleTime);
    connect(&m_settled, &QTimer::timeout, this, &WindowPlacement::NoteNormalRect);
    window.installEventFilter(this);
}

void WindowPlacement::ShowWindow()
{
    if (m_profile.GetInt(kSection, "Zoom", 0) == 1)
        m_window.showMaximized();
    else
        m_window.show();
}

void WindowPlacement::Save()
{
    // The timer may still be running, so the latest rectangle is taken now. For a maximised window
    // this changes nothing, and the size to return to is what gets saved.
    NoteNormalRect();
    m_profile.WriteInt(kSection, "Zoom", m_window.isMaximized());
    m_profile.WriteInt(kSection, "top", m_normalRect.y());
    m_profile.WriteInt(kSection, "left", m_normalRect.x());
    m_profile.WriteInt(kSection, "right", m_normalRect.x() + m_normalRect.width());
    m_profile.WriteInt(kSection, "bottom", m_normalRect.y() + m_normalRect.height());
}

bool WindowPlacement::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show)
        FitFrame();
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        FitFrame();
        // Each event starts the wait anew, so a rectangle is noted only after 150 ms of rest, when
        // the window state has caught up too.
        m_settled.start();
    }
    return false;
}

void WindowPlacement::FitFrame()
{
    if (m_fitted || !m_window.isVisible() || m_window.windowState() != Qt::WindowNoState)
        return;
    const QSize frame = m_window.frameGeometry().size() - m_window.size();
    // No frame yet; a later event tries again.
    if (frame.isNull())
        return;
    // Set before the calls below, whose own events come back here through the filter.
    m_fitted = true;
    // resize() counts the inside only and move() the frame: 700 by 550 with a frame of 16 by 39
    // needs an inside of 684 by 511.
    m_window.resize(m_normalRect.size() - frame);
    m_window.move(m_normalRect.topLeft());
}

void WindowPlacement::NoteNormalRect()
{
    FitFrame();
    if (m_window.isVisible() && m_window.windowState() == Qt::WindowNoState)
        m_normalRect = m_window.frameGeometry();
}
