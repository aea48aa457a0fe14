// Keys that stand for commands in one window, whichever of its widgets has the focus.
#pragma once

#include "base/command_route.h"

#include <QKeyCombination>

class QKeyEvent;
class QWidget;

// A key that stands for a command never reaches the focused widget, the menu bar or a shortcut, even while its command
// is disabled; all other keys go their usual way. Dialogs, popups and the menu bar in keyboard mode keep all keys.
class AcceleratorFilter : public QObject {
    Q_OBJECT

public:
    // Asked at each key press; Command::None leaves the key alone. The keys come as tables write them: Shift+Tab, not
    // Backtab, and no keypad modifier.
    using Lookup = std::function<Command(QKeyCombination)>;

    AcceleratorFilter(QWidget& window, CommandRoute& route, Lookup lookup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Command CommandFor(const QObject* receiver, const QKeyEvent& event) const;

    QWidget& m_window;
    CommandRoute& m_route;
    Lookup m_lookup;
};
