#include "panel/views/favorite_tree_view.h"

#include "store/document.h"

CFavoriteTreeView::CFavoriteTreeView(CQuilDoc& document, const CItemImageList& icons, QWidget* parent)
    : CItemTreeView(document, document.GetFavorites(), icons, parent)
{
    document.SetFavoriteTreeView(this);
}

CFavoriteTreeView::~CFavoriteTreeView()
{
    Document().SetFavoriteTreeView(nullptr);
}

// The rows follow the marks, so only the root, which is open with or without its mark, can be out of step.
void CFavoriteTreeView::SaveExpandState()
{
    GetStore().SetMark(kRootId, true);
}
