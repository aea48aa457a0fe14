#include "store/internet_settings.h"

#include "platform/user_settings.h"

namespace {

// Leaves the text as it is when the user has no proxy settings at all.
bool ReadUserProxyValue(const platform::Registry& registry, std::u16string platform::UserProxy::*value, QString& text)
{
    const auto proxy = platform::ReadUserProxy(registry);
    if (proxy)
        text = QString::fromStdU16String(*proxy.*value);
    return proxy && proxy->enabled;
}

}  // namespace

CInternetSettings::CInternetSettings(const platform::Registry& registry) : m_registry(registry), m_proxy(GetUserProxy())
{
}

void CInternetSettings::SetOffline(bool offline)
{
    if (std::exchange(m_offline, offline) != offline)
        emit OfflineChanged(offline);
}

void CInternetSettings::SetProxy(const ProxySetting& proxy)
{
    if (std::exchange(m_proxy, proxy) != proxy)
        emit ProxyChanged();
}

bool CInternetSettings::GetProxyServer(QString& server) const
{
    return ReadUserProxyValue(m_registry, &platform::UserProxy::server, server);
}

bool CInternetSettings::GetProxyOverride(QString& bypass) const
{
    return ReadUserProxyValue(m_registry, &platform::UserProxy::bypass, bypass);
}

ProxySetting CInternetSettings::GetUserProxy() const
{
    ProxySetting proxy;
    return GetProxyServer(proxy.list) && GetProxyOverride(proxy.bypass) ? proxy : ProxySetting();
}
