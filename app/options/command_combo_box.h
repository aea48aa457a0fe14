// A drop-down list in which the user picks a command: none, one of the common ones, or any other through the chooser.
#pragma once

#include "res/commands.h"

#include <QComboBox>

#include <span>

class CMenuBar;

class CCommandComboBox : public QComboBox {
public:
    // The id of the entry that opens the chooser.
    static constexpr Command kOtherCommand = Command(-1);

    // The chooser lists the commands of the bar's menu.
    explicit CCommandComboBox(const CMenuBar& menuBar, QWidget* parent = nullptr);

    Command GetSelectedCommand() const { return Command(currentData().toInt()); }
    // A command that the list lacks is added at its end. One that has no name selects Command::None.
    void SelectCommand(Command command);

private:
    void SetCommands(std::span<const Command> commands);
    void OnSelChange();

    const CMenuBar& m_menuBar;
};
