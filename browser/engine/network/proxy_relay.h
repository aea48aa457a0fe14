// An HTTP proxy on loopback, through which the engine reaches the whole network for the length of the run. It sends
// each request the way the proxy setting in force says: direct, to an HTTP proxy or to a SOCKS server, by protocol and
// bypass list. The engine takes its proxy once, before it starts, and a proxy that it is given later brings rules of
// its own, such as sending names without a dot direct; so it is pointed here once, and a switch is a change of the
// relay's rules alone. A switch applies to the connections made after it: each connection keeps the route it came
// under, so what is under way finishes by the route it began on. Loopback addresses the engine reaches itself.
//
// Whoever can connect to it could use it as this user's proxy, so it holds to the bounds of every server of ours on
// loopback and serves only this user's connections, as the engine's are; all others are closed as they come, and
// where the system cannot tell a connection's user (under Wine), that is every one. It takes only what the engine sends
// a proxy: a request for a whole address, or a tunnel, to a port that the engine would reach.
#pragma once

#include "browser/engine/network/proxy_rules.h"

#include <QList>
#include <QThread>

#include <vector>

class ProxyRelay {
public:
    // To be called before the application object is made, while the process has no other thread: takes the relay's
    // port and points the engine at it. When no port can be had, the engine is pointed where nothing answers, so that
    // nothing goes round the user's proxy, and `OfThisProcess` tells of the failure.
    static void PointEngineHere();
    // The relay at which the engine was pointed, started at the first call; nothing when it was not pointed at one,
    // and then the engine goes direct whatever the setting. It lasts as long as the application object.
    static ProxyRelay* OfThisProcess();

    // Serves from now on, on a thread of its own; until then, connections wait.
    void Start();

    ProxyRelay(const ProxyRelay&) = delete;
    ProxyRelay& operator=(const ProxyRelay&) = delete;

    bool IsListening() const { return m_listening; }
    // Those on which it listens; the engine spreads the sites over them.
    const QList<quint16>& Ports() const { return m_ports; }
    // The connections that come from now on go by `rules`. Those that carry nothing at the moment, which the engine
    // keeps for the requests to come, are ended, so that no later request goes by the route before; the engine makes
    // such a request again on a new connection.
    void RouteBy(const ProxyRules& rules);
    // The engine opens a tunnel for an encrypted web socket just as for an encrypted page, and nothing in it tells
    // them apart. No socket is ended at a switch, however quiet, so the gate says where one is about to be opened.
    void ExpectSocket(const QString& host, quint16 port);

private:
    class Core;
    class Server;
    class Connection;

    ProxyRelay();
    ~ProxyRelay();

    QThread m_thread;
    // Which live on the thread.
    QObject* m_context;  // for what is done there
    Core* m_core;
    std::vector<Server*> m_servers;
    QList<quint16> m_ports;
    bool m_listening = false;
};
