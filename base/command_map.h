// What one target of the command route does for each of its commands, and how their states read.
#pragma once

#include "res/commands.h"

#include <deque>
#include <functional>
#include <optional>

struct CommandState {
    enum class Mark { None, Check, Radio };

    bool enabled = true;
    Mark mark = Mark::None;  // which mark the command can carry
    bool checked = false;

    bool operator==(const CommandState&) const = default;
};

class CommandMap {
public:
    // One command or one range of them. The conditions of a range may take the index within it.
    class Entry {
    public:
        template <typename F>
        Entry& EnabledWhen(F condition)
        {
            m_enabled = Indexed(std::move(condition));
            return *this;
        }

        template <typename F>
        Entry& CheckedWhen(F condition, CommandState::Mark mark = CommandState::Mark::Check)
        {
            m_checked = Indexed(std::move(condition));
            m_mark = mark;
            return *this;
        }

    private:
        friend class CommandMap;

        template <typename F>
        static std::function<bool(int)> Indexed(F condition)
        {
            if constexpr (std::is_invocable_v<F, int>)
                return condition;
            else
                return [condition](int) { return bool(condition()); };
        }

        std::optional<int> IndexOf(Command command) const;

        Command m_first = Command::None;
        Command m_last = Command::None;
        std::function<void(int)> m_action;
        std::function<bool(int)> m_enabled;
        std::function<bool(int)> m_checked;
        CommandState::Mark m_mark = CommandState::Mark::None;
    };

    Entry& Add(Command command, std::function<void()> action);
    // The action receives the index of the command within the range.
    Entry& AddRange(Command first, Command last, std::function<void(int)> action);
    // For a command whose state this target knows while another one carries it out.
    Entry& AddState(Command command);

    bool Handles(Command command) const;
    // Carries the command out, whatever its state. False when this map has no action for it.
    bool Execute(Command command) const;
    // Nothing when this map sets no condition on the command.
    std::optional<CommandState> State(Command command) const;

private:
    const Entry* FindAction(Command command) const;

    std::deque<Entry> m_entries;
};
