// The rows of an item view, as a flat table over the store. A tree's rows follow from the records' expanded marks,
// so a closed folder costs one row whatever it holds. The model keeps only ids and reads the records as rows are drawn.
#pragma once

#include "store/link_item.h"

#include <QAbstractTableModel>
#include <QItemSelection>
#include <QTimer>

#include <vector>

class CItemImageList;
class LinkTree;

enum class RowLayout {
    Tree,    // the whole store, in one column
    Folder,  // the children of one folder, in the columns below
};

enum ItemColumn { kTitleColumn, kCommentColumn, kRankColumn, kUseColumn, kItemColumnCount };

class ItemRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The icon of a tree's selected row.
    static constexpr int kOpenIconRole = Qt::UserRole;

    // There are no rows, and changes of the store cost nothing, until ShowTree or ShowFolder is called.
    ItemRowsModel(const LinkTree& store, const CItemImageList& icons, RowLayout layout, QObject* parent = nullptr);

    void ShowTree() { Show(kNoItem, false); }
    void ShowFolder(ItemId folder, bool upRow) { Show(folder, upRow); }
    RowLayout Layout() const { return m_layout; }
    const LinkTree& Store() const { return m_store; }

    // kNoItem for the row that leads up, and for an invalid index.
    ItemId IdAt(const QModelIndex& index) const { return index.isValid() ? m_rows[index.row()].id : kNoItem; }
    int DepthAt(const QModelIndex& index) const { return m_rows[index.row()].depth; }
    QModelIndex IndexOf(ItemId id) const { return index(RowOf(id), kTitleColumn); }

    // The rows of those of the items that have one, from the top.
    QItemSelection SelectionOf(const std::vector<ItemId>& ids) const;
    // The first row after `row` that is not below it.
    int EndOfBranch(int row) const;

    // Whether a tree has rows to show below the item, and whether it shows them.
    bool IsExpandable(ItemId id) const;
    bool IsExpanded(ItemId id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // All rows have been replaced, and the views have lost their selection.
    void Refilled(bool otherFolder);

private:
    struct Row {
        ItemId id;
        int depth;
    };

    void Show(ItemId top, bool upRow);
    void FollowStore();
    void Refill(bool otherFolder);
    void EndRun();
    void FallBehind();
    bool TakeChangeSingly();

    void OnInserted(ItemId id);
    void OnDeleted(ItemId id, ItemId parent);
    void OnChanged(ItemId id);
    void OnMoved(ItemId id);
    void OnReordered(ItemId parent);
    void OnReset();

    bool ListsChildrenOf(ItemId parent) const;
    std::vector<Row> RowsFrom(ItemId first, int depth) const;
    int RowOf(ItemId id) const;
    int ParentRowOf(ItemId id) const;
    int PlaceFor(ItemId id) const;
    void Insert(int at, const std::vector<Row>& rows);
    void Remove(int first, int end);
    void Redraw(int row);
    QVariant UpRowData(int column, int role) const;

    const LinkTree& m_store;
    const CItemImageList& m_icons;
    const RowLayout m_layout;

    bool m_following = false;
    ItemId m_top = kNoItem;  // the parent of the rows at depth 0
    bool m_upRow = false;
    std::vector<Row> m_rows;

    // A long run of changes, such as an import, is not followed one by one: the rows are filled anew after it.
    int m_changesInRun = 0;
    bool m_behind = false;
    QTimer m_endOfRun;
};
