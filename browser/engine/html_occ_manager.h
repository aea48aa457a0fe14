// What all tabs share: the engine's one profile with its cookies, cache, user agent, route to the network and
// downloads. It hands out the views' sites.
#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class CHtmlControlSite;
class CHtmlViewEx;
class CInternetSettings;
class CZonePolicy;
class QWidget;
class Downloads;
class PagePrinter;

namespace platform {
class Registry;
}

class CHtmlOccManager : public QObject {
    Q_OBJECT

public:
    // Must be called before the QApplication is made, while the process has no other thread.
    static void PrepareProcess();
    // To be called for a window that holds a view, before it is first shown. Otherwise the first page has the window
    // destroyed and made anew on a surface that it can draw on, which flickers and forgets that it was maximised.
    static void PrepareWindow(QWidget& window);

    // Follows `internet` from now on. Cookies and cache lie below `portableFolder`, or in the user's folders when
    // that is empty. The engine itself starts with the first view. There is one manager at a time.
    CHtmlOccManager(platform::Registry& registry, CInternetSettings& internet, const QString& portableFolder = {});
    ~CHtmlOccManager() override;

    // The configured user agent, even an empty one; without it, the engine's own with our product's token in it.
    void SetUserAgent(const std::optional<QString>& configured);

    // Between the two, navigations to the network wait, so that they take a proxy that is still to be chosen.
    void HoldRequests();
    void ReleaseRequests();
    // Navigations begin from the event loop, which at start-up is reached late. This begins those that may go now.
    void BeginWaitingNavigations();
    // Calls `action` from the event loop once the pages that have begun to load from the network have arrived or
    // given up, or once no other has for `patience` after one did, unless `context` has gone by then. Until then the
    // engine wants the interface thread for itself.
    void WhenPagesArrived(QObject* context, std::function<void()> action, std::chrono::milliseconds patience);

    // The user's start page, else the blank page.
    QString GetHomePage() const;
    // Answers whether it was stored.
    bool SetHomePage(const QString& address);

    CZonePolicy& GetZonePolicy();
    void DeleteCookies();
    void DeleteCache();

    // How long the engine may still be drawing a page on a thread of its own. Its view may have closed, but the page
    // goes only after that, and this manager waits for it before it goes.
    std::chrono::milliseconds DrawingLeft() const;

    // For the views.
    CHtmlControlSite* CreateSite(CHtmlViewEx& view);
    Downloads& GetDownloads();
    PagePrinter& GetPrinter();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
