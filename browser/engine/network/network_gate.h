// Decides whether and by which route the engine reaches the network: it follows the offline state and the proxy.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWebEngineUrlRequestInterceptor>

#include <chrono>
#include <functional>

class CInternetSettings;
class ProxyRelay;
class QWebEngineProfile;

// The engine reaches the network through the relay of this process, whose rules the gate keeps to the proxy setting in
// force; a switch takes effect for the next connection.
class NetworkGate : public QWebEngineUrlRequestInterceptor {
public:
    explicit NetworkGate(const CInternetSettings& internet);
    ~NetworkGate() override;

    // The profile must outlive the gate.
    void Guard(QWebEngineProfile& profile);

    // Requests that `open` accepts pass even while the engine works offline.
    void KeepOpenFor(std::function<bool(const QUrl&)> open) { m_open = std::move(open); }
    // While held, navigations to the network wait, and what else asks for it fails.
    void SetHeld(bool held);
    bool IsOffline() const;
    // False while requests are held.
    bool IsRouteSettled() const { return !m_held; }
    // Calls `action` from the event loop once the route is settled, unless `context` has gone by then.
    void WhenSettled(QObject* context, std::function<void()> action);

    // By the sites: a page from the network has begun to load (+1), or has finished loading or given up (-1).
    void CountAwaitedPage(int change);
    // Calls `action` from the event loop once every page that has begun to load from the network has arrived or has
    // given up, or once no other has for `patience` after one did, unless `context` has gone by then.
    void WhenPagesArrived(QObject* context, std::function<void()> action, std::chrono::milliseconds patience);

    void interceptRequest(QWebEngineUrlRequestInfo& request) override;

private:
    void SwitchProxy();
    void RunWaiting();
    void RunWaitingForPages();

    const CInternetSettings& m_internet;
    QWebEngineProfile* m_profile = nullptr;
    ProxyRelay* m_relay;
    std::function<bool(const QUrl&)> m_open = [](const QUrl&) { return false; };
    bool m_held = false;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_waiting;
    int m_awaitedPages = 0;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_waitingForPages;
    QTimer m_pagePatience;
};
