#include "panel/views/history_tree_view.h"

#include "store/document.h"

CHistoryTreeView::CHistoryTreeView(CQuilDoc& document, const CItemImageList& icons, QWidget* parent)
    : CItemTreeView(document, document.GetHistory(), icons, parent)
{
    const LinkTree* history = &GetStore();
    connect(history, &LinkTree::MarkChanged, this, [this](ItemId day) { m_openedDays.insert(day); });
    connect(history, &LinkTree::ItemDeleted, this, [this](ItemId id) { m_shownEntries.remove(id); });
    connect(history, &LinkTree::TreeReset, this, &CHistoryTreeView::ShowFirstEntries);
    ShowFirstEntries();
    document.SetHistoryTreeView(this);
}

CHistoryTreeView::~CHistoryTreeView()
{
    Document().SetHistoryTreeView(nullptr);
}

// A day that has not been opened shows the entry that was its first when the history was read, and those filed
// since. An entry that comes first because the one before it has gone is not shown by that.
void CHistoryTreeView::ShowFirstEntries()
{
    m_shownEntries.clear();
    m_openedDays.clear();
    const LinkTree& history = GetStore();
    for (const ItemId day : history.GetChildren(kRootId)) {
        if (const ItemId first = history.GetChild(day))
            m_shownEntries.insert(first);
    }
}

bool CHistoryTreeView::ShowsEntry(ItemId id) const
{
    const ItemId day = GetStore().GetParent(id);
    return m_shownEntries.contains(id) || m_openedDays.contains(day) || day == GetCurrentFolder();
}

void CHistoryTreeView::EntryFiled(ItemId id)
{
    m_shownEntries.insert(id);
}
