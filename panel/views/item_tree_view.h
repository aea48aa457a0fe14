// One bookmark store as a tree of folders. The current item is known, and can be set, before the view is ever shown.
#pragma once

#include "panel/views/item_view.h"

class TreeControl;

class CItemTreeView : public ItemView {
    Q_OBJECT

public:
    CItemTreeView(CQuilDoc& document, LinkTreeEx& store, const CItemImageList& icons, QWidget* parent = nullptr);

    ItemId GetCurrentItem() const { return m_current; }
    // Opens the folders above the item.
    void SetCurrentItem(ItemId id);

    std::vector<ItemId> GetSelection() const override;
    ItemId GetCurrentFolder() const override;
    QAbstractItemView* GetControl() const override;

protected:
    ItemId SourceOf(const std::vector<ItemId>& ids) const override { return ids.front(); }
    void CreateControl() override;
    void Refresh() override;
    void OnMiddleClick(QPoint position) override;
    void OnContextMenu(const QContextMenuEvent& event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddTreeCommands();
    void ShowCurrent();
    void Select(ItemId id);
    void Expand(ItemId id, bool expand);
    void CloseBranchLeft(ItemId selectedBefore);
    void OnClick(ItemId id, Qt::KeyboardModifiers keys);
    void OnItemDeleted(ItemId parent, ItemId previous);
    void OpenCurrent();
    void DeleteCurrent();
    ItemId LabelAt(QPoint position) const;
    bool ClickOpensNewTab() const;

    TreeControl* m_control = nullptr;
    ItemId m_current = kRootId;
    bool m_scrollToCurrent = true;
    bool m_shiftAtLastClick = false;
};
