/*
 * Turns the text of a proxy setting into two ready routes, one for plain requests and one for
 * tunnels, and a list of bypass patterns. The constructor does all the parsing; a lookup then
 * tries the patterns first and picks one of the two routes only when none matches. Both lists are
 * lowercased as they are read.
 */
#include "browser/engine/network/proxy_rules.h"

#include "base/text_conv.h"
#include "store/internet_settings.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

constexpr int kDefaultHttpPort = 80;
constexpr int kDefaultSocksPort = 1080;

// Names without a dot, such as those of the local network.
const QString kLocal = "<local>";

QStringList Entries(const QString& list)
{
    static const QRegularExpression kSeparator(R"([;,\s]+)");
    return list.toLower().split(kSeparator, Qt::SkipEmptyParts);
}

// Nothing for a server without a host. One that cannot be read gets port 0, so that it fails and is not gone round.
std::optional<QNetworkProxy> ParseServer(const QString& server, bool socks)
{
    if (server.isEmpty() || server.startsWith(':'))
        return {};
    // Without the slashes QUrl would take "proxy" in "proxy:3128" for a scheme; after "//" it
    // reads a host and a port.
    const QUrl url(server.contains("://") ? server : "//" + server);
    socks = socks || url.scheme().startsWith("socks");
    const auto type = socks ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy;
    if (!url.isValid() || url.host().isEmpty())
        return QNetworkProxy(type, server, 0);
    return QNetworkProxy(type, url.host(), quint16(url.port(socks ? kDefaultSocksPort : kDefaultHttpPort)));
}

bool Matches(QString pattern, const Destination& destination)
{
    if (const qsizetype schemeEnd = pattern.indexOf("://"); schemeEnd >= 0) {
        if (pattern.startsWith("https:") != destination.tunnel)
            return false;
        pattern.remove(0, schemeEnd + 3);
    }
    if (pattern.endsWith('/'))
        pattern.chop(1);
    if (pattern.contains('/'))
        return QHostAddress(destination.host).isInSubnet(QHostAddress::parseSubnet(pattern));
    if (pattern.startsWith('.'))
        pattern.prepend('*');
    return CTextConv::MatchWildcard(pattern, destination.host) ||
           CTextConv::MatchWildcard(pattern, destination.host + ':' + QString::number(destination.port));
}

}  // namespace

ProxyRules::ProxyRules(const ProxySetting& setting) : m_bypass(Entries(setting.bypass))
{
    m_bypassesLocal = m_bypass.removeAll(kLocal) > 0;

    QHash<QString, QNetworkProxy> servers;  // by protocol; the empty one stands for all
    for (const QString& entry : Entries(setting.list)) {
        // Without "=" the index is -1, so the protocol is empty and the whole entry is the server.
        // A later entry for the same protocol replaces an earlier one.
        const qsizetype equals = entry.indexOf('=');
        const QString protocol = entry.first(std::max<qsizetype>(equals, 0));
        if (const auto server = ParseServer(entry.sliced(equals + 1), protocol == u"socks"))
            servers.insert(protocol, *server);
    }
    // With "http=a:80;socks=b", plain requests go to a on port 80 and tunnels to the SOCKS server
    // b on port 1080.
    const QNetworkProxy others = servers.value("", servers.value("socks", QNetworkProxy::NoProxy));
    m_plain = servers.value("http", others);
    m_tunnel = servers.value("https", others);
}

QNetworkProxy ProxyRules::RouteTo(const Destination& destination) const
{
    if (IsBypassed(destination))
        return QNetworkProxy::NoProxy;
    return destination.tunnel ? m_tunnel : m_plain;
}

bool ProxyRules::IsBypassed(const Destination& destination) const
{
    // An address of IPv6 has no dot either.
    if (m_bypassesLocal && !destination.host.contains('.') && !destination.host.contains(':'))
        return true;
    return std::ranges::any_of(m_bypass, [&](const QString& pattern) { return Matches(pattern, destination); });
}
