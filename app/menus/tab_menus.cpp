#include "app/menus/tab_menus.h"

#include "app/menus/menu_title.h"
#include "browser/html_form_view.h"
#include "kit/command_menu.h"
#include "res/main_menu.h"
#include "res/string_table.h"
#include "store/property_store.h"

TabMenus::TabMenus(CPropertyStore& settings, CHtmlFormView& tabHost) : m_settings(settings), m_tabHost(tabHost)
{
    const auto reopen = [this](int index) {
        m_tabHost.OpenURL(m_settings.GetRecentClosedURL(index).ForAddress(),
                          m_settings.TestGeneral(General::NewTabFromRecentClosed));
    };
    m_commands.AddRange(Command::RecentClosedFirst, Command::RecentClosedLast, reopen).EnabledWhen([this](int index) {
        return index < m_settings.GetRecentClosedCount();
    });
    m_commands.Add(Command::ClearRecentClosed, [this] { m_settings.ClearRecentClosed(); });
}

void TabMenus::BuildRecentCloseMenu(CommandMenu& menu) const
{
    if (m_settings.recentCloseHistoryCount == 0)
        return;
    menu.AddCommand(Command::ClearRecentClosed, Text(StringId::ClearRecentClosed));
    menu.addSeparator();
    if (m_settings.GetRecentClosedCount() == 0)
        menu.AddCommand(Command::RecentClosedFirst, Text(StringId::RecentClosed));
    const int count = std::min(m_settings.GetRecentClosedCount(), m_settings.recentCloseHistoryCount);
    for (int i = 0; i < count; ++i)
        menu.AddCommand(CommandAt(Command::RecentClosedFirst, i),
                        NumberedMenuText(i, m_settings.GetRecentClosedTitle(i)));
}

void TabMenus::BuildTabListMenu(CommandMenu& menu) const
{
    const QList<PageLink> pages =
        m_tabHost.GetTabCtrl().GetPages().mid(0, CommandCount(Command::OpenTabFirst, Command::OpenTabLast));
    for (int i = 0; i < pages.size(); ++i) {
        const QString& text = pages[i].title.isEmpty() ? pages[i].url : pages[i].title;
        menu.AddCommand(CommandAt(Command::OpenTabFirst, i), NumberedMenuText(i, FitToMenu(text, menu)));
    }
}

void TabMenus::BuildDropDown(Command button, CommandMenu& menu) const
{
    if (button == Command::TextSizeMenu)
        return menu.AddEntries(TextSizeMenuTable());
    const TravelDirection direction = button == Command::Back ? TravelDirection::Back : TravelDirection::Forward;
    for (const TravelEntry& entry : m_tabHost.GetActiveHtmlView()->BuildTravelMenu(direction))
        menu.AddCommand(entry.command, EscapeMenuText(FitToMenu(entry.title, menu)));
}
