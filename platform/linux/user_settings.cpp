#include "platform/user_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace platform {
namespace {

std::u16string OwnFolderIn(QStandardPaths::StandardLocation location)
{
    return (QStandardPaths::writableLocation(location) + "/quillmere").toStdU16String();
}

// The lower-case spelling is the usual one and wins.
QString ProxyVariable(const QByteArray& name)
{
    const QString value = qEnvironmentVariable(name.constData()).trimmed();
    return value.isEmpty() ? qEnvironmentVariable(name.toUpper().constData()).trimmed() : value;
}

struct ProxyServer {
    QString address;  // "host:port"; empty when the variable names none
    bool socks = false;
};

ProxyServer ServerIn(const QByteArray& variable)
{
    constexpr int kHttpPort = 80;
    constexpr int kSocksPort = 1080;

    const QString value = ProxyVariable(variable);
    QUrl url(value.contains("://") ? value : "http://" + value);
    if (url.host().isEmpty())
        return {};
    const bool socks = url.scheme().startsWith("socks");
    url.setPort(url.port(socks ? kSocksPort : kHttpPort));
    // The text is shown in the status bar, so a password stays out of it.
    url.setUserInfo({});
    return {url.authority(), socks};
}

QString ServerList()
{
    const ProxyServer all = ServerIn("all_proxy");
    const auto serverFor = [&](const QByteArray& variable) {
        const ProxyServer own = ServerIn(variable);
        return own.address.isEmpty() ? all : own;
    };
    const ProxyServer http = serverFor("http_proxy");
    const ProxyServer https = serverFor("https_proxy");
    if (http.address == https.address && !http.socks && !https.socks)
        return http.address;

    QStringList entries;
    for (const auto& [protocol, server] : {std::pair{"http=", http}, std::pair{"https=", https}}) {
        if (!server.address.isEmpty())
            entries << (server.socks ? "socks=" : protocol) + server.address;
    }
    entries.removeDuplicates();
    return entries.join(';');
}

// In `no_proxy` a name stands for itself and everything below it.
QString BypassList()
{
    QStringList patterns;
    for (QString name : ProxyVariable("no_proxy").replace(',', ' ').split(' ', Qt::SkipEmptyParts)) {
        if (name.startsWith('.'))
            name.remove(0, 1);
        patterns << name;
        if (!name.contains('*'))
            patterns << "*." + name;
    }
    return patterns.join(';');
}

}  // namespace

std::u16string ExecutablePath()
{
    // Read once: after an update has replaced the file, the link no longer gives its name.
    static const std::u16string path = QFileInfo("/proc/self/exe").canonicalFilePath().toStdU16String();
    return path;
}

std::u16string UserDataDirectory()
{
    return OwnFolderIn(QStandardPaths::GenericDataLocation);
}

std::u16string UserCacheDirectory()
{
    return OwnFolderIn(QStandardPaths::GenericCacheLocation);
}

std::optional<std::u16string> UserFavoritesDirectory(const Registry&)
{
    for (const QString& folder : {QDir::home().filePath("Favorites"), QDir::homePath()}) {
        if (QFileInfo(folder).isDir())
            return folder.toStdU16String();
    }
    return std::nullopt;
}

std::optional<UserProxy> ReadUserProxy(const Registry&)
{
    const QString servers = ServerList();
    if (servers.isEmpty())
        return std::nullopt;
    return UserProxy{true, servers.toStdU16String(), BypassList().toStdU16String()};
}

}  // namespace platform
