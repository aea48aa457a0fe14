/*
 * Puts the links of the active page into a new folder at the top of the tree. Extract() brings the
 * tree forward, inserts a folder named after the page and has the page deliver the links into it,
 * while ExtractDetailed() leaves this to a dialog.
 */
#include "panel/views/tool_tree_view.h"

#include "browser/quil_html_view.h"
#include "panel/link_extract_dialog.h"
#include "store/document.h"

#include <QPointer>

namespace {

constexpr std::pair<Command, Extraction> kExtractions[] = {
    {Command::ExtractLinks, {.links = true}},
    {Command::ExtractSelectedLinks, {.selectionOnly = true, .links = true}},
    {Command::ExtractImages, {.images = true}},
    {Command::ExtractSelectedImages, {.selectionOnly = true, .images = true}},
};

}  // namespace

CToolTreeView::CToolTreeView(CQuilDoc& document, const CItemImageList& icons,
                             std::function<CQuilHtmlView*()> activePage, QWidget* parent)
    : CItemTreeView(document, document.GetLinkExtractTree(), icons, parent), m_activePage(std::move(activePage))
{
    for (const auto& [command, what] : kExtractions)
        m_extractionCommands.Add(command, [this, what = what] { Extract(what); });
    m_extractionCommands.Add(Command::ExtractDetailed, [this] { ExtractDetailed(); });
}

void CToolTreeView::Extract(const Extraction& what)
{
    emit ShowRequested();
    CQuilHtmlView* page = m_activePage();
    // Without an active page the tree has still been brought forward, but gets no folder.
    if (!page)
        return;
    const ItemId folder =
        GetStore().InsertItem(LinkItem(ItemType::Folder, page->GetPageTitle()), kRootId, kInsertFirst);
    // The view or the folder may be gone when the links arrive. The QPointer turns null with the
    // view, and the folder is looked up by id before it is filled.
    page->ExtractLinks(what, [view = QPointer(this), folder](const QList<PageLink>& links) {
        if (view && view->GetStore().Contains(folder))
            view->GetStore().InsertLinks(folder, kInsertLast, links);
    });
}

void CToolTreeView::ExtractDetailed()
{
    CLinkExtractDlg dialog(m_activePage(), GetStore(), window());
    if (dialog.exec() == QDialog::Accepted)
        emit ShowRequested();
}
