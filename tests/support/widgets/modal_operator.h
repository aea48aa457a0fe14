// Plays the user in front of modal dialogs and popup menus, which block the test's own code while they are open.
//
//     QString text;
//     ModalOperator user({[](QWidget& dialog) { ClickButton(dialog, "OK"); }, AnswerMessage("OK", &text)});
//     RunWhatShowsThem();
//     QVERIFY(user.IsDone());
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

class QMenu;

// Gives each modal window or popup that comes up from now on to the next step, also one that a running step has
// opened. A window that its step leaves open is closed, and so is one that finds no step left, which fails the test.
class ModalOperator : public QObject {
public:
    using Step = std::function<void(QWidget& window)>;

    explicit ModalOperator(std::initializer_list<Step> steps);

    // Whether every step has run.
    bool IsDone() const { return m_steps.empty(); }

private:
    void LookSoon();
    void Look();

    std::deque<Step> m_steps;
    QList<QPointer<QWidget>> m_taken;
};

// Steps. `text` receives what the message box says, `entries` what MenuTexts answers.
ModalOperator::Step AnswerMessage(const QString& button, QString* text = nullptr);
// The path leads through submenus. An empty one chooses nothing.
ModalOperator::Step ChooseFromMenu(const QStringList& path, QStringList* entries = nullptr);
// An empty path cancels the file dialog.
ModalOperator::Step ChooseFile(const QString& path);

// A label as the user reads it out: "追加(&A)" is "追加", and the keys after a tab are left out. The functions here
// accept a text in either form.
QString PlainLabel(QString text);
// Plain labels; "-" for a separator.
QStringList MenuTexts(const QMenu& menu);

// These end the test program when there is no such control. `occurrence` chooses among those of the same text.
QAbstractButton& ButtonOf(const QWidget& parent, const QString& text, int occurrence = 0);
QWidget& BuddyOf(const QWidget& parent, const QString& label);

// The control that the label stands for.
template <typename T>
T& ControlOf(const QWidget& parent, const QString& label)
{
    return dynamic_cast<T&>(BuddyOf(parent, label));
}

// Clicks a push button, check box or radio button with the mouse.
void ClickButton(const QWidget& parent, const QString& text, int occurrence = 0);
