#include "app/menus/favorite_menu.h"

#include "app/menus/menu_title.h"
#include "kit/command_menu.h"
#include "store/document.h"

FavoriteMenu::FavoriteMenu(CQuilDoc& document, CommandRoute& route) : m_document(document), m_route(route)
{
    m_commands.Add(Command::RebuildFavoriteMenu, [this] { StartFavoriteMenuThread(); });
    m_commands.Add(Command::FavoriteMenuDone, [this] { OnFavoriteMenuDone(); });
    m_commands.AddRange(Command::FavoriteFirst, Command::FavoriteLast, [this](int index) { OnFavoriteMenu(index); });
}

void FavoriteMenu::Attach(CommandMenu& menu)
{
    menu.SetFiller([this](CommandMenu& top) { AddEntries(CurrentPlan(), 0, top); });
    // Only now, since a change makes the menu fill itself again.
    connect(&m_document, &CQuilDoc::FavoritesChanged, this, [this, &menu] {
        menu.Invalidate();
        m_route.Post(Command::RebuildFavoriteMenu);
    });
}

void FavoriteMenu::StartFavoriteMenuThread()
{
    const LinkTree& favorites = m_document.GetFavorites();
    if (m_build.valid() || m_revision == favorites.Revision())
        return;
    m_revision = favorites.Revision();
    m_build = std::async(std::launch::async, [&route = m_route, snapshot = favorites.Snapshot()] {
        const Plan plan = std::make_shared<FavoriteMenuPlan>(FillFavoriteMenu(snapshot));
        route.Post(Command::FavoriteMenuDone);
        return plan;
    });
}

void FavoriteMenu::OnFavoriteMenuDone()
{
    if (m_build.valid())
        m_plan = m_build.get();
    // For what has changed during the build.
    StartFavoriteMenuThread();
}

FavoriteMenu::Plan FavoriteMenu::CurrentPlan()
{
    do
        OnFavoriteMenuDone();
    while (m_build.valid());
    return m_plan;
}

void FavoriteMenu::AddEntries(const Plan& plan, int level, CommandMenu& menu)
{
    for (const FavoriteMenuPlan::Entry& entry : plan->menus[level]) {
        const QString text = EscapeMenuText(FitToMenu(entry.title, menu));
        if (entry.command == Command::None)
            menu.AddSubmenu(text, std::bind_front(&AddEntries, plan, entry.submenu));
        else
            menu.AddCommand(entry.command, text);
    }
}

void FavoriteMenu::OnFavoriteMenu(int index)
{
    const Plan plan = CurrentPlan();
    if (index >= std::ssize(plan->items))
        return;
    // The visit comes first, so that the save which opening may cause includes it.
    LinkTreeEx& favorites = m_document.GetFavorites();
    favorites.RecordVisit(plan->items[index]);
    m_document.OpenItem(favorites, plan->items[index], m_document.Settings().TestGeneral(General::NewTabFromMenu));
    m_document.UpdateAllViewsAndNotify();
}
