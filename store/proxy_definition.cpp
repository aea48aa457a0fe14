// The operations of LinkItem on a proxy entry, whose comment reads
// "http=host:port;https=host:port;ftp=host:port;gopher=host:port;socks=host:port;Local;UseSameProxy;".
#include "store/link_item.h"

#include <QStringList>

namespace {

constexpr QStringView kKeys[kProxyProtocolCount] = {u"http=", u"https=", u"ftp=", u"gopher=", u"socks="};
constexpr QStringView kLocal = u"Local";
constexpr QStringView kSameProxy = u"UseSameProxy";
constexpr int kLocalField = 5;
constexpr int kSameProxyField = 6;

// Only a field that its semicolon ends counts.
bool FieldIs(QStringView definition, int index, QStringView value)
{
    const QList<QStringView> fields = definition.split(';');
    return index < fields.size() - 1 && fields[index] == value;
}

QString HostAndPort(const ProxyServer& server)
{
    return server.host + ':' + server.port;
}

QString JoinServers(const std::array<ProxyServer, kProxyProtocolCount>& servers)
{
    QStringList entries;
    for (int i = 0; i < kProxyProtocolCount; ++i)
        entries << kKeys[i].toString() + HostAndPort(servers[i]);
    return entries.join(';');
}

}  // namespace

ProxyServer LinkItem::SplitProxyEntry(QStringView entry)
{
    while (entry.endsWith(';'))
        entry.chop(1);
    const qsizetype equals = entry.indexOf('=');
    const qsizetype colon = equals < 0 ? -1 : entry.indexOf(':', equals);
    if (colon < 0)
        return {};
    return {entry.first(colon).sliced(equals + 1).toString(), entry.sliced(colon + 1).toString()};
}

ProxyServer LinkItem::GetProxyServer(ProxyProtocol protocol) const
{
    const QString& definition = GetComment();
    const qsizetype start = definition.indexOf(kKeys[int(protocol)]);
    return start < 0 ? ProxyServer() : SplitProxyEntry(definition.sliced(start).section(';', 0, 0));
}

bool LinkItem::IsSameProxy() const
{
    return FieldIs(GetComment(), kSameProxyField, kSameProxy);
}

bool LinkItem::IsBypassLocal() const
{
    return FieldIs(GetComment(), kLocalField, kLocal);
}

QString LinkItem::GetProxyList() const
{
    if (IsSameProxy())
        return HostAndPort(GetProxyServer(ProxyProtocol::Http));
    std::array<ProxyServer, kProxyProtocolCount> servers;
    for (int i = 0; i < kProxyProtocolCount; ++i)
        servers[i] = GetProxyServer(ProxyProtocol(i));
    return JoinServers(servers);
}

QString LinkItem::GetProxyBypass() const
{
    const QString bypass = GetURL();
    return (bypass.isEmpty() ? bypass : bypass + ';') + (IsBypassLocal() ? "<local>" : "");
}

void LinkItem::SetProxyDefinition(const std::array<ProxyServer, kProxyProtocolCount>& servers, bool bypassLocal,
                                  bool sameProxy)
{
    QString definition = JoinServers(servers) + ';';
    if (bypassLocal)
        definition += kLocal;
    definition += ';';
    if (sameProxy)
        definition += kSameProxy.toString() + ';';
    m_comment = std::move(definition);
}
