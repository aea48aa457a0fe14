// The row type of the tables that describe menus.
#pragma once

#include "res/commands.h"

#include <span>

// A command, a submenu (text and entries) or a separator (neither). After a tab, the text names the keys.
struct MenuEntry {
    constexpr MenuEntry() = default;
    constexpr MenuEntry(Command command, QStringView text) : command(command), text(text) {}
    template <std::size_t N>
    constexpr MenuEntry(QStringView text, const MenuEntry (&entries)[N]) : text(text), m_entries(entries), m_count(N)
    {
    }

    constexpr bool IsSeparator() const { return command == Command::None && !m_entries; }
    constexpr bool IsSubmenu() const { return m_entries != nullptr; }
    constexpr std::span<const MenuEntry> Entries() const { return {m_entries, m_count}; }

    Command command = Command::None;
    QStringView text;

private:
    const MenuEntry* m_entries = nullptr;
    std::size_t m_count = 0;
};

using MenuTable = std::span<const MenuEntry>;

inline constexpr MenuEntry kMenuSeparator;
