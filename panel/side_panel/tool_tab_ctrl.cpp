#include "panel/side_panel/tool_tab_ctrl.h"

#include "kit/artwork.h"
#include "store/property_store.h"

#include <QWheelEvent>

CToolTabCtrl::CToolTabCtrl(const CPropertyStore& settings, QWidget* parent) : CViewTabCtrl(parent), m_settings(settings)
{
    Strip().SetIconSize(kItemIconSize);
    // The panel starts too narrow for one row, and a page whose tab is scrolled away would not be found.
    Strip().SetMultiLine(true);
}

void CToolTabCtrl::SelectPage(PanelPage page)
{
    if (int(page) != GetSelectedIndex())
        SelectTab(int(page));
}

void CToolTabCtrl::OnWheel(QWheelEvent* event)
{
    event->setAccepted(!m_settings.tabOptions.testFlag(TabOption::NoWheel));
    if (event->isAccepted())
        TurnWheel(*event);
}

// A page passes the wheel on when it has scrolled to its end; that must not turn the page.
void CToolTabCtrl::wheelEvent(QWheelEvent* event)
{
    if (!GetViewRect().contains(event->position().toPoint()))
        OnWheel(event);
}
