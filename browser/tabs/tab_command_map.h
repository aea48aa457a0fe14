// The commands that act on one tab. The main window has them for the active tab, the tab bar for the one under the
// mouse. While there is no such tab they do nothing.
#pragma once

#include "base/command_map.h"

class CBrowserTabCtrl;
class CQuilHtmlView;

enum class TabCommandUse {
    ActiveTab,   // disabled while there is no tab; a title rule takes the page's title
    PressedTab,  // never disabled, also where no tab was pressed; a title rule takes the last title that was reported
};

class TabCommandMap : public CommandMap {
public:
    // Gives the tab that is meant at this moment, or null.
    using Target = std::function<CQuilHtmlView*()>;

    // Starts with the commands that both uses have in common.
    TabCommandMap(CBrowserTabCtrl& tabs, TabCommandUse use, Target target);
    Q_DISABLE_COPY_MOVE(TabCommandMap)

    Entry& AddForTab(Command command, std::function<void(CQuilHtmlView&)> action);
    // Makes a condition of a question about the tab; without a tab it is false.
    std::function<bool()> Tab(std::function<bool(const CQuilHtmlView&)> question) const;

private:
    void AddClosing();
    void AddSwitches();
    void AddLists();

    CBrowserTabCtrl& m_tabs;
    TabCommandUse m_use;
    Target m_target;
};
