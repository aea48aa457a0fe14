#include "app/options/command_combo_box.h"

#include "app/options/command_select_dialog.h"
#include "res/string_table.h"

namespace {

constexpr Command kFirstEntries[] = {
    Command::None,
    Command::CloseTab,
    Command::CloseTabsToRight,
    Command::CloseAllTabs,
    Command::CloseOtherTabs,
    Command::Back,
    Command::Forward,
    Command::UpDirectory,
    Command::Refresh,
    Command::RefreshAll,
    Command::StopAll,
    Command::ToggleScripts,
    Command::ToggleJava,
    Command::ToggleActiveXDownload,
    Command::ToggleActiveXRun,
    Command::ShiftLock,
    Command::TabLock,
    Command::BothLocks,
    Command::GetUrl,
    Command::OpenClipboardText,
    CCommandComboBox::kOtherCommand,
};

// All of those, and a few that the chooser has added, show without scrolling.
constexpr int kVisibleEntries = 25;

QString EntryText(Command command)
{
    if (command == Command::None)
        return Text(StringId::NoCommand);
    return command == CCommandComboBox::kOtherCommand ? Text(StringId::OtherCommand) : CommandTip(command);
}

}  // namespace

CCommandComboBox::CCommandComboBox(const CMenuBar& menuBar, QWidget* parent) : QComboBox(parent), m_menuBar(menuBar)
{
    setMaxVisibleItems(kVisibleEntries);
    SetCommands(kFirstEntries);
    connect(this, &QComboBox::activated, this, &CCommandComboBox::OnSelChange);
}

void CCommandComboBox::SelectCommand(Command command)
{
    if (EntryText(command).isEmpty())
        command = Command::None;
    if (findData(qint32(command)) < 0)
        SetCommands({&command, 1});
    setCurrentIndex(findData(qint32(command)));
}

void CCommandComboBox::SetCommands(std::span<const Command> commands)
{
    for (const Command command : commands)
        addItem(EntryText(command), qint32(command));
}

void CCommandComboBox::OnSelChange()
{
    if (GetSelectedCommand() != kOtherCommand)
        return;
    CCommandSelectDlg chooser(m_menuBar, this);
    if (chooser.exec() == QDialog::Accepted)
        SelectCommand(chooser.GetCommand());
}
