/*
 * Keeps a list of entries, each covering an inclusive span of commands, and looks a command up in
 * it by walking from the front. Actions and conditions are looked up separately, so one entry can
 * carry a command out while another says how it reads.
 */
#include "base/command_map.h"

std::optional<int> CommandMap::Entry::IndexOf(Command command) const
{
    if (command < m_first || command > m_last)
        return std::nullopt;
    // The place within the range, counted from 0: with a range from 100 to 104, command 102 gives
    // 2.
    return qint32(command) - qint32(m_first);
}

CommandMap::Entry& CommandMap::Add(Command command, std::function<void()> action)
{
    return AddRange(command, command, [action = std::move(action)](int) { action(); });
}

CommandMap::Entry& CommandMap::AddRange(Command first, Command last, std::function<void(int)> action)
{
    // A deque does not move its entries when it grows at the end, so the returned reference stays
    // good after later additions.
    Entry& entry = m_entries.emplace_back();
    entry.m_first = first;
    entry.m_last = last;
    entry.m_action = std::move(action);
    return entry;
}

CommandMap::Entry& CommandMap::AddState(Command command)
{
    return AddRange(command, command, nullptr);
}

const CommandMap::Entry* CommandMap::FindAction(Command command) const
{
    for (const Entry& entry : m_entries) {
        if (entry.m_action && entry.IndexOf(command))
            return &entry;
    }
    return nullptr;
}

bool CommandMap::Handles(Command command) const
{
    return FindAction(command) != nullptr;
}

bool CommandMap::Execute(Command command) const
{
    const Entry* entry = FindAction(command);
    if (!entry)
        return false;
    // A copy, since the action may destroy the map's owner.
    const auto action = entry->m_action;
    action(*entry->IndexOf(command));
    return true;
}

std::optional<CommandState> CommandMap::State(Command command) const
{
    for (const Entry& entry : m_entries) {
        const auto index = entry.IndexOf(command);
        // An entry with neither condition is passed over, so a later one can still answer. A
        // missing enabled condition reads as enabled, a missing checked one as unchecked.
        if (index && (entry.m_enabled || entry.m_checked)) {
            return CommandState{.enabled = !entry.m_enabled || entry.m_enabled(*index),
                                .mark = entry.m_mark,
                                .checked = entry.m_checked && entry.m_checked(*index)};
        }
    }
    return std::nullopt;
}
