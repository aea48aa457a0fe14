/*
 * Puts a label that takes the spare width and a fixed-size close button in one row, and passes the
 * button's click on as the widget's own signal.
 */
#include "panel/side_panel/left_caption_view.h"

#include "kit/artwork.h"
#include "kit/flat_button.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr QSize kCloseButtonSize(20, 20);
constexpr QMargins kMargins(6, 1, 1, 2);

}  // namespace

CLeftCaptionView::CLeftCaptionView(QWidget* parent) : QWidget(parent), m_text(new QLabel)
{
    auto* close = new CFlatButton;
    close->SetIcon(PictureIcon(Picture::ClosePanel));
    close->setFixedSize(kCloseButtonSize);
    close->setAccessibleName(QStringLiteral("閉じる"));
    connect(close, &CFlatButton::clicked, this, &CLeftCaptionView::CloseClicked);

    // With the Ignored policy, a long caption cannot force the panel to grow wider.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargins);
    layout->addWidget(m_text, 1);
    layout->addWidget(close);
}

void CLeftCaptionView::SetCaption(const QString& text)
{
    m_text->setText(text);
}
