#include "kit/dialog_frames.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QSpacerItem>

namespace {

// What the title bar takes beside the caption, in lines of text: the icon, three buttons and the edges. Window managers
// differ; this is what the larger ones need.
constexpr int kTitleBarExtraLines = 7;

constexpr Qt::WindowFlags kNoSizeButtons = Qt::WindowMinMaxButtonsHint | Qt::WindowFullscreenButtonHint;

// A row of no height that holds a layout of fixed size as wide as the caption.
class CaptionStrut : public QSpacerItem {
public:
    CaptionStrut() : QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed) {}
};

CaptionStrut* FindStrut(QLayout& layout)
{
    for (int i = 0; i < layout.count(); ++i) {
        if (auto* strut = dynamic_cast<CaptionStrut*>(layout.itemAt(i)))
            return strut;
    }
    return nullptr;
}

// Only layouts that stack their rows can take the strut as a row of its own.
CaptionStrut* AddStrut(QLayout& layout)
{
    auto* strut = new CaptionStrut;
    if (auto* box = qobject_cast<QBoxLayout*>(&layout);
        box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop))
        box->addItem(strut);
    else if (auto* grid = qobject_cast<QGridLayout*>(&layout))
        grid->addItem(strut, grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
    else if (auto* form = qobject_cast<QFormLayout*>(&layout))
        form->addItem(strut);
    else {
        delete strut;
        return nullptr;
    }
    return strut;
}

void Widen(QDialog& dialog)
{
    const int wanted = CaptionWidth(dialog.windowTitle(), dialog.font());
    QLayout* const layout = dialog.layout();
    if (layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
        CaptionStrut* strut = FindStrut(*layout);
        if (!strut && dialog.sizeHint().width() >= wanted)
            return;
        if (!strut && !(strut = AddStrut(*layout)))
            return;
        const QMargins margins = layout->contentsMargins();
        strut->changeSize(std::max(wanted - margins.left() - margins.right(), 0), 0, QSizePolicy::Fixed,
                          QSizePolicy::Fixed);
        layout->invalidate();
        layout->activate();
        return;
    }
    const int least = layout ? layout->totalMinimumSize().width() : dialog.minimumSizeHint().width();
    if (wanted > least)
        dialog.setMinimumWidth(wanted);
    if (dialog.width() < wanted)
        dialog.resize(wanted, dialog.height());
}

class DialogFramer : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::Show && type != QEvent::WindowTitleChange)
            return false;
        auto* const dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow())
            return false;
        if (type == QEvent::Polish) {
            // The flags must be right before the window first appears.
            if (dialog->windowFlags() & kNoSizeButtons)
                dialog->setWindowFlags(dialog->windowFlags() & ~kNoSizeButtons);
        } else if (type == QEvent::Show || dialog->isVisible()) {
            Widen(*dialog);
        }
        return false;
    }
};

}  // namespace

int CaptionWidth(const QString& caption, const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(caption) + kTitleBarExtraLines * metrics.height();
}

void FrameAllDialogs(QApplication& application)
{
    application.installEventFilter(new DialogFramer(&application));
}
