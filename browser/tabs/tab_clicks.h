// Carries out the actions that the settings give to clicks on a tab, and shows the tab's context menu.
#pragma once

#include "browser/tabs/tab_command_map.h"
#include "store/property_store.h"

#include <QObject>
#include <QPointer>

class QMouseEvent;

class TabClicks : public QObject {
public:
    // Belongs to the tab bar from now on.
    explicit TabClicks(CBrowserTabCtrl& tabs);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool OnPress(const QMouseEvent& event);
    void DoTabAction(TabAction action);
    void ShowTabMenu(QPoint position);
    // The tab under the mouse at the last press; null when there was none or it has been closed.
    CQuilHtmlView* GetContextTab() const;

    CBrowserTabCtrl& m_tabs;
    QPointer<CQuilHtmlView> m_contextTab;
    TabCommandMap m_commands;
    bool m_menuAtRelease = false;
};
