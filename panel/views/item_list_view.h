// The children of the favorites tree's current folder as a list: above the tabs, and on the side panel's List page.
#pragma once

#include "panel/views/item_view.h"

class ItemIconList;
class ItemTable;

enum class ListStyle { SmallIcons, LargeIcons, Compact, Details };

class CItemListView : public ItemView {
    Q_OBJECT

public:
    std::vector<ItemId> GetSelection() const override;
    ItemId GetCurrentFolder() const override;
    QAbstractItemView* GetControl() const override;

    void SetStyle(ListStyle style);
    // The commands that choose the style and line the icons up. They apply whichever view has the focus.
    const CommandMap& StyleCommands() const { return m_styleCommands; }

    // Writes the widths of the columns into the profile, from where every list takes them at the next start.
    void SaveColumnWidths() const;

protected:
    CItemListView(CQuilDoc& document, const CItemImageList& icons, QWidget* parent);

    ItemId SourceOf(const std::vector<ItemId>&) const override { return GetCurrentFolder(); }
    void CreateControl() override;
    void Refresh() override;
    void OnMiddleClick(QPoint position) override;
    void OnContextMenu(const QContextMenuEvent& event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddItemCommands();
    void AddStyleCommands();
    template <typename Control>
    Control* MakeControl();
    void ShowStyle();
    void Reselect(bool otherFolder);

    void OpenFirstSelected();
    void OpenAllSelected();
    void OnDoubleClick(const QModelIndex& row);
    void OnColumnClick(int column);
    void Open(ItemId id, bool newTab);
    void GoUp();

    ListStyle m_style = ListStyle::Details;
    CommandMap m_styleCommands;
    ItemTable* m_table = nullptr;
    ItemIconList* m_iconList = nullptr;  // made when a style first needs it
    std::vector<ItemId> m_selectionBeforeRefill;
};

// The list that the program uses. It can also turn folders into link groups and back.
class CQuilListView : public CItemListView {
    Q_OBJECT

public:
    CQuilListView(CQuilDoc& document, const CItemImageList& icons, QWidget* parent = nullptr);
};
