/*
 * Asks its targets, in order, about a command and lets the first one that answers decide. The list
 * is fetched anew for each question, so it can follow what is active at the moment. Sending a
 * command checks its state first and afterwards announces, through the event loop, that states may
 * have changed.
 */
#include "base/command_route.h"

#include <QPointer>

#include <algorithm>

CommandRoute::CommandRoute(Targets targets, QObject* parent) : QObject(parent), m_targets(std::move(targets)) {}

CommandRoute::CommandRoute(QObject* parent)
    : CommandRoute([](Command) { return std::vector<const CommandMap*>(); }, parent)
{
}

// Only a reference to the map is held, so the map must outlive the route's last question to it.
CommandRoute::CommandRoute(const CommandMap& target, QObject* parent)
    : CommandRoute([&target](Command) { return std::vector{&target}; }, parent)
{
}

void CommandRoute::SetTargets(Targets targets)
{
    m_targets = std::move(targets);
    Invalidate();
}

bool CommandRoute::Handles(Command command) const
{
    return std::ranges::any_of(m_targets(command),
                               [command](const CommandMap* target) { return target && target->Handles(command); });
}

CommandState CommandRoute::State(Command command) const
{
    for (const CommandMap* target : m_targets(command)) {
        if (const auto state = target ? target->State(command) : std::nullopt)
            return *state;
    }
    return {.enabled = Handles(command)};
}

bool CommandRoute::Send(Command command)
{
    if (!State(command).enabled)
        return false;
    // The action may destroy this route, and Invalidate would then touch a dead object.
    const QPointer<CommandRoute> alive(this);
    for (const CommandMap* target : m_targets(command)) {
        if (target && target->Execute(command)) {
            if (alive)
                Invalidate();
            return true;
        }
    }
    return false;
}

void CommandRoute::Post(Command command)
{
    const auto send = [=, this] { Send(command); };
    // With `this` as context, Qt drops the call if the route is gone by then. The state is checked
    // on delivery, not now.
    QMetaObject::invokeMethod(this, send, Qt::QueuedConnection);
}

void CommandRoute::Invalidate()
{
    if (std::exchange(m_invalid, true))
        return;
    const auto announce = [this] {
        // Cleared before the signal, so that a slot which calls Invalidate gets another
        // announcement instead of being swallowed.
        m_invalid = false;
        emit StatesChanged();
    };
    QMetaObject::invokeMethod(this, announce, Qt::QueuedConnection);
}
