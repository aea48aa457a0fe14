// An HTTP proxy on loopback that sends each request the way its rules say. The engine takes only one proxy and no
// exceptions, so it is pointed here when a setting has a server per protocol or a bypass list.
//
// Whoever can connect to it could use it as this user's proxy, so it holds to the bounds of every server of ours on
// loopback and serves only this user's connections, as the engine's are; all others are closed as they come, and
// where the system cannot tell a connection's user (under Wine), that is every one. It takes only what the engine sends
// a proxy: a request for a whole address, or a tunnel, to a port that the engine would reach.
#pragma once

#include "browser/engine/network/proxy_rules.h"

class LoopbackServer;

class ProxyRelay {
public:
    explicit ProxyRelay(ProxyRules rules);
    // A new route applies to the connections made after it: those under way finish by the route they began on, and
    // the relay's port closes only once they have ended.
    ~ProxyRelay();
    ProxyRelay(const ProxyRelay&) = delete;
    ProxyRelay& operator=(const ProxyRelay&) = delete;

    // When the relay could not listen, nothing answers there: loads fail and do not go direct.
    QNetworkProxy AsProxy() const;

    // The engine opens a tunnel for a plain web socket just as for an encrypted page, and nothing in it tells them
    // apart. A plain socket goes the way of plain pages, so the gate says where one is about to be opened.
    void ExpectPlainSocket(const QString& host, quint16 port);

private:
    class Server;
    class Connection;

    Server* m_server;
};
