// Decides whether and by which route the engine reaches the network: it follows the offline state and the proxy.
#pragma once

#include "browser/engine/network/waiting_room.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTimer>
#include <QWebEngineUrlRequestInterceptor>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class CInternetSettings;
class ProxyRelay;
class ProxyRules;
class QWebEngineProfile;

// The engine notices a new proxy only when a request is made, and that request still takes the old route. So after a
// switch the gate stays shut until a probe of ours has been that request. What asks meanwhile waits in a room of ours
// and then goes by the new route; only what the room cannot hold, such as what posts data, fails, and all of it when
// the room cannot listen.
class NetworkGate : public QWebEngineUrlRequestInterceptor {
public:
    explicit NetworkGate(const CInternetSettings& internet);
    ~NetworkGate() override;

    // The profile must outlive the gate.
    void Guard(QWebEngineProfile& profile);

    // Requests that `open` accepts pass even while the engine works offline.
    void KeepOpenFor(std::function<bool(const QUrl&)> open) { m_open = std::move(open); }
    void SetHeld(bool held);
    bool IsOffline() const;
    // False while requests are held or a switch is under way.
    bool IsRouteSettled() const { return !m_held && !m_probe; }
    // Where a request waits for the route; the engine reports a page that goes there as redirected.
    bool IsWaitingAddress(const QUrl& url) const { return m_room.IsOwn(url); }
    // Calls `action` from the event loop once the route is settled, unless `context` has gone by then.
    void WhenSettled(QObject* context, std::function<void()> action);

    // By the sites: a page from the network has begun to load (+1), or has finished loading or given up (-1).
    void CountAwaitedPage(int change);
    // Calls `action` from the event loop once every page that has begun to load from the network has arrived or has
    // given up, or once no other has for `patience` after one did, unless `context` has gone by then.
    void WhenPagesArrived(QObject* context, std::function<void()> action, std::chrono::milliseconds patience);

    void interceptRequest(QWebEngineUrlRequestInfo& request) override;

private:
    class Probe;

    // Answers whether the request waits or fails rather than going out now.
    bool Hold(QWebEngineUrlRequestInfo& request);
    void SwitchProxy();
    ProxyRelay& RelayFor(const ProxyRules& rules);
    void RunWaiting();
    void RunWaitingForPages();

    const CInternetSettings& m_internet;
    QWebEngineProfile* m_profile = nullptr;
    QNetworkProxy m_route;
    // The relay in force, if any, and those that the engine may still reach after a switch away from them.
    std::vector<std::unique_ptr<ProxyRelay>> m_relays;
    std::set<quint16> m_relayPorts;  // every port that a relay has listened on in this run
    ProxyRelay* m_relay = nullptr;   // in force
    std::unique_ptr<Probe> m_probe;
    WaitingRoom m_room;
    std::function<bool(const QUrl&)> m_open = [](const QUrl&) { return false; };
    bool m_held = false;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_waiting;
    int m_awaitedPages = 0;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_waitingForPages;
    QTimer m_pagePatience;
};
