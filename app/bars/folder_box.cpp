#include "app/bars/folder_box.h"

#include "store/document.h"

#include <QAbstractItemView>
#include <QWheelEvent>

namespace {

constexpr int kWidth = 125;
constexpr int kWidestList = 400;
constexpr int kListRows = 13;

}  // namespace

FolderBox::FolderBox(CQuilDoc& document, ItemId folder) : m_document(document), m_folder(folder)
{
    setFocusPolicy(Qt::StrongFocus);
    setMaxVisibleItems(kListRows);
    // The box has a width of its own; measuring every title for one would load glyphs that may never be shown.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(&document, &CQuilDoc::FavoritesChanged, this, &FolderBox::Fill);
    Fill();
}

void FolderBox::Fill()
{
    const LinkTree& tree = m_document.GetFavorites();
    const int selected = currentIndex();
    clear();
    for (const ItemId id : tree.GetChildren(m_folder))
        addItem(tree.GetTitle(id), id);
    setCurrentIndex(selected >= 0 && selected < count() ? selected : 0);
}

void FolderBox::SelectItem(ItemId id)
{
    // A file applies its proxy before it announces its items.
    Fill();
    if (const int index = findData(id); index >= 0)
        setCurrentIndex(index);
}

// The list is as wide as its titles, however narrow the box is.
void FolderBox::showPopup()
{
    const int width = view()->sizeHintForColumn(0) + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    view()->setMinimumWidth(std::min(width, kWidestList));
    QComboBox::showPopup();
}

QSize FolderBox::sizeHint() const
{
    return {kWidth, QComboBox::sizeHint().height()};
}

// A choice acts at once, so the wheel must not make one in passing.
void FolderBox::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}
