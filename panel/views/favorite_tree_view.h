// The tree of the favorites. Its current item is the document's, and decides which folder the lists show.
#pragma once

#include "panel/views/item_tree_view.h"
#include "store/document_peers.h"

class CFavoriteTreeView : public CItemTreeView, public CurrentItemView {
    Q_OBJECT

public:
    CFavoriteTreeView(CQuilDoc& document, const CItemImageList& icons, QWidget* parent = nullptr);
    ~CFavoriteTreeView() override;

    ItemId GetCurrentItem() const override { return CItemTreeView::GetCurrentItem(); }
    void SetCurrentItem(ItemId id) override { CItemTreeView::SetCurrentItem(id); }
    void SaveExpandState() override;
};
