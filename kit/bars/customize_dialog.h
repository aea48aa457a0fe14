// The dialog in which the user chooses and orders a toolbar's buttons. Every change applies at once.
#pragma once

#include "res/commands.h"

#include <QDialog>

#include <vector>

class ButtonList;
class CCustomizeOptionsDlg;
class CToolBarEx;

class CCustomizeDialog : public QDialog {
    Q_OBJECT

public:
    explicit CCustomizeDialog(CToolBarEx& toolBar);

private:
    void LayOut();

    void Add();
    void Remove();
    void Move(int step);
    void Reset();

    void Apply(std::vector<Command> buttons, int selectedRow);
    void ShowButtons(int selectedRow);
    void EnableButtons();

    CToolBarEx& m_toolBar;
    ButtonList* m_available;
    ButtonList* m_onBar;
    CCustomizeOptionsDlg* m_options;
    QPushButton* m_remove;
    QPushButton* m_up;
    QPushButton* m_down;
};
