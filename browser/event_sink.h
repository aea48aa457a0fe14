// Turns the mouse events over a page into commands: gestures drawn with the right button, clicks with modifier keys,
// and chords of two buttons.
#pragma once

#include "store/property_store.h"

#include <QPoint>

#include <functional>

class QMouseEvent;

class CDHTMLEventSink {
public:
    CDHTMLEventSink(const CPropertyStore& settings, std::function<void(Command)> post);

    // True when the page is not to see the event.
    bool OnMouseEvent(const QMouseEvent& event);
    // Whether the right click that has just ended may open the page's menu.
    bool OnContextMenu(Qt::KeyboardModifiers modifiers) const;

private:
    void OnMouseDown(const QMouseEvent& event);
    bool OnMouseMove(const QMouseEvent& event);
    void OnMouseUp();
    void Post(Command command) const;

    const CPropertyStore& m_settings;
    std::function<void(Command)> m_post;
    QString m_gesture;  // the strokes since the last press
    QChar m_lastStroke;
    QPoint m_lastPosition;
    quint64 m_lastTime = 0;
    bool m_chordUsed = false;
    bool m_doubleClicked = false;
};
