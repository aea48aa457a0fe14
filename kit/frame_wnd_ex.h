// The base of the main window: a rebar along the top whose first band is the menu bar, and accelerator keys.
#pragma once

#include "kit/accelerator_filter.h"
#include "kit/menu_bar.h"
#include "kit/sizable_rebar.h"

#include <QMainWindow>

// Subclasses use setCentralWidget and setStatusBar, but never QMainWindow's own menu bar or toolbars.
class CFrameWndEx : public QMainWindow {
    Q_OBJECT

public:
    static constexpr BandId kMenuBand = 0xE81A;

    explicit CFrameWndEx(QWidget* parent = nullptr);

    // Gives the frame its menu and its keys. Call it once; the route is not used while the frame is destroyed.
    void LoadFrame(MenuTable menu, CommandRoute& route, AcceleratorFilter::Lookup accelerators);

    CSizableReBar& GetReBar() const { return *m_rebar; }
    CMenuBar& GetMenuBar() const { return *m_menuBar; }

protected:
    bool event(QEvent* event) override;

private:
    CSizableReBar* m_rebar;
    CMenuBar* m_menuBar;
    std::unique_ptr<AcceleratorFilter> m_accelerators;
};
