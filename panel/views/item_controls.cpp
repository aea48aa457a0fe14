#include "panel/views/item_controls.h"

#include "kit/artwork.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

namespace {

constexpr int kRowPadding = 4;
// More than any row or tooltip can show; a comment may be far longer.
constexpr int kLongestText = 512;
constexpr int kSmallIconCellWidth = 180;
constexpr int kLargeIconCellWidth = 96;

int RowHeight(const QWidget& view)
{
    return std::max(view.fontMetrics().height(), kItemIconSize.height()) + kRowPadding;
}

// Every item fills its cell of the grid, however long its title is.
class CellDelegate : public ItemDelegate {
public:
    explicit CellDelegate(QListView* view) : ItemDelegate(view), m_view(*view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_view.gridSize(); }

private:
    const QListView& m_view;
};

}  // namespace

QString ItemDelegate::displayText(const QVariant& value, const QLocale&) const
{
    return value.toString().left(kLongestText).simplified();
}

bool ItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return false;
    if (QStyledItemDelegate::sizeHint(option, index).width() <= option.rect.width()) {
        QToolTip::hideText();
        return true;
    }
    const QString text = displayText(index.data(), option.locale).toHtmlEscaped();
    QToolTip::showText(event->globalPos(), QStringLiteral("<qt>%1</qt>").arg(text), view->viewport(), option.rect);
    return true;
}

ItemTable::ItemTable(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new ItemDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setSelectionBehavior(SelectRows);
    setHorizontalScrollMode(ScrollPerPixel);
    setIconSize(kItemIconSize);

    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(RowHeight(*this));
    horizontalHeader()->setHighlightSections(false);
}

void ItemTable::initViewItemOption(QStyleOptionViewItem* option) const
{
    QTableView::initViewItemOption(option);
    option->showDecorationSelected = true;
}

ItemIconList::ItemIconList(QWidget* parent) : QListView(parent)
{
    setItemDelegate(new CellDelegate(this));
    setUniformItemSizes(true);
    setSelectionBehavior(SelectRows);
}

void ItemIconList::UseLargeIcons()
{
    const QSize icon = kItemIconSize * 2;
    Arrange(IconMode, LeftToRight, icon, {kLargeIconCellWidth, icon.height() + 2 * RowHeight(*this)});
}

void ItemIconList::UseSmallIcons(Flow flow)
{
    Arrange(ListMode, flow, kItemIconSize, {kSmallIconCellWidth, RowHeight(*this)});
}

void ItemIconList::Arrange(ViewMode mode, Flow flow, QSize icon, QSize cell)
{
    setViewMode(mode);
    setMovement(Static);
    // Static movement switches dragging and dropping off.
    setDragEnabled(true);
    viewport()->setAcceptDrops(true);
    setResizeMode(Adjust);
    setSelectionRectVisible(true);
    setWrapping(true);
    setWordWrap(mode == IconMode);
    setFlow(flow);
    setIconSize(icon);
    setGridSize(cell);
    doItemsLayout();
}
