/*
 * Shows the children of the link-bar folder as buttons and opens what is chosen from them.
 * ReadButtons copies the items into m_buttons, where a button's position is also the offset of its
 * command, which ButtonOf uses to get back to the item. For a folder's menu, NumberMenuItems first
 * assigns commands to the links below it in m_menuItems; BuildMenu then fills the menu and its
 * submenus from that table, and OnMenuCommand looks the chosen command up in it.
 */
#include "panel/link_bar.h"

#include "kit/command_menu.h"
#include "panel/item_image_list.h"
#include "store/document.h"

namespace {

constexpr int kMostButtons = CommandCount(Command::LinkBarButtonFirst, Command::LinkBarButtonLast);
constexpr int kMostMenuLinks = CommandCount(Command::LinkBarMenuFirst, Command::LinkBarMenuLast);

bool OpensPages(ItemType type)
{
    return type == ItemType::Link || type == ItemType::LinkGroup;
}

}  // namespace

CLinkBar::CLinkBar(CQuilDoc& document, const CItemImageList& icons, CommandRoute& route, QWidget* parent)
    : CToolBarEx(route, parent), m_document(document), m_icons(icons), m_menuRoute(route)
{
    m_commands.AddRange(Command::LinkBarButtonFirst, Command::LinkBarButtonLast,
                        [this](int index) { OnButtonCommand(CommandAt(Command::LinkBarButtonFirst, index)); });
    m_commands.AddRange(Command::LinkBarMenuFirst, Command::LinkBarMenuLast,
                        [this](int index) { OnMenuCommand(index); });
    connect(this, &CToolBarEx::DropDown, this, &CLinkBar::OnDropDown);
}

void CLinkBar::InitButtons()
{
    SetImageList([this](int image) { return m_icons.GetIcon(image); }, kItemIconSize);
    m_buttons = ReadButtons();
    ShowButtons();
    connect(&m_document, &CQuilDoc::FavoritesChanged, this, &CLinkBar::Rebuild);
}

QString CLinkBar::GetButtonText(Command command) const
{
    const Button* button = ButtonOf(command);
    return button ? button->title : QString();
}

std::vector<CLinkBar::Button> CLinkBar::ReadButtons() const
{
    const LinkTree& favorites = m_document.GetFavorites();
    std::vector<Button> buttons;
    ItemId id = favorites.GetChild(kLinkBarFolderId);
    // The limit is the number of commands reserved for buttons; children beyond it get no button.
    for (; id && buttons.size() < kMostButtons; id = favorites.GetNext(id)) {
        const LinkItem& item = *favorites.Find(id);
        buttons.push_back(
            {id, item.GetTitle(), CItemImageList::GetIconIndex(item, false), item.GetType() == ItemType::Folder});
    }
    return buttons;
}

// Most changes of the favorites, and every visit, leave the buttons as they are.
void CLinkBar::Rebuild()
{
    // Buttons are compared by id, title, image and isFolder, so a change to anything else in the
    // items does not touch the toolbar.
    if (std::vector<Button> buttons = ReadButtons(); buttons != m_buttons) {
        m_buttons = std::move(buttons);
        ShowButtons();
    }
}

void CLinkBar::ShowButtons()
{
    std::vector<TBBUTTONEX> table;
    for (const Button& button : m_buttons) {
        // The table's size before the insertion is the position of this button, so the third one
        // gets the first command plus 2.
        table.push_back({button.image, CommandAt(Command::LinkBarButtonFirst, int(table.size())),
                         button.isFolder ? ButtonStyle::WholeDropDown : ButtonStyle::Button});
    }
    if (table.empty())
        table.push_back({CItemImageList::GetMiscIconIndex(MiscIcon::Empty), Command::LinkBarPlaceholder});
    SetButtons(table, TextOption::Right);
}

