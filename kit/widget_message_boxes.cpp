#include "kit/widget_message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct Choice {
    QMessageBox::StandardButton button;
    Answer answer;
};

// The last choice is also what closing the box means.
QList<Choice> ChoicesOf(MessageButtons buttons)
{
    constexpr Choice kOk{QMessageBox::Ok, Answer::Ok};
    constexpr Choice kCancel{QMessageBox::Cancel, Answer::Cancel};
    constexpr Choice kYes{QMessageBox::Yes, Answer::Yes};
    constexpr Choice kNo{QMessageBox::No, Answer::No};
    switch (buttons) {
    case MessageButtons::OkCancel:
        return {kOk, kCancel};
    case MessageButtons::YesNo:
        return {kYes, kNo};
    case MessageButtons::YesNoCancel:
        return {kYes, kNo, kCancel};
    case MessageButtons::Ok:
        break;
    }
    return {kOk};
}

}  // namespace

QWidget* CurrentDialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

Answer WidgetMessageBoxes::Show(const Message& message)
{
    // The parent may be deleted while the box is open, and takes the box with it.
    const QPointer box = new QMessageBox(m_parent ? m_parent.data() : CurrentDialogParent());
    box->setWindowTitle(Text(StringId::AppTitle));
    box->setIcon(IconOf(message.icon));
    box->setTextFormat(Qt::PlainText);
    box->setText(message.text);

    const QList<Choice> choices = ChoicesOf(message.buttons);
    for (const Choice& choice : choices)
        box->addButton(choice.button);
    box->setDefaultButton(choices.value(message.secondButtonIsDefault ? 1 : 0, choices.first()).button);
    box->setEscapeButton(choices.last().button);

    // A question may come up in the middle of busy work.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int pressed = box->exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    delete box;

    const auto chosen = std::ranges::find(choices, pressed, &Choice::button);
    return chosen != choices.end() ? chosen->answer : choices.last().answer;
}

void WidgetMessageBoxes::SetBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
