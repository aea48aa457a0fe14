/*
 * Turns mouse events over a page into commands, which go out through `m_post`. A press starts a
 * new gesture and may post the command of a chord or a modified click at once; moves with only the
 * right button held add strokes; the release posts the command of the finished gesture, then that
 * of a double click. `OnContextMenu` judges by what the press and the moves have left behind, so
 * it has to be asked before the next press resets it.
 */
#include "browser/event_sink.h"

#include <QMouseEvent>

namespace {

// A fast mouse reports every millisecond, in steps too small for any threshold. Steps within one frame add up.
constexpr quint64 kFrameMilliseconds = 16;

// Pointers to members rather than values, so each press reads the setting as it is then.
struct ModifiedClick {
    Qt::KeyboardModifier modifier;
    Command CPropertyStore::*right;
    Command CPropertyStore::*middle;
};

// In the order of precedence.
constexpr ModifiedClick kModifiedClicks[] = {
    {Qt::ControlModifier, &CPropertyStore::browserCtrlRClick, &CPropertyStore::browserCtrlWClick},
    {Qt::ShiftModifier, &CPropertyStore::browserShiftRClick, &CPropertyStore::browserShiftWClick},
    {Qt::AltModifier, &CPropertyStore::browserAltRClick, &CPropertyStore::browserAltWClick},
};

Command CommandOfPress(const CPropertyStore& settings, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // The buttons are compared whole, so a third button held down matches no chord.
    if (buttons == (Qt::LeftButton | Qt::RightButton))
        return settings.browserLeftRClick;
    if (buttons == (Qt::LeftButton | Qt::MiddleButton))
        return settings.browserLeftWClick;
    if (buttons != Qt::RightButton && buttons != Qt::MiddleButton)
        return Command::None;
    // The first modifier found held decides: with Ctrl and Shift down, Ctrl's command is taken.
    for (const ModifiedClick& click : kModifiedClicks) {
        if (modifiers.testFlag(click.modifier))
            return settings.*(buttons == Qt::RightButton ? click.right : click.middle);
    }
    return buttons == Qt::MiddleButton ? settings.browserWheelClick : Command::None;
}

// The digits lie as on a numeric keypad.
QChar StrokeOf(QPoint step)
{
    // `y` grows downwards, and a tie counts as vertical: a step of (5, 5) gives 2.
    if (std::abs(step.x()) > std::abs(step.y()))
        return step.x() > 0 ? u'6' : u'4';
    return step.y() > 0 ? u'2' : u'8';
}

}  // namespace

CDHTMLEventSink::CDHTMLEventSink(const CPropertyStore& settings, std::function<void(Command)> post)
    : m_settings(settings), m_post(std::move(post))
{
}

bool CDHTMLEventSink::OnMouseEvent(const QMouseEvent& event)
{
    if (event.type() == QEvent::MouseMove)
        return OnMouseMove(event);
    if (event.type() == QEvent::MouseButtonRelease)
        OnMouseUp();
    else
        OnMouseDown(event);
    return false;
}

// The second press of a double click arrives as the double click alone.
void CDHTMLEventSink::OnMouseDown(const QMouseEvent& event)
{
    // Cleared here and not on release, because `OnContextMenu` still needs the gesture after it
    // has been carried out.
    m_gesture.clear();
    m_lastStroke = {};
    m_lastPosition = event.position().toPoint();
    m_lastTime = event.timestamp();
    m_doubleClicked = event.type() == QEvent::MouseButtonDblClick && event.buttons() == Qt::LeftButton;

    const Command command = CommandOfPress(m_settings, event.buttons(), event.modifiers());
    m_chordUsed = command != Command::None && event.buttons().testFlag(Qt::LeftButton);
    Post(command);
}

bool CDHTMLEventSink::OnMouseMove(const QMouseEvent& event)
{
    const QPoint position = event.position().toPoint();
    if (event.buttons() != Qt::RightButton || !m_settings.TestGeneral(General::MouseGestures)) {
        // Keeps up with the pointer outside gestures, so that a stroke is not measured from an old
        // position.
        m_lastPosition = position;
        return false;
    }

    const QPoint step = position - m_lastPosition;
    const bool tooSmall =
        step.isNull() || quint32(std::max(std::abs(step.x()), std::abs(step.y()))) < m_settings.gestureSensitivity;
    // Leaves the last position and time alone, so small steps add up. With a sensitivity of 10,
    // moves of 4 pixels every 4 milliseconds make a stroke at the third, 12 pixels on.
    if (tooSmall && event.timestamp() - m_lastTime < kFrameMilliseconds)
        return true;
    m_lastPosition = position;
    m_lastTime = event.timestamp();

    // After a pause, the same direction counts again.
    const QChar stroke = tooSmall ? QChar() : StrokeOf(step);
    // A step too small stores a null stroke. Right, right, down gives 62, while right, a lull,
    // right gives 66.
    if (std::exchange(m_lastStroke, stroke) != stroke && !tooSmall)
        m_gesture += stroke;
    return true;
}

void CDHTMLEventSink::OnMouseUp()
{
    m_lastStroke = {};
    // A gesture without an entry yields `Command::None`, which `Post` drops.
    if (!m_gesture.isEmpty())
        Post(m_settings.gestures.value(m_gesture, Command::None));
    // Only now, so that the command finds the word that the double click has selected.
    if (std::exchange(m_doubleClicked, false))
        Post(m_settings.browserDoubleClick);
}

bool CDHTMLEventSink::OnContextMenu(Qt::KeyboardModifiers modifiers) const
{
    const auto hasCommand = [&](const ModifiedClick& click) {
        return modifiers.testFlag(click.modifier) && m_settings.*click.right != Command::None;
    };
    // The menu would get in the way of a right click that has already served as a gesture, a chord
    // or a modified click.
    return m_gesture.isEmpty() && !m_chordUsed && std::ranges::none_of(kModifiedClicks, hasCommand);
}

void CDHTMLEventSink::Post(Command command) const
{
    if (command != Command::None)
        m_post(command);
}
