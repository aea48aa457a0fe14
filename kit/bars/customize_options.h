// The pane of the customize dialog in which a toolbar's text and icon options are chosen.
#pragma once

#include <QWidget>

class CToolBarEx;
class QComboBox;

class CCustomizeOptionsDlg : public QWidget {
    Q_OBJECT

public:
    // A choice applies to the toolbar at once.
    explicit CCustomizeOptionsDlg(CToolBarEx& toolBar, QWidget* parent = nullptr);

    // Selects the options that the toolbar has now.
    void ShowOptions();

signals:
    void IconOptionChosen();

private:
    CToolBarEx& m_toolBar;
    QComboBox* m_text;
    QComboBox* m_icons;
};
