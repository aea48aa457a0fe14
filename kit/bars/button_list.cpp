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
constexpr int kTextMargin = 2;
constexpr int kFocusInset = 2;
constexpr int kCommandRole = Qt::UserRole;  // the end row has none

QColor Inverse(const QColor& color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

// A row as tall as the bar's buttons: the picture in a cell of the button face, then the label on the row's colour.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(const CToolBarEx& toolBar, QObject* parent) : QStyledItemDelegate(parent), m_toolBar(toolBar) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return CellSize(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette& palette = option.palette;
        const QRect& row = option.rect;
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const int cellWidth = CellSize().width();
        const QRect cell(row.topLeft(), QSize(cellWidth, row.height()));
        const QRect textBack = row.adjusted(cellWidth + 1, 0, 0, 0);
        QRect text = row.adjusted(cellWidth + kTextGap, 0, -kTextMargin, 0);
        const QColor back = palette.color(selected ? QPalette::Highlight : QPalette::Button);
        QColor color = palette.color(selected ? QPalette::HighlightedText : QPalette::ButtonText);

        painter->save();
        painter->fillRect(cell, palette.button());
        painter->fillRect(textBack, back);
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            painter->setPen(QPen(Inverse(back), 1, Qt::DotLine));
            painter->drawRect(textBack.adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
        }

        const QVariant command = index.data(kCommandRole);
        const TBBUTTONEX* button = command.isValid() ? m_toolBar.FindButton(Command(command.toInt())) : nullptr;
        if (button) {
            if (selected)
                DrawRaisedFrame(*painter, cell, palette);
            const QRect image(cell.topLeft() + QPoint(kImageMargin, kImageMargin), m_toolBar.ImageSize());
            m_toolBar.FaceOf(*button).icon.paint(painter, image, Qt::AlignCenter,
                                                 selected ? QIcon::Active : QIcon::Normal);
            if (button->style == ButtonStyle::DropDown || button->style == ButtonStyle::WholeDropDown) {
                text.adjust(0, 0, -kArrowWidth, 0);
                DrawSubmenuArrow(*painter, QRect(text.right() + 1, row.top(), kArrowWidth, row.height()), color);
            }
        } else if (command.isValid()) {
            DrawEtchedLine(*painter, cell, palette);
        }

        const QString label = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width());
        const int flags = int(Qt::AlignVCenter) | Qt::TextSingleLine;
        // The row that stands for the end of the bar is no button.
        if (!command.isValid() && selected) {
            color = palette.color(QPalette::Disabled, QPalette::ButtonText);
        } else if (!command.isValid()) {
            painter->setPen(palette.color(QPalette::Light));
            painter->drawText(text.translated(1, 1), flags, label);
            color = palette.color(QPalette::Dark);
        }
        painter->setPen(color);
        painter->drawText(text, flags, label);
        painter->restore();
    }

private:
    QSize CellSize() const { return m_toolBar.ImageSize() + 2 * QSize(kImageMargin, kImageMargin); }

    static void DrawRaisedFrame(QPainter& painter, const QRect& rect, const QPalette& palette)
    {
        painter.setPen(palette.color(QPalette::Light));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
    }

    // Across the picture's cell, in the middle.
    static void DrawEtchedLine(QPainter& painter, const QRect& cell, const QPalette& palette)
    {
        const QRect line(cell.left() + kImageMargin, cell.center().y(), cell.width() - 2 * kImageMargin, 1);
        painter.fillRect(line, palette.dark());
        painter.fillRect(line.translated(0, 1), palette.light());
    }

    const CToolBarEx& m_toolBar;
};

}  // namespace

ButtonList::ButtonList(const CToolBarEx& toolBar, Kind kind) : m_toolBar(toolBar), m_kind(kind)
{
    setItemDelegate(new RowDelegate(toolBar, this));
    // The rows stand on the button face, as the bar's own buttons do.
    QPalette face = palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    setPalette(face);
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
