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
    void KeepClearOfToolBar();

    // These take the current row of a list. Rows are those of the list of the bar's buttons.
    void Add();
    void AddBefore(int row);
    void Remove();
    void MoveTo(int row);
    void OnDropped(const ButtonList* source, const ButtonList* target, int beforeRow);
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
