// The commands that act on one tab. The main window has them for the active tab, the tab bar for the one under the
// mouse. While there is no such tab they are disabled and do nothing.
#pragma once

#include "base/command_map.h"

class CBrowserTabCtrl;
class CQuilHtmlView;

class TabCommandMap : public CommandMap {
public:
    // Gives the tab that is meant at this moment, or null.
    using Target = std::function<CQuilHtmlView*()>;

    // Starts with the commands that both uses have in common.
    TabCommandMap(CBrowserTabCtrl& tabs, Target target);
    Q_DISABLE_COPY_MOVE(TabCommandMap)

    Entry& AddForTab(Command command, std::function<void(CQuilHtmlView&)> action);
    // Makes a condition of a question about the tab; without a tab it is false.
    std::function<bool()> Tab(std::function<bool(const CQuilHtmlView&)> question) const;

private:
    void AddClosing();
    void AddSwitches();
    void AddLists();

    CBrowserTabCtrl& m_tabs;
    Target m_target;
};
