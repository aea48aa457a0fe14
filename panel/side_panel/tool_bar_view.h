// The toolbars of the side panel, of which the one for the current page is shown.
#pragma once

#include <QWidget>

class CSizableReBar;
class CommandRoute;

enum class PanelToolBar { Favorites, History, Function };

class CToolBarView : public QWidget {
    Q_OBJECT

public:
    explicit CToolBarView(CommandRoute& route, QWidget* parent = nullptr);

    void ShowToolBar(PanelToolBar shown);

private:
    CSizableReBar* m_reBar;
};
