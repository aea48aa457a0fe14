// Keeps a window's place, size and maximised state in the profile.
#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

class Profile;
class QWidget;

class WindowPlacement : public QObject {
public:
    // Gives the window its stored place and size, without showing it.
    WindowPlacement(QWidget& window, Profile& profile);

    // Maximised when it was saved so.
    void ShowWindow();
    void Save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NoteNormalRect();

    QWidget& m_window;
    Profile& m_profile;
    QRect m_normalRect;
    // A window manager reports the new size and the new state one after the other, in either order.
    QTimer m_settled;
};
