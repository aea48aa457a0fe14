// The favorites in the main menu. After each change a worker thread plans the menu from a snapshot of the tree; the
// entries of each level are made when that level opens.
#pragma once

#include "app/menus/favorite_menu_plan.h"
#include "base/command_map.h"

#include <future>
#include <memory>
#include <optional>

class CQuilDoc;
class CommandMenu;
class CommandRoute;

// Destruction waits for a build that is running.
class FavoriteMenu : public QObject {
public:
    FavoriteMenu(CQuilDoc& document, CommandRoute& route);

    const CommandMap& Commands() const { return m_commands; }
    // The favorites follow the menu's own entries.
    void Attach(CommandMenu& menu);

private:
    using Plan = std::shared_ptr<const FavoriteMenuPlan>;

    void StartFavoriteMenuThread();
    void OnFavoriteMenuDone();
    // Waits for the builder where it is behind, so that a command never stands for what the favorites once held.
    Plan CurrentPlan();
    static void AddEntries(const Plan& plan, int level, CommandMenu& menu);
    void OnFavoriteMenu(int index);

    CQuilDoc& m_document;
    CommandRoute& m_route;
    CommandMap m_commands;
    Plan m_plan;
    std::optional<quint64> m_revision;  // of the tree, when the last build started
    std::future<Plan> m_build;
};
