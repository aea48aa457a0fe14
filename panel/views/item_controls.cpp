/*
 * Sets up a table and an icon list, with the delegates that draw their cells. Both views pale
 * their selection when they lack the focus, and both derive their sizes from the font and the item
 * icon. Text passes through displayText() for cells and tooltips alike, so the two agree. The icon
 * list's two modes differ only in what they hand to Arrange().
 */
#include "panel/views/item_controls.h"

#include "kit/artwork.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

namespace {

constexpr int kRowPadding = 4;
// More than any row or tooltip can show; a comment may be far longer.
constexpr int kLongestText = 512;
constexpr int kPaleLightness = 222;
constexpr int kSmallIconCellWidth = 180;
constexpr int kLargeIconCellWidth = 96;

// The taller of text and icon decides: a font 15 pixels high beside an icon of 16 gives 16 + 4 =
// 20.
int RowHeight(const QWidget& view)
{
    return std::max(view.fontMetrics().height(), kItemIconSize.height()) + kRowPadding;
}

// Of the selections in several views, only the one that the keys act on is strong.
void PaleSelectionWithoutFocus(QWidget& view)
{
    QPalette palette = view.palette();
    QColor pale = palette.color(QPalette::Active, QPalette::Highlight);
    // The hue stays, so the selection is still recognisable; a saturation of 200 becomes 100, at a
    // fixed, high lightness.
    pale.setHsl(pale.hslHue(), pale.hslSaturation() / 2, kPaleLightness);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, pale);
    // Highlighted text is often white, which could hardly be read on the pale colour.
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Text));
    view.setPalette(palette);
}

// Every item fills its cell of the grid, however long its title is.
class CellDelegate : public ItemDelegate {
public:
    explicit CellDelegate(QListView* view) : ItemDelegate(view), m_view(*view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_view.gridSize(); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        ItemDelegate::initStyleOption(option, index);
        // Any icon size but the normal one means large icons, with the title wrapped below. The
        // extra decoration height keeps the two apart.
        if (m_view.iconSize() != kItemIconSize) {
            option->decorationPosition = QStyleOptionViewItem::Top;
            option->decorationSize.rheight() += kRowPadding;
            option->features |= QStyleOptionViewItem::WrapText;
            option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
        }
    }

private:
    const QListView& m_view;
};

}  // namespace

QString ItemDelegate::displayText(const QVariant& value, const QLocale&) const
{
    // Cutting comes first, so that simplified() never has to work through a very long text.
    return value.toString().left(kLongestText).simplified();
}

bool ItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return false;
    // The base class is named because CellDelegate overrides sizeHint() with the size of the grid,
    // which says nothing about the text. A hint of 180 in a cell 120 wide brings up the tooltip;
    // one of 100 hides any that is showing.
    if (QStyledItemDelegate::sizeHint(option, index).width() <= option.rect.width()) {
        QToolTip::hideText();
        return true;
    }
    // Rich text lets Qt wrap a long tooltip. The title is escaped so that its characters are shown
    // and not read as markup.
    const QString text = displayText(index.data(), option.locale).toHtmlEscaped();
    QToolTip::showText(event->globalPos(), QStringLiteral("<qt>%1</qt>").arg(text), view->viewport(), option.rect);
    return true;
}

// Rows are selected whole, so no one cell of them is to stand out.
void ItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected)
        option->state &= ~QStyle::State_HasFocus;
}

ItemTable::ItemTable(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new ItemDelegate(this));
    PaleSelectionWithoutFocus(*this);
    setShowGrid(false);
    setWordWrap(false);
    // Tab then leaves the table for the next widget instead of walking through the cells.
    setTabKeyNavigation(false);
    setSelectionBehavior(SelectRows);
    setHorizontalScrollMode(ScrollPerPixel);
    setIconSize(kItemIconSize);

    verticalHeader()->hide();
    // A style's own minimum could otherwise keep rows taller than the height set next.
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
    PaleSelectionWithoutFocus(*this);
    // The list may measure one item for all, which holds because CellDelegate gives each the size
    // of the grid.
    setUniformItemSizes(true);
    setSelectionBehavior(SelectRows);
    setResizeMode(Adjust);
    setSelectionRectVisible(true);
    setWrapping(true);
}

// Not Qt's icon mode: that places every item anew after each change, which a large folder makes felt.
void ItemIconList::UseLargeIcons()
{
    const QSize icon = kItemIconSize * 2;
    // Two row heights are left below the icon for the title: with an icon of 32 and rows of 20,
    // the cell is 32 + 40 = 72 high.
    Arrange(LeftToRight, icon, {kLargeIconCellWidth, icon.height() + 2 * RowHeight(*this)});
}

void ItemIconList::UseSmallIcons(Flow flow)
{
    Arrange(flow, kItemIconSize, {kSmallIconCellWidth, RowHeight(*this)});
}

void ItemIconList::Arrange(Flow flow, QSize icon, QSize cell)
{
    setFlow(flow);
    setIconSize(icon);
    setGridSize(cell);
    // One layout after all three settings brings the item positions up to date before returning.
    doItemsLayout();
}
