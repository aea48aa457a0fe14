/*
 * Toolbar buttons that paint themselves through a ButtonFace and leave clicks and the down state
 * to QToolButton. ShowState copies a command's state into the widget's flags, and State gathers
 * these again, with hover and press, at each paint. Hovering and presses on the drop-down part go
 * out as signals. The chevron button differs only in its painting.
 */
#include "kit/bars/tool_button.h"

#include "kit/command_menu.h"

#include <QMouseEvent>
#include <QPainter>

ToolButton::ToolButton(ButtonFace face, QWidget* parent) : QToolButton(parent), m_face(std::move(face))
{
    // Escaped, or an "&" in the label would give the button a keyboard shortcut.
    setText(EscapeMenuText(m_face.label));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void ToolButton::ShowState(const CommandState& state)
{
    setEnabled(state.enabled);
    // Goes before setChecked, which a button that is not checkable ignores.
    setCheckable(state.mark != CommandState::Mark::None);
    setChecked(state.checked);
}

bool ToolButton::event(QEvent* event)
{
    // The menu is the band's. A disabled button would swallow the request.
    if (event->type() == QEvent::ContextMenu)
        return false;
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        emit HoverChanged(event->type() == QEvent::Enter);
    return QToolButton::event(event);
}

void ToolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_face.Paint(painter, rect(), palette(), State());
}

void ToolButton::mousePressEvent(QMouseEvent* event)
{
    // Such a press does not reach the base class, so the button does not go down and no click
    // follows.
    if (event->button() == Qt::LeftButton && m_face.DropsDownAt(rect(), event->pos()))
        emit DropDownRequested();
    else
        QToolButton::mousePressEvent(event);
}

ButtonState ToolButton::State() const
{
    // A button is not told that the pointer left it while its menu was open.
    const bool hot = underMouse() && rect().contains(mapFromGlobal(QCursor::pos()));
    return {.enabled = isEnabled(), .checked = isChecked(), .hot = hot, .pressed = isDown()};
}

ChevronButton::ChevronButton(QWidget* parent)
    : ToolButton({.label = QStringLiteral("その他のボタン"), .style = ButtonStyle::WholeDropDown}, parent)
{
}

void ChevronButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawButtonPlate(painter, rect(), palette(), State());
    DrawChevron(painter, rect(), palette().buttonText().color());
}
