// The toolbar that shows the link-bar folder of the favorites: a link opens with one click, a folder drops down a menu.
#pragma once

#include "kit/tool_bar_ex.h"
#include "store/link_item.h"

#include <QHash>

class CItemImageList;
class CQuilDoc;
class CommandMenu;

class CLinkBar : public CToolBarEx {
    Q_OBJECT

public:
    CLinkBar(CQuilDoc& document, const CItemImageList& icons, CommandRoute& route, QWidget* parent = nullptr);

    // Those of the buttons and of their menus. They belong in the route.
    const CommandMap& Commands() const { return m_commands; }

    // From now on the bar follows the favorites by itself.
    void InitButtons() override;
    QString GetButtonText(Command command) const override;

private:
    struct Button {
        ItemId id;
        QString title;
        int image;
        bool isFolder;

        bool operator==(const Button&) const = default;
    };

    std::vector<Button> ReadButtons() const;
    void Rebuild();
    void ShowButtons();
    const Button* ButtonOf(Command command) const;

    void OnButtonCommand(Command command);
    void OnDropDown(Command command, const QRect& buttonOnScreen);
    void NumberMenuItems(ItemId folder);
    void BuildMenu(ItemId folder, CommandMenu& menu) const;
    void OnMenuCommand(int index);

    CQuilDoc& m_document;
    const CItemImageList& m_icons;
    CommandRoute& m_menuRoute;
    CommandMap m_commands;
    std::vector<Button> m_buttons;
    // What the menu that was last opened holds, at every depth. Folders have no command.
    QHash<ItemId, Command> m_menuItems;
};
