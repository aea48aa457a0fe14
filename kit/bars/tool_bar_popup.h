// The popup of a toolbar's chevron: the buttons that do not fit, one in each row. It behaves like a menu, and scrolls
// when the screen is too small for it.
#pragma once

#include "kit/bars/button_face.h"

#include <QListWidget>

class CToolBarPopup : public QListWidget {
    Q_OBJECT

public:
    struct Button {
        Command command;
        ButtonFace face;
        QString tip;
        CommandState state;
    };

    // There must be a button. The popup deletes itself when it has closed.
    CToolBarPopup(std::vector<Button> buttons, QWidget* parent);

    // Opens below the chevron, or above it where there is more room and it is needed.
    void TrackPopup(const QRect& chevronOnScreen);

signals:
    // In this order.
    void Closed();
    void Chosen(Command command, bool dropDown);

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowAnimated(bool upward);
    // The rows come out from under the chevron; `part` of their height is out.
    void SlideTo(qreal part, bool upward);
    // -1 where there is no enabled button.
    int EnabledRowAt(QPoint point) const;
    void StepHotButton(int step);
    void Choose(int row, bool dropDown);
    void PassOnOutsidePress(const QMouseEvent& press);

    std::vector<Button> m_buttons;
    QSize m_rowSize;
    QRect m_chevron;
};
