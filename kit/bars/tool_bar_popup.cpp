#include "kit/bars/tool_bar_popup.h"

#include "kit/win_app_ex.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QVariantAnimation>
#include <QWindow>

namespace {

constexpr int kPadding = 3;
constexpr int kAnimationMilliseconds = 200;

class ButtonDelegate : public QStyledItemDelegate {
public:
    ButtonDelegate(const std::vector<CToolBarPopup::Button>& buttons, QObject* parent)
        : QStyledItemDelegate(parent), m_buttons(buttons)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CToolBarPopup::Button& button = m_buttons[index.row()];
        button.face.Paint(*painter, option.rect, option.palette,
                          {.enabled = button.state.enabled,
                           .checked = button.state.checked,
                           .hot = option.state.testFlag(QStyle::State_Selected)});
    }

private:
    const std::vector<CToolBarPopup::Button>& m_buttons;
};

}  // namespace

CToolBarPopup::CToolBarPopup(std::vector<Button> buttons, QWidget* parent)
    : QListWidget(parent), m_buttons(std::move(buttons))
{
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAttribute(Qt::WA_NoMouseReplay);
    setAttribute(Qt::WA_X11NetWmWindowTypeDropDownMenu);
    setViewportMargins(kPadding, kPadding, kPadding, kPadding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without the focus, the list does not make its first row hot by itself. A popup gets the keys anyway.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setUniformItemSizes(true);
    setItemDelegate(new ButtonDelegate(m_buttons, this));

    for (const Button& button : m_buttons)
        m_rowSize = m_rowSize.expandedTo(button.face.Size(fontMetrics()));
    for (const Button& button : m_buttons) {
        auto* row = new QListWidgetItem(button.face.label);
        row->setToolTip(button.tip);
        row->setSizeHint(m_rowSize);
        addItem(row);
    }
}

void CToolBarPopup::TrackPopup(const QRect& chevronOnScreen)
{
    m_chevron = chevronOnScreen;
    const QScreen* at = QGuiApplication::screenAt(m_chevron.center());
    const QRect room = (at ? at : screen())->availableGeometry();
    const int frame = 2 * (frameWidth() + kPadding);
    const int rowsBelow = (room.bottom() - m_chevron.bottom() - frame) / m_rowSize.height();
    const int rowsAbove = (m_chevron.top() - room.top() - frame) / m_rowSize.height();
    const bool above = rowsBelow < count() && rowsAbove > rowsBelow;
    const int rows = std::clamp(above ? rowsAbove : rowsBelow, 1, count());

    const int scrollBar = rows < count() ? verticalScrollBar()->sizeHint().width() : 0;
    const QSize size(m_rowSize.width() + scrollBar + frame, rows * m_rowSize.height() + frame);
    const QPoint corner(std::max(room.left(), std::min(m_chevron.left(), room.right() + 1 - size.width())),
                        above ? m_chevron.top() - size.height() : m_chevron.bottom() + 1);
    setFixedSize(size);
    setGeometry({corner, size});
    if (CWinAppEx::IsMenuAnimation())
        ShowAnimated(above);
    else
        show();
    setCurrentRow(-1);
}

// The popup has its place and takes input from the start, so a quick user need not wait for the animation.
void CToolBarPopup::ShowAnimated(bool upward)
{
    const auto showPart = [this, upward, fade = CWinAppEx::IsMenuFade()](const QVariant& part) {
        if (fade)
            setWindowOpacity(part.toReal());
        else
            SlideTo(part.toReal(), upward);
    };
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(kAnimationMilliseconds);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QVariantAnimation::valueChanged, this, showPart);
    showPart(animation->startValue());
    show();
    animation->start();
}

void CToolBarPopup::SlideTo(qreal part, bool upward)
{
    // One line is always out, since an empty mask hides nothing.
    const int hidden = qRound((1 - part) * (height() - 1));
    const int shift = upward ? hidden : -hidden;
    viewport()->move(viewport()->x(), frameWidth() + kPadding + shift);
    setMask(hidden > 0 ? QRegion(rect() & rect().translated(0, shift)) : QRegion());
}

bool CToolBarPopup::event(QEvent* event)
{
    // These are the events of the frame; those of the rows go to the viewport.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (const auto& press = *static_cast<QMouseEvent*>(event); !rect().contains(press.pos())) {
            close();
            PassOnOutsidePress(press);
        }
        return true;
    case QEvent::Paint: {
        QStyleOption panel;
        panel.initFrom(this);
        QStylePainter(this).drawPrimitive(QStyle::PE_PanelMenu, panel);
        return true;
    }
    case QEvent::Leave:
        setCurrentRow(-1);
        break;
    default:
        break;
    }
    return QListWidget::event(event);
}

void CToolBarPopup::hideEvent(QHideEvent*)
{
    emit Closed();
}

void CToolBarPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const int row = currentRow(); row >= 0) {
            Choose(row, m_buttons[row].face.style == ButtonStyle::WholeDropDown);
            break;
        }
        [[fallthrough]];
    case Qt::Key_Escape:
    case Qt::Key_Alt:
        close();
        break;
    case Qt::Key_Up:
        StepHotButton(-1);
        break;
    case Qt::Key_Down:
        StepHotButton(1);
        break;
    default:
        break;
    }
}

void CToolBarPopup::mousePressEvent(QMouseEvent* event)
{
    mouseMoveEvent(event);
}

void CToolBarPopup::mouseMoveEvent(QMouseEvent* event)
{
    setCurrentRow(EnabledRowAt(event->pos()));
}

void CToolBarPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (const int row = EnabledRowAt(event->pos()); row >= 0 && event->button() == Qt::LeftButton)
        Choose(row, m_buttons[row].face.DropsDownAt(visualItemRect(item(row)), event->pos()));
}

int CToolBarPopup::EnabledRowAt(QPoint point) const
{
    const int row = viewport()->rect().contains(point) ? indexAt(point).row() : -1;
    return row >= 0 && m_buttons[row].state.enabled ? row : -1;
}

void CToolBarPopup::StepHotButton(int step)
{
    int row = step < 0 ? std::max(currentRow(), 0) : currentRow();
    for (int tried = 0; tried < count(); ++tried) {
        row = (row + step + count()) % count();
        if (m_buttons[row].state.enabled) {
            setCurrentRow(row);
            return;
        }
    }
}

void CToolBarPopup::Choose(int row, bool dropDown)
{
    close();
    emit Chosen(m_buttons[row].command, dropDown);
}

// Not every window system does this itself. On the chevron, the press would only open the popup again.
void CToolBarPopup::PassOnOutsidePress(const QMouseEvent& press)
{
    const QPoint point = press.globalPosition().toPoint();
    QWindow* window = QGuiApplication::topLevelAt(point);
    if (!window || m_chevron.contains(point))
        return;
    QApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, window->mapFromGlobal(point), point,
                                                    press.button(), press.buttons(), press.modifiers()));
}
