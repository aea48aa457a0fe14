#include "browser/engine/network/proxy_relay.h"

#include "base/text_conv.h"
#include "browser/engine/network/loopback_server.h"
#include "browser/engine/network/relay_request.h"
#include "platform/loopback_listener.h"
#include "store/internet_settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMutexLocker>
#include <QProcess>
#include <QTcpSocket>

#include <deque>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace {

// The most that waits in either direction.
constexpr qint64 kBufferSize = 512 * 1024;
constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();
// Where nothing answers: only the system's administrator may listen below 1024.
constexpr quint16 kDeadPort = 1;
// The engine sends a site's cookies with every request, and opens a tunnel for each encrypted page and web socket. It
// stops reading what it has enough of, such as a paused video, and asks for the rest again once a connection is gone.
constexpr LoopbackBounds kBounds{
    .headSize = 64 * 1024, .admitted = 256, .stallTime = std::chrono::milliseconds(10'000)};
// A socket that the engine has not opened by then never will be; a page cannot make the list long.
constexpr qint64 kSocketMilliseconds = 30'000;
constexpr size_t kMaxSockets = 256;
// A tunnel that has carried nothing for this long when a switch comes is one that the engine keeps for later.
constexpr qint64 kQuietMilliseconds = 1000;
// Logins that the engine has sent; it sends only what the user typed in for a proxy.
constexpr qsizetype kMaxLogins = 64;
constexpr qsizetype kStatusSize = 12;  // "HTTP/1.1 407"

bool IsLogin(const QByteArray& line)
{
    return line.left(line.indexOf(':')).trimmed().compare("proxy-authorization", Qt::CaseInsensitive) == 0;
}

// Passes on as much as the receiver has room for; answers how much that was.
qint64 Pass(QTcpSocket& from, QTcpSocket& to, qint64 limit)
{
    const qint64 size = std::min({from.bytesAvailable(), kBufferSize - to.bytesToWrite(), limit});
    if (size <= 0 || to.state() != QAbstractSocket::ConnectedState)
        return 0;
    to.write(from.read(size));
    return size;
}

// The engine's own rules for host names, which a test or a user may give it, hold for what the relay reaches
// directly as they would for what the engine reached itself: "MAP pattern address" and "EXCLUDE pattern", in order.
class HostMapping {
public:
    HostMapping() = default;
    explicit HostMapping(const QString& engineFlags)
    {
        static const QString kSwitch = "--host-resolver-rules=";
        for (const QString& flag : QProcess::splitCommand(engineFlags)) {
            if (!flag.startsWith(kSwitch))
                continue;
            m_rules.clear();
            for (const QString& rule : flag.sliced(kSwitch.size()).split(',', Qt::SkipEmptyParts)) {
                const QStringList words = rule.simplified().split(' ');
                if (words.size() == 3 && words[0] == u"MAP")
                    m_rules.push_back({false, words[1].toLower(), words[2]});
                else if (words.size() == 2 && words[0] == u"EXCLUDE")
                    m_rules.push_back({true, words[1].toLower(), {}});
            }
        }
    }

    QString Map(const QString& host) const
    {
        for (const Rule& rule : m_rules) {
            if (CTextConv::MatchWildcard(rule.pattern, host))
                return rule.exclude ? host : rule.address;
        }
        return host;
    }

private:
    struct Rule {
        bool exclude = false;
        QString pattern;
        QString address;
    };
    std::vector<Rule> m_rules;
};

// The engine opens at most 32 connections to one proxy at once, to every site together. So the relay listens on
// several ports, and the engine is given a script that spreads the sites over them, which lets it open as many
// connections to the network as it would without a proxy.
constexpr int kPorts = 8;

struct Reservation {
    std::vector<platform::LoopbackListener> listeners;
    HostMapping hosts;
};

// For the engine's proxy script: each host name goes to one of the ports, always the same.
QByteArray ProxyScript(const std::vector<platform::LoopbackListener>& listeners)
{
    QByteArrayList ports;
    for (const platform::LoopbackListener& listener : listeners)
        ports << QByteArray::number(listener.port);
    return "function FindProxyForURL(url, host) {\n"
           "    var ports = [" +
           ports.join(", ") +
           "], spread = 0;\n"
           "    for (var i = 0; i < host.length; ++i)\n"
           "        spread = (spread * 31 + host.charCodeAt(i)) % ports.length;\n"
           "    return 'PROXY 127.0.0.1:' + ports[spread];\n"
           "}\n";
}
std::optional<Reservation> g_reservation;  // made while the process had no other thread

}  // namespace

// What the relay's ports share: its rules, what it knows of sockets and logins, and its connections.
class ProxyRelay::Core {
public:
    Core() : m_rules(ProxySetting{}) {}
    // Before the set that they leave.
    ~Core() { qDeleteAll(std::set(m_connections)); }

    // From any thread.
    void RouteBy(const ProxyRules& rules)
    {
        const QMutexLocker lock(&m_lock);
        m_rules = rules;
    }
    void ExpectSocket(const QString& host, quint16 port, bool plain)
    {
        const QString name = host.toLower();
        const QMutexLocker lock(&m_lock);
        std::erase_if(m_sockets, [&](const Socket& socket) { return socket.port == port && socket.host == name; });
        while (!m_sockets.empty() &&
               (m_sockets.size() >= kMaxSockets || m_sockets.front().since.hasExpired(kSocketMilliseconds)))
            m_sockets.pop_front();
        m_sockets.push_back({name, port, plain, {}});
        m_sockets.back().since.start();
    }

    // The rest on the relay's thread.
    struct Route {
        QNetworkProxy next;
        bool maybeSocket = false;
    };
    // By the rules in force as the request's head arrives.
    Route RouteTo(Destination destination)
    {
        const QMutexLocker lock(&m_lock);
        // A host and port speak either plain or encrypted, so every tunnel there is a plain socket for a while, and
        // so is one that the engine opens again after a proxy asked for a login.
        bool maybeSocket = false;
        if (destination.tunnel) {
            for (const Socket& socket : m_sockets) {
                if (socket.port == destination.port && socket.host == destination.host &&
                    !socket.since.hasExpired(kSocketMilliseconds)) {
                    maybeSocket = true;
                    destination.tunnel = !socket.plain;
                }
            }
        }
        return {m_rules.RouteTo(destination), maybeSocket};
    }

    QString MapHost(const QString& host) const { return g_reservation->hosts.Map(host); }

    // The engine keeps one login for the relay, which stands for every proxy of every setting. So the relay keeps
    // each proxy's login apart: one that the engine sends goes only to the proxy that asked for it, and a proxy that
    // has had one gets it again whatever the engine sends. Answers the login to send on to `proxy`, if any.
    QByteArray LoginFor(const QString& proxy, const QByteArray& offered)
    {
        if (!offered.isEmpty()) {
            auto owner = m_loginOwners.constFind(offered);
            // The user's answer to the last proxy that asked.
            if (owner == m_loginOwners.cend() && !m_askedLast.isEmpty() && m_loginOwners.size() < kMaxLogins) {
                owner = m_loginOwners.insert(offered, m_askedLast);
                m_logins.insert(m_askedLast, offered);
            }
            if (owner != m_loginOwners.cend() && *owner == proxy)
                m_logins.insert(proxy, offered);
        }
        return m_logins.value(proxy);
    }
    // `proxy` asked for a login, having been sent `sent`, which is then no good.
    void AskedForLogin(const QString& proxy, const QByteArray& sent)
    {
        m_askedLast = proxy;
        if (!sent.isEmpty() && m_logins.value(proxy) == sent)
            m_logins.remove(proxy);
    }

    void EndQuietTunnels();
    void Take(Connection* connection) { m_connections.insert(connection); }
    void Forget(Connection* connection) { m_connections.erase(connection); }

private:
    struct Socket {
        QString host;
        quint16 port = 0;
        bool plain = false;
        QElapsedTimer since;
    };

    QMutex m_lock;  // for what the interface thread changes
    ProxyRules m_rules;
    std::deque<Socket> m_sockets;  // the oldest first
    std::set<Connection*> m_connections;

    QHash<QByteArray, QString> m_loginOwners;  // by login: the proxy it was typed in for
    QHash<QString, QByteArray> m_logins;       // by proxy
    QString m_askedLast;
};

class ProxyRelay::Server : public LoopbackServer {
public:
    explicit Server(Core& core) : LoopbackServer(kBounds), m_core(core) {}

private:
    LoopbackConnection* Welcome(QTcpSocket* socket) override;
    bool ServesOtherUsers() const override { return false; }

    Core& m_core;  // which outlives its servers
};

// One request or tunnel, from the engine on one side to the server or the next proxy on the other.
class ProxyRelay::Connection : public LoopbackConnection {
public:
    Connection(QTcpSocket* engine, Server& server, Core& core) : LoopbackConnection(engine, server), m_relay(core)
    {
        m_relay.Take(this);
        m_remote.setReadBufferSize(kBufferSize);
        connect(engine, &QTcpSocket::bytesWritten, this, &Connection::Advance);
        connect(&m_remote, &QTcpSocket::readyRead, this, &Connection::Advance);
        connect(&m_remote, &QTcpSocket::bytesWritten, this, &Connection::Advance);
        connect(&m_remote, &QTcpSocket::connected, this, &Connection::OnConnected);
        connect(&m_remote, &QTcpSocket::errorOccurred, this, &Connection::OnRemoteEnded);
    }

    // The socket signals as it is destroyed.
    ~Connection() override
    {
        m_remote.disconnect(this);
        m_relay.Forget(this);
    }

    // One that the engine keeps for later requests.
    bool IsQuietTunnel() const
    {
        return m_connected && m_request->destination.tunnel && !m_maybeSocket && m_quiet.hasExpired(kQuietMilliseconds);
    }

private:
    void TakeHead(const RequestHead& head) override
    {
        m_request = ParseRelayRequest(head);
        if (!m_request)
            return EndWith("400 Bad Request");
        if (!Admit())
            return EndWith("503 Service Unavailable");
        // What follows the head may be a large body, or a tunnel's bytes.
        Socket().setReadBufferSize(kBufferSize);

        const Destination& destination = m_request->destination;
        const auto [route, maybeSocket] = m_relay.RouteTo(destination);
        m_maybeSocket = maybeSocket;
        QByteArray offered;
        for (const QByteArray& line : std::as_const(m_request->headers)) {
            if (IsLogin(line) && offered.isEmpty())
                offered = line.sliced(line.indexOf(':') + 1).trimmed();
        }
        m_request->headers.removeIf(IsLogin);
        m_bytesToSend = destination.tunnel ? kUnlimited : m_request->bodySize;
        if (route.type() == QNetworkProxy::HttpProxy) {
            m_hop = NextHop::HttpProxy;
            m_proxy = route.hostName() + ':' + QString::number(route.port());
            m_login = m_relay.LoginFor(m_proxy, offered);
            if (!m_login.isEmpty())
                m_request->headers << "Proxy-Authorization: " + m_login;
            m_remote.setProxy(QNetworkProxy::NoProxy);
            m_remote.connectToHost(route.hostName(), route.port());
        } else if (route.type() == QNetworkProxy::NoProxy) {
            m_remote.setProxy(route);
            m_remote.connectToHost(m_relay.MapHost(destination.host), destination.port);
        } else {
            m_remote.setProxy(route);
            m_remote.connectToHost(destination.host, destination.port);
        }
        m_quiet.start();
    }

    void ReadOn() override { Advance(); }
    void Ended() override { m_remote.abort(); }

    void Advance()
    {
        if (!m_connected || IsEnded())
            return;
        m_bytesToSend -= Pass(Socket(), m_remote, m_bytesToSend);
        if (!m_statusSeen && m_hop == NextHop::HttpProxy) {
            // A proxy's answer tells whether it took the login.
            if (m_remote.bytesAvailable() < kStatusSize)
                return;
            m_statusSeen = true;
            const QByteArray status = m_remote.peek(kStatusSize);
            if (status.startsWith("HTTP/1.") && status.endsWith(" 407"))
                m_relay.AskedForLogin(m_proxy, m_login);
        }
        if (Pass(m_remote, Socket(), kUnlimited) > 0)
            m_quiet.start();
        // Anything beyond the body is a second request. The engine repeats that on a new connection.
        if (m_bytesToSend == 0 && Socket().bytesAvailable() > 0)
            Socket().disconnectFromHost();
    }

    void OnConnected()
    {
        m_connected = true;
        m_quiet.start();
        for (QTcpSocket* socket : {&Socket(), &m_remote})
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (m_request->destination.tunnel && m_hop == NextHop::Server)
            Socket().write("HTTP/1.1 200 Connection established\r\n\r\n");
        else
            m_remote.write(ForwardedHead(*m_request, m_hop));
        connect(&Socket(), &QTcpSocket::readyRead, this, [this] { m_quiet.start(); });
        Advance();
    }

    // The engine shows its own page for a failed load. For a tunnel that never reached its next hop, the page says
    // that the site cannot be reached; for a plain request, that it sent nothing.
    void OnRemoteEnded()
    {
        if (IsEnded())
            return;
        if (!m_connected && m_request->destination.tunnel)
            return EndWith("502 Bad Gateway");
        if (m_remote.bytesAvailable() > 0 && Socket().state() == QAbstractSocket::ConnectedState)
            Socket().write(m_remote.readAll());
        Socket().disconnectFromHost();
    }

    Core& m_relay;  // which outlives its connections
    QTcpSocket m_remote;
    std::optional<RelayRequest> m_request;
    NextHop m_hop = NextHop::Server;
    QString m_proxy;        // the next hop, when it is an HTTP proxy
    QByteArray m_login;     // sent to it
    QElapsedTimer m_quiet;  // since something last passed
    bool m_connected = false;
    bool m_statusSeen = false;
    bool m_maybeSocket = false;  // a web socket's tunnel, perhaps
    qint64 m_bytesToSend = 0;
};

LoopbackConnection* ProxyRelay::Server::Welcome(QTcpSocket* socket)
{
    return new Connection(socket, *this, m_core);
}

void ProxyRelay::Core::EndQuietTunnels()
{
    std::vector<Connection*> quiet;
    std::ranges::copy_if(m_connections, std::back_inserter(quiet), &Connection::IsQuietTunnel);
    for (Connection* connection : quiet)
        connection->End();
}

void ProxyRelay::PointEngineHere()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    Reservation& reservation = g_reservation.emplace(Reservation{{}, HostMapping(QString::fromLocal8Bit(flags))});
    for (int i = 0; i < kPorts; ++i) {
        if (const auto listener = platform::ListenOnLoopback())
            reservation.listeners.push_back(*listener);
    }
    if (reservation.listeners.empty()) {
        flags += " --proxy-server=http://127.0.0.1:" + QByteArray::number(kDeadPort);
    } else {
        flags += " --proxy-pac-url=data:application/x-ns-proxy-autoconfig;base64," +
                 ProxyScript(reservation.listeners).toBase64();
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

ProxyRelay* ProxyRelay::OfThisProcess()
{
    static ProxyRelay* relay = nullptr;
    if (!relay && g_reservation) {
        relay = new ProxyRelay;
        qAddPostRoutine([] { delete std::exchange(relay, nullptr); });
    }
    return relay;
}

ProxyRelay::ProxyRelay() : m_context(new QObject), m_core(new Core)
{
    m_thread.setObjectName("proxy relay");
    m_context->moveToThread(&m_thread);
    for (const platform::LoopbackListener& listener : g_reservation->listeners) {
        auto* server = new Server(*m_core);
        if (!server->setSocketDescriptor(listener.descriptor)) {
            delete server;
            continue;
        }
        server->moveToThread(&m_thread);
        m_servers.push_back(server);
        m_ports << listener.port;
    }
    // The engine may still reach the ports of those that did not take their socket, where nothing answers.
    m_listening = m_servers.size() == g_reservation->listeners.size() && !m_servers.empty();
}

void ProxyRelay::Start()
{
    if (!m_thread.isRunning())
        m_thread.start();
}

ProxyRelay::~ProxyRelay()
{
    Start();
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            qDeleteAll(m_servers);
            delete m_core;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

void ProxyRelay::RouteBy(const ProxyRules& rules)
{
    m_core->RouteBy(rules);
    QMetaObject::invokeMethod(
        m_context, [core = m_core] { core->EndQuietTunnels(); }, Qt::QueuedConnection);
}

void ProxyRelay::ExpectSocket(const QString& host, quint16 port, bool plain)
{
    m_core->ExpectSocket(host, port, plain);
}