const CLinkBar::Button* CLinkBar::ButtonOf(Command command) const
{
    // A command below the range gives a negative difference, which becomes a huge unsigned number,
    // so one comparison rejects both sides.
    const auto index = std::size_t(qint32(command) - qint32(Command::LinkBarButtonFirst));
    return index < m_buttons.size() ? &m_buttons[index] : nullptr;
}

void CLinkBar::OnButtonCommand(Command command)
{
    LinkTreeEx& favorites = m_document.GetFavorites();
    const Button* button = ButtonOf(command);
    // The id is copied because Rebuild may replace m_buttons when the favorites change, which
    // would leave the pointer dangling.
    const ItemId id = button ? button->id : kNoItem;
    if (!OpensPages(favorites.GetType(id)))
        return;
    // A visit from the bar is not worth a save.
    m_document.OpenItem(favorites, id, m_document.Settings().TestGeneral(General::NewTabFromLinkBar), false,
                        CQuilDoc::OpenMark::Nothing);
    favorites.RecordVisit(id);
    m_document.UpdateAllViewsAndNotify();
}

void CLinkBar::OnDropDown(Command command, const QRect& buttonOnScreen)
{
    const Button* button = ButtonOf(command);
    if (!button)
        return;
    const ItemId folder = button->id;
    // This must come before the menu is built, since BuildMenu leaves out what is not in the
    // table.
    NumberMenuItems(folder);
    TrackMenu(
        m_menuRoute, [=, this](CommandMenu& menu) { BuildMenu(folder, menu); }, buttonOnScreen, this);
}

// The commands are handed out in the order of the tree, whichever submenus are opened later.
void CLinkBar::NumberMenuItems(ItemId folder)
{
    const LinkTree& favorites = m_document.GetFavorites();
    m_menuItems.clear();
    int links = 0;
    int depth = 0;
    // If the folder holds link A, a subfolder with links B and C, then link D, they get the
    // offsets 0, 1, 2 and 3, even if the subfolder is never opened. The walk stops when the
    // commands run out, and what it has not reached stays out of the menu.
    for (ItemId id = folder; id && links < kMostMenuLinks;) {
        const ItemType type = favorites.GetType(id);
        // Folders are entered without a command, by which BuildMenu tells a submenu from a link.
        // Items that are neither folders nor open pages are not entered at all.
        if (type == ItemType::Folder)
            m_menuItems.insert(id, Command::None);
        else if (OpensPages(type))
            m_menuItems.insert(id, CommandAt(Command::LinkBarMenuFirst, links++));
        id = favorites.NextInSubtree(id, folder, depth, type == ItemType::Folder);
    }
}

void CLinkBar::BuildMenu(ItemId folder, CommandMenu& menu) const
{
    const LinkTree& favorites = m_document.GetFavorites();
    for (const ItemId id : favorites.GetChildren(folder)) {
        const auto listed = m_menuItems.constFind(id);
        if (listed == m_menuItems.cend())
            continue;
        const QString text = EscapeMenuText(favorites.GetTitle(id));
        if (*listed == Command::None)
            menu.AddSubmenu(text, [=, this](CommandMenu& submenu) { BuildMenu(id, submenu); });
        else
            menu.AddCommand(*listed, text);
    }
}

void CLinkBar::OnMenuCommand(int index)
{
    LinkTreeEx& favorites = m_document.GetFavorites();
    // A menu command was handed out to one item at most, so the reverse search is unambiguous;
    // kNoItem stands for one that was not handed out.
    const ItemId id = m_menuItems.key(CommandAt(Command::LinkBarMenuFirst, index), kNoItem);
    LinkTreeItem item;
    if (!favorites.GetItem(id, item))
        return;
    if (TabHost* tabs = m_document.GetTabHost())
        tabs->OpenItem(item, {.newTab = m_document.Settings().TestGeneral(General::NewTabFromLinkBar)});
    favorites.RecordVisit(id);
    m_document.UpdateAllViewsAndNotify();
    m_document.File().SetModified();
}
