// Which way a request takes under a proxy setting.
#pragma once

#include <QNetworkProxy>
#include <QStringList>

struct ProxySetting;

// Where the engine wants to go. Encrypted pages and web sockets need a tunnel.
struct Destination {
    QString host;
    quint16 port = 0;
    bool tunnel = false;
};

// A route is a QNetworkProxy: none, an HTTP proxy or a SOCKS server.
class ProxyRules {
public:
    explicit ProxyRules(const ProxySetting& setting);

    QNetworkProxy RouteTo(const Destination& destination) const;

    bool operator==(const ProxyRules&) const = default;

private:
    bool IsBypassed(const Destination& destination) const;

    QNetworkProxy m_plain{QNetworkProxy::NoProxy};
    QNetworkProxy m_tunnel{QNetworkProxy::NoProxy};
    QStringList m_bypass;
    bool m_bypassesLocal = false;
};
