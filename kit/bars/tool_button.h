// The widgets on a toolbar.
#pragma once

#include "kit/bars/button_face.h"

#include <QToolButton>

class ToolButton : public QToolButton {
    Q_OBJECT

public:
    ToolButton(ButtonFace face, QWidget* parent);

    void ShowState(const CommandState& state);

signals:
    void DropDownRequested();
    void HoverChanged(bool hovered);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Whether the button is checked is for its command to say, not for a click.
    void nextCheckState() override {}

    ButtonState State() const;

private:
    ButtonFace m_face;
};

// Stands for the buttons that do not fit.
class ChevronButton : public ToolButton {
public:
    explicit ChevronButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
