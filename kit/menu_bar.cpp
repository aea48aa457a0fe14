/*
 * Spreads the entries of a command menu over the bar's buttons and the chevron's menu, and opens
 * either by keyboard. SetMenu, a resize and a change of font lead to FitButtons, which alone fills
 * the bar, the chevron's menu and the list of shortcuts for clipped entries. QMenuBar keeps the
 * keyboard mode itself; the code steers it with key events of its own making. A watcher on the
 * application tells the style about Alt and ends the mode on a click elsewhere.
 */
#include "kit/menu_bar.h"

#include "kit/bars/menu_bar_style.h"
#include "kit/bars/window_menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

namespace {

void PressKey(QWidget& widget, Qt::Key key, const QString& text = {})
{
    // sendEvent delivers before it returns, so the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
}

Qt::Key AccessKey(const QAction* entry)
{
    // The mnemonic of "&File" is Alt+F; taking its key alone leaves F, which is what arrives in
    // keyboard mode.
    return QKeySequence::mnemonic(entry->text())[0].key();
}

// Tells the bar of input that goes to other widgets.
class InputWatcher : public QObject {
public:
    InputWatcher(CMenuBar& bar, MenuBarStyle& style) : QObject(&bar), m_bar(bar), m_style(style)
    {
        // A filter on the application sees the events of every widget in the program, so this one
        // answers false throughout and withholds nothing.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
                m_style.SetAltHeld(event->type() == QEvent::KeyPress);
            break;
        // After Alt+Tab the release of Alt goes to another window, so the held state has to end
        // here.
        case QEvent::WindowDeactivate:
            m_style.SetAltHeld(false);
            break;
        case QEvent::MouseButtonPress:
            // A click on a widget that takes no focus would leave the bar in keyboard mode.
            if (watched->isWidgetType() && watched != &m_bar && m_bar.hasFocus() && !QApplication::activePopupWidget())
                PressKey(m_bar, Qt::Key_Escape);
            break;
        default:
            break;
        }
        return false;
    }

private:
    CMenuBar& m_bar;
    MenuBarStyle& m_style;
};

}  // namespace

CMenuBar::CMenuBar(QWidget* parent) : QMenuBar(parent), m_clipped(new QMenu(kChevronText.toString(), this))
{
    // A platform with a global menu bar would otherwise take the buttons out of this widget.
    setNativeMenuBar(false);
    auto* look = new MenuBarStyle(*this);
    setStyle(look);
    new InputWatcher(*this, *look);
    new QShortcut(Qt::Key_F10, this, this, &CMenuBar::ToggleHotMode);
}

void CMenuBar::SetMenu(CommandMenu* menu)
{
    // The bar keeps its own list of plain pointers. Entries that the menu gains later show only
    // after another SetMenu, and the listed ones must live until then.
    m_menu = menu;
    m_entries = menu ? menu->LiveActions() : QList<QAction*>();
    FitButtons();
    updateGeometry();
}

QSize CMenuBar::sizeHint() const
{
    int width = 0;
    for (const QAction* entry : m_entries)
        width += ButtonWidth(entry);
    return {width, minimumSizeHint().height()};
}

QSize CMenuBar::minimumSizeHint() const
{
    return MenuBarStyle::ButtonSize(m_clipped->title(), fontMetrics());
}

bool CMenuBar::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::FontChange:
        FitButtons();
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    default:
        break;
    }
    return QMenuBar::event(event);
}

// It is here that QMenuBar enters keyboard mode. When no button fits, the chevron's menu stands in for the bar.
bool CMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    // The focus is read before QMenuBar handles the event, since gaining it during the call is the
    // sign that keyboard mode has just begun.
    const bool mayEnter = event->type() == QEvent::KeyRelease && !hasFocus();
    const bool filtered = QMenuBar::eventFilter(watched, event);
    if (mayEnter && hasFocus() && activeAction() == m_clipped->menuAction())
        PressKey(*this, Qt::Key_Down);
    return filtered;
}

void CMenuBar::keyPressEvent(QKeyEvent* event)
{
    // QMenuBar knows only the entries that are buttons, so the clipped ones are searched first.
    const QList<QAction*> clipped = m_clipped->actions();
    if (const auto entry = std::ranges::find(clipped, Qt::Key(event->key()), AccessKey); entry != clipped.end()) {
        OpenClipped(*entry);
    } else if (event->key() == Qt::Key_Space) {
        // Escape leaves keyboard mode before the window's menu takes over.
        PressKey(*this, Qt::Key_Escape);
        OpenWindowMenu(*window());
    } else {
        QMenuBar::keyPressEvent(event);
    }
}

int CMenuBar::ButtonWidth(const QAction* entry) const
{
    return entry->isSeparator() ? 0 : MenuBarStyle::ButtonSize(entry->text(), fontMetrics()).width();
}

void CMenuBar::FitButtons()
{
    // Room for the chevron is set aside only when the entries do not all fit. With widths 40, 50
    // and 60, a chevron of 15 and a bar of 120, room starts at 105 and falls to 65, 15 and -45, so
    // the third is clipped. Room never grows again, so the clipped entries are the tail of the
    // menu.
    int room = sizeHint().width() <= width() ? width() : width() - minimumSizeHint().width();
    QList<QAction*> buttons;
    QList<QAction*> clipped;
    for (QAction* entry : m_entries) {
        room -= ButtonWidth(entry);
        (room >= 0 ? buttons : clipped) << entry;
    }
    if (!clipped.isEmpty())
        buttons << m_clipped->menuAction();
    // An unchanged split keeps the actions and shortcuts as they are, so a resize does not rebuild
    // them for nothing.
    if (std::ranges::equal(buttons, actions()) && std::ranges::equal(clipped, m_clipped->actions()))
        return;

    clear();
    addActions(buttons);
    m_clipped->clear();
    m_clipped->addActions(clipped);
    // The member is emptied before the old shortcuts are deleted, so it never holds dangling
    // pointers.
    qDeleteAll(std::exchange(m_clippedShortcuts, {}));
    for (const QAction* entry : clipped) {
        const auto open = [=, this] { OpenClipped(entry); };
        // A clipped entry has no button through which QMenuBar would answer to its Alt key.
        m_clippedShortcuts << new QShortcut(QKeySequence::mnemonic(entry->text()), this, this, open);
    }
}

// QMenuBar has no call for this, but does it when it sees Alt pressed and released.
void CMenuBar::ToggleHotMode()
{
    for (const QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyRelease}) {
        QKeyEvent alt(type, Qt::Key_Alt, Qt::NoModifier);
        // Goes through the bar's own filter, so that the chevron opens here too when it is the
        // active button.
        eventFilter(this, &alt);
    }
}

void CMenuBar::OpenClipped(const QAction* entry)
{
    setActiveAction(m_clipped->menuAction());
    // QMenu matches access keys with the text of the event, so the letter is passed along with the
    // key.
    PressKey(*m_clipped, AccessKey(entry), QKeySequence(AccessKey(entry)).toString());
}
