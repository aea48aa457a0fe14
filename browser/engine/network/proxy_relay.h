// An HTTP proxy on loopback that sends each request the way its rules say. The engine takes only one proxy and no
// exceptions, so it is pointed here when a setting has a server per protocol or a bypass list.
#pragma once

#include "browser/engine/network/proxy_rules.h"

#include <QTcpServer>

// Its connections end with it.
class ProxyRelay : public QTcpServer {
public:
    explicit ProxyRelay(ProxyRules rules);

    // When the relay could not listen, nothing answers there: loads fail and do not go direct.
    QNetworkProxy AsProxy() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    ProxyRules m_rules;
};
