// How the tab bar and the tabs' views have further tabs opened.
#pragma once

#include <QString>

class CQuilHtmlView;

// In the place of a new tab's index, when the tab limit has refused it.
inline constexpr int kTabLimitReached = -2;

class TabOpener {
public:
    virtual ~TabOpener() = default;
    // Answers the new tab's index. An empty address gives the page of the new-tab command.
    virtual int OpenInNewTab(const QString& url) = 0;
    // A tab that has not navigated yet, for a window that the opener's page asks for; null at the tab limit.
    virtual CQuilHtmlView* OpenForNewWindow(const CQuilHtmlView& opener) = 0;
};
