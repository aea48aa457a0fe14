// The command chooser: lets the user pick any command of the main menu, as that menu is at the moment.
#pragma once

#include "res/commands.h"

#include <QDialog>

class CMenuBar;
class CommandMenu;
class QComboBox;
class QListWidget;

class CCommandSelectDlg : public QDialog {
public:
    explicit CCommandSelectDlg(const CMenuBar& menuBar, QWidget* parent = nullptr);

    // Command::None while no command is selected.
    Command GetCommand() const;

private:
    void OnSelChangeCategory();
    void ListCommands(CommandMenu& menu, const QString& prefix);

    CommandMenu& m_menu;
    QComboBox* m_categories;  // one for each top-level menu, in their order
    QListWidget* m_commands;
};
