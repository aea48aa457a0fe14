// The left column of the main window: a caption, the toolbar of the page that is shown, and the four pages. The pages
// serve the document from the start; everything that can be seen is made when the panel is first shown.
#pragma once

#include "panel/side_panel/panel_page.h"
#include "res/commands.h"

#include <QWidget>

#include <array>
#include <functional>

class CItemImageList;
class CLeftCaptionView;
class CQuilDoc;
class CQuilHtmlView;
class CToolBarView;
class CToolTabCtrl;
class CToolTreeView;
class CommandMap;
class CommandRoute;
class ItemView;

class SidePanel : public QWidget {
    Q_OBJECT

public:
    // `activePage` gives the browser view of the active tab, or null.
    SidePanel(CQuilDoc& document, const CItemImageList& icons, std::function<CQuilHtmlView*()> activePage,
              QWidget* parent = nullptr);

    PanelPage CurrentPage() const { return m_page; }
    void SelectPage(PanelPage page);

    ItemView& GetView(PanelPage page) const { return *m_views[std::size_t(page)]; }
    // The commands of the page that is shown.
    const CommandMap& Commands() const;
    // The five extraction commands, which apply whichever page is shown.
    const CommandMap& ExtractionCommands() const;

signals:
    // The close button of the caption was pressed.
    void CloseRequested();
    // One of the pages has received the keyboard focus.
    void Activated();
    // The address under the pointer, or an empty text.
    void StatusText(const QString& text);
    void CommandStatesChanged();
    // A toolbar button or menu entry is pointed at, or, with Command::None, no longer is.
    void CommandHovered(Command command);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreatePanes();
    void OnPageChanged(PanelPage page);

    CQuilDoc& m_document;
    CToolTreeView* m_tools;
    std::array<ItemView*, kPanelPageCount> m_views;
    CommandRoute* m_toolBarRoute;
    PanelPage m_page = PanelPage::Tree;

    CLeftCaptionView* m_caption = nullptr;
    CToolBarView* m_toolBars = nullptr;
    CToolTabCtrl* m_tabs = nullptr;
};
