// A toolbar whose images come from true-colour bitmaps. They are composed on the colour of a button's face, and again
// whenever that colour changes.
#pragma once

#include "kit/tool_bar_ex.h"

#include <QImage>
#include <QMap>

class CColorToolBar : public CToolBarEx {
public:
    using CToolBarEx::CToolBarEx;

    // Each bitmap is a strip of images of `imageSize` on magenta.
    void LoadTrueColorImages(const QImage& normal, const QImage& hot, const QImage& disabled, QSize imageSize);

protected:
    void changeEvent(QEvent* event) override;

private:
    void ComposeImages();

    QMap<QIcon::Mode, QImage> m_strips;
    QSize m_imageSize;
};
