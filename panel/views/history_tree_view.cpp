#include "panel/views/history_tree_view.h"

#include "store/document.h"

CHistoryTreeView::CHistoryTreeView(CQuilDoc& document, const CItemImageList& icons, QWidget* parent)
    : CItemTreeView(document, document.GetHistory(), icons, parent)
{
    const LinkTree* history = &GetStore();
    connect(history, &LinkTree::MarkChanged, this, [this](ItemId day) { m_openedDays.insert(day); });
    connect(history, &LinkTree::ItemDeleted, this, [this](ItemId id) { m_shownEntries.remove(id); });
    connect(history, &LinkTree::TreeReset, this, [this] {
        m_shownEntries.clear();
        m_openedDays.clear();
    });
    document.SetHistoryTreeView(this);
}

CHistoryTreeView::~CHistoryTreeView()
{
    Document().SetHistoryTreeView(nullptr);
}

bool CHistoryTreeView::ShowsEntry(ItemId id) const
{
    const ItemId day = GetStore().GetParent(id);
    return m_shownEntries.contains(id) || id == GetStore().GetChild(day) || m_openedDays.contains(day) ||
           day == GetCurrentFolder();
}

void CHistoryTreeView::EntryFiled(ItemId id)
{
    m_shownEntries.insert(id);
    if (const ItemId formerFirst = GetStore().GetNext(id))
        m_shownEntries.insert(formerFirst);
}
