// An HTTP proxy on loopback that sends each request the way its rules say. The engine takes only one proxy and no
// exceptions, so it is pointed here when a setting has a server per protocol or a bypass list.
#pragma once

#include "browser/engine/network/proxy_rules.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <deque>

// Its connections end with it.
class ProxyRelay : public QTcpServer {
public:
    explicit ProxyRelay(ProxyRules rules);

    // When the relay could not listen, nothing answers there: loads fail and do not go direct.
    QNetworkProxy AsProxy() const;

    // The engine opens a tunnel for a plain web socket just as for an encrypted page, and nothing in it tells them
    // apart. A plain socket goes the way of plain pages, so the gate says where one is about to be opened.
    void ExpectPlainSocket(const QString& host, quint16 port);
    // The way of a request that has come, by the rules.
    QNetworkProxy RouteTo(Destination destination);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct PlainSocket {
        QString host;
        quint16 port = 0;
        QElapsedTimer since;
    };

    ProxyRules m_rules;
    std::deque<PlainSocket> m_plainSockets;  // the oldest first
};
