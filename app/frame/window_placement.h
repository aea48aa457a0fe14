// Keeps a window's place, size and maximised state in the profile. The place and size are those of the whole window,
// with the frame that the window manager draws around it.
#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QTimer>

class Profile;
class QWidget;

// Where a stored window rectangle is shown: no larger than the desktop, and with its top left corner, where the title
// bar and the menus begin, on one of the screens (the areas that they leave to windows, the primary first).
QRect PlaceOnScreens(QRect rect, const QList<QRect>& screens, QSize desktop);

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
    // The frame is only known once the window manager has put it round the window.
    void FitFrame();
    void NoteNormalRect();

    QWidget& m_window;
    Profile& m_profile;
    QRect m_normalRect;  // frame included
    bool m_fitted = false;
    // A window manager reports the new size and the new state one after the other, in either order.
    QTimer m_settled;
};
