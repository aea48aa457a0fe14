// What the tests of the bars share: a route that records, and a toolbar with a button of each kind.
#pragma once

#include "kit/tool_bar_ex.h"

#include <QSet>

using Commands = std::vector<Command>;

// Records the commands that a bar sends instead of carrying them out. One range from 1 to 0xFFFF
// covers them, and a test steers the answers by filling `disabled` and `checked`, which are read
// at each query. The callbacks hold a pointer to this object, so it must stay where it was built.
struct RecordingRoute {
    RecordingRoute()
    {
        constexpr Command kFirst{1};
        commands.AddRange(kFirst, Command{0xFFFF}, [this](int index) { sent.push_back(CommandAt(kFirst, index)); })
            .EnabledWhen([this](int index) { return !disabled.contains(CommandAt(kFirst, index)); })
            .CheckedWhen([this](int index) { return checked.contains(CommandAt(kFirst, index)); });
    }

    Commands sent;
    QSet<Command> disabled;
    QSet<Command> checked;
    // Must stay above `route`, which is built from it, since members are initialized in the order
    // of their declaration.
    CommandMap commands;
    CommandRoute route{commands};
};

class SampleToolBar : public CToolBarEx {
public:
    explicit SampleToolBar(CommandRoute& route, QWidget* parent = nullptr) : CToolBarEx(route, parent)
    {
        // Being static, the table outlives the constructor.
        static constexpr TBBUTTONEX kButtons[] = {
            {0, Command::Back, ButtonStyle::DropDown},
            {2, Command::Stop},
            ToolBarSeparator(),
            {3, Command::Refresh},
            {4, Command::Home},
            {26, Command::TextSizeMenu, ButtonStyle::WholeDropDown},
            ToolBarSeparator(false),
            {19, Command::Print, ButtonStyle::Button, false},
        };
        SetBitmaps(ToolStrip::Navigation, IconOption::Large);
        SetButtons(kButtons, TextOption::Right);
    }

    bool HasButtonText(Command command) const override { return command == Command::Back; }
};
