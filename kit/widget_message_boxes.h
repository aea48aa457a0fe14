// Message boxes and the wait cursor on the screen.
#pragma once

#include "base/message_boxes.h"

#include <QPointer>
#include <QWidget>

// The window that a new dialog belongs over: the innermost modal one, else the active one, else a visible one. Null
// while there is none.
QWidget* CurrentDialogParent();

class WidgetMessageBoxes : public MessageBoxes {
public:
    // Without a parent, each box stands over CurrentDialogParent().
    explicit WidgetMessageBoxes(QWidget* parent = nullptr) : m_parent(parent) {}

    Answer Show(const Message& message) override;
    void SetBusy(bool busy) override;

private:
    QPointer<QWidget> m_parent;
};
