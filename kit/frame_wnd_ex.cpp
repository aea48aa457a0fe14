#include "kit/frame_wnd_ex.h"

#include <QEvent>

CFrameWndEx::CFrameWndEx(QWidget* parent)
    : QMainWindow(parent), m_rebar(new CSizableReBar(this)), m_menuBar(new CMenuBar(m_rebar))
{
    m_rebar->AddBar(m_menuBar, {.id = kMenuBand, .alwaysShown = true});
    setMenuWidget(m_rebar);
}

void CFrameWndEx::LoadFrame(MenuTable menu, CommandRoute& route, AcceleratorFilter::Lookup accelerators)
{
    m_menuBar->SetMenu(new CommandMenu(menu, route, this));
    m_accelerators = std::make_unique<AcceleratorFilter>(*this, route, std::move(accelerators));
}

bool CFrameWndEx::event(QEvent* event)
{
    // Prompts come from CommandRoute::Hovered. The empty status tips that menus send would wipe them out.
    return event->type() == QEvent::StatusTip || QMainWindow::event(event);
}
