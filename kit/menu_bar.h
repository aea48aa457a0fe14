// A frame's menu as a bar that lives in a band of its rebar.
#pragma once

#include "kit/command_menu.h"

#include <QMenuBar>

class CMenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit CMenuBar(QWidget* parent = nullptr);

    // Shows the menu's entries as the bar's buttons. The menu is not owned; null leaves the bar empty.
    void SetMenu(CommandMenu* menu);
    CommandMenu* GetMenu() const { return m_menu; }

private:
    CommandMenu* m_menu = nullptr;
};
