// The four pages of the side panel. They serve the document from the start; their tabs are made when first needed.
#pragma once

#include "panel/side_panel/panel_page.h"

#include <QWidget>

#include <array>
#include <functional>

class CItemImageList;
class CQuilDoc;
class CQuilHtmlView;
class CToolTabCtrl;
class CToolTreeView;
class CommandMap;
class ItemView;

class CToolFormView : public QWidget {
    Q_OBJECT

public:
    // `activePage` gives the browser view of the active tab, or null.
    CToolFormView(CQuilDoc& document, const CItemImageList& icons, std::function<CQuilHtmlView*()> activePage,
                  QWidget* parent = nullptr);

    PanelPage CurrentPage() const { return m_page; }
    void SelectPage(PanelPage page);
    ItemView& GetView(PanelPage page) const { return *m_views[std::size_t(page)]; }
    const CommandMap& ExtractionCommands() const;
    CToolTabCtrl& GetTabCtrl();

signals:
    void PageChanged(PanelPage page);
    // The extracted links are to be seen: the Tools page has come forward, and this view is to be shown too.
    void ShowRequested();

private:
    void SetPage(PanelPage page);

    CQuilDoc& m_document;
    CToolTreeView* m_tools;
    std::array<ItemView*, kPanelPageCount> m_views;
    PanelPage m_page = PanelPage::Tree;
    CToolTabCtrl* m_tabs = nullptr;
};
