// An HTTP proxy on loopback that sends each request the way its rules say. The engine takes only one proxy and no
// exceptions, so it is pointed here when a setting has a server per protocol or a bypass list.
//
// Whoever can connect to it could use it as this user's proxy, so it holds to the bounds of every server of ours on
// loopback and serves only this user's connections, as the engine's are; all others are closed as they come, and
// where the system cannot tell a connection's user (under Wine), that is every one. It takes only what the engine sends
// a proxy: a request for a whole address, or a tunnel, to a port that the engine would reach.
#pragma once

#include "browser/engine/network/proxy_rules.h"

#include <QPointer>

#include <set>

// Each setting has a relay and a port of its own, since the engine keeps a proxy's login by its port. A switch applies
// to the connections made after it: each connection keeps the route it came under, so those under way finish by the
// route they began on. The engine goes on reaching the relay of the setting before for a moment, so that relay keeps
// its port, and sends what still comes by the new route, until the switch has been taken up and nothing has come for
// a while; were the port let go sooner, such a request would fail, and another user could take the port and be sent
// the engine's requests.
class ProxyRelay {
public:
    // It listens on none of the ports in `taken`: those that relays of other settings have had, whose logins the engine
    // keeps by their port and would offer to this one's servers.
    explicit ProxyRelay(ProxyRules rules, const std::set<quint16>& taken = {});
    // Listens no more; the connections under way finish by their route, and the relay goes once they have ended.
    ~ProxyRelay();
    ProxyRelay(const ProxyRelay&) = delete;
    ProxyRelay& operator=(const ProxyRelay&) = delete;

    // When the relay could not listen, nothing answers there: loads fail and do not go direct.
    QNetworkProxy AsProxy() const;

    // The engine opens a tunnel for a plain web socket just as for an encrypted page, and nothing in it tells them
    // apart. A plain socket goes the way of plain pages, so the gate says where one is about to be opened.
    void ExpectPlainSocket(const QString& host, quint16 port);

    // Whether its own rules are these.
    bool IsFor(const ProxyRules& rules) const;
    bool IsListening() const;
    // The connections that come from now on go by `rules`: its own, which also keep its port, or after a switch those
    // of the setting in force. The login that the engine keeps for this relay goes to no server of another setting.
    void RouteBy(const ProxyRules& rules);
    // The engine has taken up a switch away from this relay: its port closes once nothing has come for a while.
    void LetGoOnceQuiet();

private:
    class Server;
    class Connection;

    QPointer<Server> m_server;  // which goes once it has let go of its port
};
