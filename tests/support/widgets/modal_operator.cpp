#include "tests/support/widgets/modal_operator.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kLookIntervalMs = 5;
// How long a window manager on a loaded machine may take to bring a window to the front.
constexpr int kFrontPatienceMs = 60000;

// On a desktop the window manager makes a window active a while after it shows, and the one below active a while after
// it closes. A user acts only on the window in front. A window that goes before the manager has brought it there can
// leave the manager with no window to fall back on, and the one below stays inactive.
void AwaitFront(QWidget& window)
{
    // Not QTest::qWaitForWindowActive, for which a dialog is active already while its parent is.
    if (QGuiApplication::platformName() == "xcb" && !qobject_cast<QMenu*>(&window))
        static_cast<void>(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, kFrontPatienceMs));
}

QWidget* BlockingWindow()
{
    QWidget* popup = QApplication::activePopupWidget();
    // The lists of combo boxes and completers block nothing.
    return qobject_cast<QMenu*>(popup) ? popup : QApplication::activeModalWidget();
}

QAction* ActionOf(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->isVisible() && PlainLabel(action->text()) == PlainLabel(text))
            return action;
    }
    return nullptr;
}

}  // namespace

ModalOperator::ModalOperator(std::initializer_list<Step> steps) : m_steps(steps)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            m_taken << window;
    }
    LookSoon();
}

// A timer of its own for each look, since no timer fires again while its handler runs.
void ModalOperator::LookSoon()
{
    QTimer::singleShot(kLookIntervalMs, this, &ModalOperator::Look);
}

void ModalOperator::Look()
{
    LookSoon();
    m_taken.removeIf([](const QPointer<QWidget>& window) { return !window || !window->isVisible(); });
    const QPointer<QWidget> window = BlockingWindow();
    if (!window || m_taken.contains(window))
        return;

    m_taken << window;
    if (m_steps.empty()) {
        const auto* box = qobject_cast<QMessageBox*>(window);
        QTest::qFail(qPrintable("Unexpected window: " + (box ? box->text() : window->windowTitle())), __FILE__,
                     __LINE__);
    } else {
        const Step step = std::move(m_steps.front());
        m_steps.pop_front();
        AwaitFront(*window);
        if (window)
            step(*window);
    }
    m_taken.removeAll(window);
    if (window && window->isVisible())
        window->close();
}

ModalOperator::Step AnswerMessage(const QString& button, QString* text)
{
    return [button, text](QWidget& window) {
        const auto* box = qobject_cast<QMessageBox*>(&window);
        QVERIFY2(box, qPrintable("Not a message box: " + window.windowTitle()));
        if (text)
            *text = box->text();
        ClickButton(window, button);
    };
}

ModalOperator::Step ChooseFromMenu(const QStringList& path, QStringList* entries)
{
    return [path, entries](QWidget& window) {
        auto* menu = qobject_cast<QMenu*>(&window);
        QVERIFY(menu);
        if (entries)
            *entries = MenuTexts(*menu);
        for (const QString& text : path) {
            QVERIFY2(menu, qPrintable("No submenu holds " + text));
            QAction* action = ActionOf(*menu, text);
            QVERIFY2(action && action->isEnabled(), qPrintable("No enabled menu entry " + text));
            QMenu* submenu = action->menu();
            menu->setActiveAction(action);
            if (!submenu || !submenu->isVisible())
                QTest::keyClick(menu, Qt::Key_Return);
            menu = submenu;
        }
    };
}

ModalOperator::Step ChooseFile(const QString& path)
{
    return [path](QWidget& window) {
        QVERIFY(qobject_cast<QFileDialog*>(&window));
        if (path.isEmpty())
            return;
        window.findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog&>(window).accept();
    };
}

QString PlainLabel(QString text)
{
    static const QRegularExpression decoration(R"(\(&.\)|\t.*|&(?=[^&])|&(&))");
    return text.replace(decoration, R"(\1)");
}

QStringList MenuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? "-" : PlainLabel(action->text()));
    }
    return texts;
}

QAbstractButton& ButtonOf(const QWidget& parent, const QString& text, int occurrence)
{
    for (QAbstractButton* button : parent.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&parent) && PlainLabel(button->text()) == PlainLabel(text) && occurrence-- == 0)
            return *button;
    }
    qFatal("No button %s", qUtf8Printable(text));
}

QWidget& BuddyOf(const QWidget& parent, const QString& label)
{
    for (const QLabel* candidate : parent.findChildren<QLabel*>()) {
        if (candidate->isVisibleTo(&parent) && candidate->buddy() && PlainLabel(candidate->text()) == PlainLabel(label))
            return *candidate->buddy();
    }
    qFatal("No control labelled %s", qUtf8Printable(label));
}

void ClickButton(const QWidget& parent, const QString& text, int occurrence)
{
    QAbstractButton& button = ButtonOf(parent, text, occurrence);
    AwaitFront(*button.window());
    // Near the left edge, since the middle of a stretched check box lies beyond its text.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(std::min(8, button.width() / 2), button.height() / 2));
}
