// The tree of the history. It also tells the document which entries count as shown, whether or not it is on screen.
#pragma once

#include "panel/views/item_tree_view.h"
#include "store/document_peers.h"

#include <QSet>

class CHistoryTreeView : public CItemTreeView, public HistoryView {
    Q_OBJECT

public:
    CHistoryTreeView(CQuilDoc& document, const CItemImageList& icons, QWidget* parent = nullptr);
    ~CHistoryTreeView() override;

    // Those filed in this run, the first of each day as read, and all of a day that has been opened.
    bool ShowsEntry(ItemId id) const override;
    void EntryFiled(ItemId id) override;

private:
    void ShowFirstEntries();

    QSet<ItemId> m_shownEntries;
    QSet<ItemId> m_openedDays;
};
