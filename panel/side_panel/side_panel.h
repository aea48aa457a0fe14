// The left column of the main window: a caption, the toolbar of the page that is shown, and the four pages.
// Everything that can be seen is made when the panel is first shown.
#pragma once

#include "panel/side_panel/tool_form_view.h"
#include "res/commands.h"

class CommandRoute;

class SidePanel : public QWidget {
    Q_OBJECT

public:
    // `activePage` gives the browser view of the active tab, or null.
    SidePanel(CQuilDoc& document, const CItemImageList& icons, std::function<CQuilHtmlView*()> activePage,
              QWidget* parent = nullptr);

    PanelPage CurrentPage() const { return m_pages->CurrentPage(); }
    void SelectPage(PanelPage page) { m_pages->SelectPage(page); }

    ItemView& GetView(PanelPage page) const { return m_pages->GetView(page); }
    // The commands of the page that is shown.
    const CommandMap& Commands() const;
    // The five extraction commands, which apply whichever page is shown.
    const CommandMap& ExtractionCommands() const { return m_pages->ExtractionCommands(); }

signals:
    // The close button of the caption was pressed.
    void CloseRequested();
    // The panel has something to show and is to be shown, if it is not.
    void ShowRequested();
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

    CToolFormView* m_pages;
    CommandRoute* m_toolBarRoute;
};
