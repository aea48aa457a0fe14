// The pages of the side panel with their tabs below them.
#pragma once

#include "browser/tabs/view_tab_ctrl.h"
#include "panel/side_panel/panel_page.h"

class CPropertyStore;

class CToolTabCtrl : public CViewTabCtrl {
    Q_OBJECT

public:
    explicit CToolTabCtrl(const CPropertyStore& settings, QWidget* parent = nullptr);

    void SelectPage(PanelPage page);
    // Turns to the next or previous page, unless the user has switched that off.
    void OnWheel(QWheelEvent* event);

signals:
    void PageChanged(PanelPage page);

protected:
    void OnTabActivated() override { emit PageChanged(PanelPage(GetSelectedIndex())); }
    void wheelEvent(QWheelEvent* event) override;

private:
    const CPropertyStore& m_settings;
};
