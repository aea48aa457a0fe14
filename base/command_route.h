// The way that commands take from menus, keys, gestures and buttons to whoever carries them out.
#pragma once

#include "base/command_map.h"

#include <QObject>

#include <vector>

class CommandRoute : public QObject {
    Q_OBJECT

public:
    // Gives the targets to ask for a command at this moment, in order. Null entries are skipped.
    using Targets = std::function<std::vector<const CommandMap*>(Command)>;

    explicit CommandRoute(Targets targets, QObject* parent = nullptr);
    // A route that asks nobody until SetTargets, for targets that are built after it.
    explicit CommandRoute(QObject* parent = nullptr);
    // A route with one target, such as that of a view's context menu.
    explicit CommandRoute(const CommandMap& target, QObject* parent = nullptr);

    // To be called once every target that `targets` can give exists. Until then no command is handled.
    void SetTargets(Targets targets);

    bool Handles(Command command) const;
    // The state from the first target that sets a condition; without one, enabled when some target handles it.
    CommandState State(Command command) const;

    // Has the first target that handles the command carry it out, unless it is disabled. True when it was.
    bool Send(Command command);
    // Sends the command once control is back in the event loop.
    void Post(Command command);

    // To be called when the state of some command may have changed. Calls are merged into one StatesChanged.
    void Invalidate();

signals:
    void StatesChanged();
    // A menu entry or button of this route is pointed at, or, with Command::None, no longer is.
    void Hovered(Command command);

private:
    Targets m_targets;
    bool m_invalid = false;
};
