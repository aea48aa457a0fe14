// A small push button that is flat until the mouse is over it, raised then, and sunken while pressed. It shows an
// image, a caption or both.
#pragma once

#include <QAbstractButton>

class CFlatButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CFlatButton(QWidget* parent = nullptr);

    // `hover` shows under the mouse and while pressed, in its QIcon::Active look; `normal` otherwise, or `hover` in
    // its normal look when there is none. The size is iconSize(), 16 x 16 at first.
    void SetIcon(const QIcon& hover, const QIcon& normal = {});
    // The same from bitmaps in which one colour stands for "transparent". False, and no image, for a null `hover`.
    bool SetBitmaps(const QImage& hover, QColor hoverMask, const QImage& normal = {}, QColor normalMask = {});
    // Whether the frame shows under the mouse and while pressed. It does at first.
    void DrawBorder(bool enable);
    // Lets the parent's background show through, wherever the button is moved.
    void DrawTransparent();

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    virtual void OnDrawBackground(QPainter& painter, const QRect& rect);
    virtual void OnDrawBorder(QPainter& painter, const QRect& rect);

private:
    void SetMouseOver(bool over);
    void DrawContent(QPainter& painter);

    QIcon m_normalIcon;
    bool m_mouseOver = false;
    bool m_drawBorder = true;
    bool m_transparent = false;
};
