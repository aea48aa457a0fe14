#include "kit/bars/button_list.h"

#include "kit/bars/button_face.h"

#include <QDrag>
#include <QDropEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

const QString kSeparatorName = QStringLiteral("区切り線");
constexpr int kImageMargin = 3;
constexpr int kTextGap = 5;
constexpr int kCommandRole = Qt::UserRole;  // the end row has none

class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(const CToolBarEx& toolBar, QObject* parent) : QStyledItemDelegate(parent), m_toolBar(toolBar) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return CellSize(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const bool focused = option.state.testFlag(QStyle::State_HasFocus);
        DrawButtonPlate(*painter, option.rect, option.palette,
                        {.checked = selected && focused, .hot = selected && !focused});

        const QVariant command = index.data(kCommandRole);
        const QColor color = option.palette.color(command.isValid() ? QPalette::Text : QPalette::PlaceholderText);
        const QRect image(option.rect.topLeft() + QPoint(kImageMargin, kImageMargin), m_toolBar.ImageSize());
        QRect text = option.rect.adjusted(CellSize().width() + kTextGap, 0, -kImageMargin, 0);
        if (const TBBUTTONEX* button = m_toolBar.FindButton(Command(command.toInt()))) {
            m_toolBar.FaceOf(*button).icon.paint(painter, image, Qt::AlignCenter,
                                                 selected ? QIcon::Active : QIcon::Normal);
            if (button->style != ButtonStyle::Button) {
                DrawDropDownArrow(*painter, text.adjusted(text.width() - kArrowWidth, 0, 0, 0), color);
                text.adjust(0, 0, -kArrowWidth, 0);
            }
        } else if (command.isValid()) {
            painter->fillRect(QRect(image.left(), image.center().y(), image.width(), 1), option.palette.dark());
        }
        painter->setPen(color);
        painter->drawText(text, int(Qt::AlignVCenter) | Qt::TextSingleLine,
                          option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    }

private:
    QSize CellSize() const { return m_toolBar.ImageSize() + 2 * QSize(kImageMargin, kImageMargin); }

    const CToolBarEx& m_toolBar;
};

}  // namespace

ButtonList::ButtonList(const CToolBarEx& toolBar, Kind kind) : m_toolBar(toolBar), m_kind(kind)
{
    setItemDelegate(new RowDelegate(toolBar, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragDropMode(DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(kind == Kind::OnBar);
}

void ButtonList::SetButtons(const std::vector<Command>& buttons, int selectedRow)
{
    const int scrolled = verticalScrollBar()->value();
    clear();
    for (const Command command : buttons) {
        const QString text = command == Command::None ? kSeparatorName : m_toolBar.GetButtonText(command);
        (new QListWidgetItem(text, this))->setData(kCommandRole, qint32(command));
    }
    if (m_kind == Kind::OnBar)
        (new QListWidgetItem(kSeparatorName, this))->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    doItemsLayout();
    verticalScrollBar()->setValue(scrolled);
    setCurrentRow(std::clamp(selectedRow, 0, count() - 1));
}

std::vector<Command> ButtonList::Buttons() const
{
    std::vector<Command> buttons;
    for (int row = 0; row < count(); ++row) {
        if (const QVariant command = item(row)->data(kCommandRole); command.isValid())
            buttons.push_back(Command(command.toInt()));
    }
    return buttons;
}

QSize ButtonList::sizeHint() const
{
    return QSize(15, 19) * fontMetrics().height();
}

// QListWidget's own drag would take the row out afterwards.
void ButtonList::startDrag(Qt::DropActions)
{
    const QRect row = visualItemRect(currentItem());
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeData({currentItem()}));
    drag->setPixmap(viewport()->grab(row));
    drag->exec(Qt::MoveAction);
}

void ButtonList::dragEnterEvent(QDragEnterEvent* event)
{
    if (qobject_cast<ButtonList*>(event->source()))
        QListWidget::dragEnterEvent(event);
    else
        event->ignore();
}

void ButtonList::dropEvent(QDropEvent* event)
{
    const int endRow = count() - 1;
    const QModelIndex target = indexAt(event->position().toPoint());
    const int row =
        target.isValid() ? target.row() + (event->position().y() >= visualRect(target).center().y()) : endRow;

    // Ends the view's own part in the drag: its scrolling and its marker.
    QDragLeaveEvent leave;
    dragLeaveEvent(&leave);
    event->accept();
    if (auto* source = qobject_cast<ButtonList*>(event->source()))
        emit Dropped(source, std::min(row, endRow));
}
