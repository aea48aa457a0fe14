// The Internet settings that hold for the whole process: working offline, and the proxy. The engine follows them.
#pragma once

#include <QObject>

namespace platform {
class Registry;
}

// An empty list means a direct connection.
struct ProxySetting {
    QString list;    // "host:port" for all protocols, or "http=host:port;https=host:port;socks=host:port"
    QString bypass;  // patterns between semicolons; "<local>" stands for names without a dot

    bool operator==(const ProxySetting&) const = default;
};

class CInternetSettings : public QObject {
    Q_OBJECT

public:
    // Starts online, with the user's system-wide proxy.
    explicit CInternetSettings(const platform::Registry& registry);

    bool IsOffline() const { return m_offline; }
    void SetOffline(bool offline);

    const ProxySetting& GetProxy() const { return m_proxy; }
    void SetProxy(const ProxySetting& proxy);

    // The user's system-wide settings. Both answer whether that proxy is in use.
    bool GetProxyServer(QString& server) const;
    bool GetProxyOverride(QString& bypass) const;
    // The two together; a direct connection when that proxy is not in use.
    ProxySetting GetUserProxy() const;

signals:
    void OfflineChanged(bool offline);
    void ProxyChanged();

private:
    const platform::Registry& m_registry;
    bool m_offline = false;
    ProxySetting m_proxy;
};
