// Reloads a tab's page at an interval that the user chooses, until it is switched off.
#pragma once

#include <QTimer>

#include <functional>

class QWidget;

class AutoRefresh {
public:
    // `refresh` reloads the page; `changed` follows every switch on or off.
    AutoRefresh(std::function<void()> refresh, std::function<void()> changed);

    // Seconds between refreshes; 0 is off.
    int GetSeconds() const;
    void SetSeconds(int seconds);
    // Switches it off, or asks for the interval in a dialog over `window` and starts it.
    void Toggle(QWidget* window);

private:
    QTimer m_timer;
    std::function<void()> m_changed;
};
