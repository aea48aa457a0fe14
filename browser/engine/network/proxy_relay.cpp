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
#include <QRandomGenerator>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace {

// The most that waits in either direction.
constexpr qint64 kBufferSize = 512 * 1024;
constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();
// Where the engine is pointed when the relay has no port. Only the administrator may listen below 1024 on most
// systems; wherever another may, the gate still lets no request of the engine's go out.
constexpr quint16 kDeadPort = 1;
// The engine sends a site's cookies with every request, and opens a tunnel for each encrypted page and web socket. It
// stops reading what it has enough of, such as a paused video, and asks for the rest again once a connection is gone.
constexpr LoopbackBounds kBounds{
    .headSize = 64 * 1024, .admitted = 256, .stallTime = std::chrono::milliseconds(10'000)};
// A socket that the engine has not begun to open by then never will be; a page cannot make the list long.
constexpr qint64 kSocketMilliseconds = 10'000;
constexpr size_t kMaxSockets = 256;
// A tunnel rests when nothing has passed for this long, and the engine has sent nothing since its last answer. Within
// an answer that is coming, the pauses are shorter, unless the site itself pauses, as a stream of events does.
constexpr int kRestMilliseconds = 200;
constexpr int kProxyLogin = 407;
// How much of an answer is looked at for its status, past any interim answers.
constexpr qint64 kStatusLookout = 8 * 1024;
// Questions of proxies for a login that the user has not yet answered.
constexpr qsizetype kMaxQuestions = 64;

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
// connections to the network as it would without a proxy. Plain addresses go to the first half and encrypted ones to
// the second: the engine opens a tunnel for a web socket as for an encrypted page, and so a tunnel at a port of the
// first half is a plain socket's. The spread follows a secret of the run, so that no page can choose names that share
// the port of another site and hold all its connections.
constexpr int kPorts = 32;

struct Reservation {
    std::vector<platform::LoopbackListener> listeners;
    HostMapping hosts;
};

constexpr quint32 kSpreadModulus = 65521;

// With a single port, there is none for plain addresses alone.
bool IsPlainPort(size_t index, size_t count)
{
    return count > 1 && index < count / 2;
}

// For the engine's proxy script: each site, by its scheme, host and port, goes to one of the ports, always the same.
QByteArray ProxyScript(const std::vector<platform::LoopbackListener>& listeners)
{
    QByteArrayList plain, secure;
    for (size_t i = 0; i < listeners.size(); ++i)
        (IsPlainPort(i, listeners.size()) ? plain : secure) << QByteArray::number(listeners[i].port);
    if (plain.isEmpty())
        plain = secure;
    QRandomGenerator& random = *QRandomGenerator::system();
    const QByteArray start = QByteArray::number(random.bounded(kSpreadModulus));
    const QByteArray factor = QByteArray::number(2 + random.bounded(kSpreadModulus - 2));
    return "function FindProxyForURL(url, host) {\n"
           "    var ports = /^(https|wss):/.test(url) ? [" +
           secure.join(", ") + "] : [" + plain.join(", ") +
           "];\n"
           "    var site = url.split('/')[2] || host, spread = " +
           start +
           ";\n"
           "    for (var i = 0; i < site.length; ++i)\n"
           "        spread = (spread * " +
           factor + " + site.charCodeAt(i)) % " + QByteArray::number(kSpreadModulus) +
           ";\n"
           "    return 'PROXY 127.0.0.1:' + ports[spread % ports.length];\n"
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
    void ExpectSocket(const QString& host, quint16 port)
    {
        const QString name = host.toLower();
        const QMutexLocker lock(&m_lock);
        std::erase_if(m_sockets, [&](const Socket& socket) { return socket.port == port && socket.host == name; });
        while (!m_sockets.empty() &&
               (m_sockets.size() >= kMaxSockets || m_sockets.front().since.hasExpired(kSocketMilliseconds)))
            m_sockets.pop_front();
        m_sockets.push_back({name, port, {}});
        m_sockets.back().since.start();
    }

    // The rest on the relay's thread.
    // A request that a proxy asked a login for: the port of the relay that the engine sent it to, and its target.
    using Question = std::pair<quint16, QByteArray>;

    struct Route {
        QNetworkProxy next;
        bool socket = false;  // a web socket's tunnel, perhaps
    };
    // By the rules in force as the request's head arrives. A tunnel at a port for plain addresses is a plain web
    // socket's, which goes the way of plain pages. One at a port for encrypted ones, to where an encrypted socket was
    // about to be opened, is taken for that socket's: the first one alone.
    Route RouteTo(Destination destination, bool plainPort)
    {
        const QMutexLocker lock(&m_lock);
        bool socket = false;
        if (destination.tunnel && plainPort) {
            socket = true;
            destination.tunnel = false;
        } else if (destination.tunnel) {
            const auto found = std::ranges::find_if(m_sockets, [&](const Socket& expected) {
                return expected.port == destination.port && expected.host == destination.host &&
                       !expected.since.hasExpired(kSocketMilliseconds);
            });
            if (found != m_sockets.end()) {
                socket = true;
                m_sockets.erase(found);
            }
        }
        return {m_rules.RouteTo(destination), socket};
    }

    QString MapHost(const QString& host) const { return g_reservation->hosts.Map(host); }

    // The engine keeps one login for each port of the relay, which stands for every proxy of every setting. So the
    // relay keeps each proxy's login apart: one that the engine sends goes only to a proxy that it was typed in for,
    // and a proxy that has had one gets it again whatever the engine sends. The engine answers a proxy's question by
    // asking again for the same address at the same port, with the login that the user typed in: that login is then
    // the asking proxy's, even where it is also another's. Answers the login to send on to `proxy`, if any.
    QByteArray LoginFor(const Question& asked, const QString& proxy, const QByteArray& offered)
    {
        if (!offered.isEmpty()) {
            if (const auto question = OpenQuestion(asked); question != m_questions.end()) {
                m_loginOwners[offered].insert(question->second);
                m_logins.insert(question->second, offered);
                m_questions.erase(question);
            }
            if (m_loginOwners.value(offered).contains(proxy))
                m_logins.insert(proxy, offered);
        }
        return m_logins.value(proxy);
    }
    // `proxy` asked for a login. Answers false where another proxy's question for the same request is still open:
    // the user's answer would then belong to either, so this one is not put.
    bool AskedForLogin(const Question& asked, const QString& proxy)
    {
        const auto open = OpenQuestion(asked);
        if (open != m_questions.end())
            return open->second == proxy;
        if (m_questions.size() >= size_t(kMaxQuestions))
            m_questions.pop_front();
        m_questions.emplace_back(asked, proxy);
        return true;
    }

    // The tunnels made before now, which the engine may keep for later requests, go by their route until they rest.
    void Switched();
    void Take(Connection* connection) { m_connections.insert(connection); }
    void Forget(Connection* connection) { m_connections.erase(connection); }

private:
    struct Socket {
        QString host;
        quint16 port = 0;
        QElapsedTimer since;
    };

    using Questions = std::deque<std::pair<Question, QString>>;  // and which proxy asked

    Questions::iterator OpenQuestion(const Question& asked)
    {
        return std::ranges::find(m_questions, asked, &std::pair<Question, QString>::first);
    }

    QMutex m_lock;  // for what the interface thread changes
    ProxyRules m_rules;
    std::deque<Socket> m_sockets;  // the oldest first
    std::set<Connection*> m_connections;

    QHash<QByteArray, QSet<QString>> m_loginOwners;  // by login: the proxies it was typed in for
    QHash<QString, QByteArray> m_logins;             // by proxy
    Questions m_questions;                           // not yet answered; the oldest first
};

class ProxyRelay::Server : public LoopbackServer {
public:
    Server(Core& core, bool plain) : LoopbackServer(kBounds), m_core(core), m_plain(plain) {}

    // For plain addresses.
    bool IsPlain() const { return m_plain; }

private:
    LoopbackConnection* Welcome(QTcpSocket* socket) override;
    bool ServesOtherUsers() const override { return false; }

    Core& m_core;  // which outlives its servers
    const bool m_plain;
};

// One request or tunnel, from the engine on one side to the server or the next proxy on the other.
class ProxyRelay::Connection : public LoopbackConnection {
public:
    Connection(QTcpSocket* engine, Server& server, Core& core)
        : LoopbackConnection(engine, server), m_relay(core), m_plainPort(server.IsPlain())
    {
        m_relay.Take(this);
        m_remote.setReadBufferSize(kBufferSize);
        connect(engine, &QTcpSocket::bytesWritten, this, &Connection::Advance);
        connect(&m_remote, &QTcpSocket::readyRead, this, &Connection::Advance);
        connect(&m_remote, &QTcpSocket::bytesWritten, this, &Connection::Advance);
        connect(&m_remote, &QTcpSocket::connected, this, &Connection::OnConnected);
        connect(&m_remote, &QTcpSocket::errorOccurred, this, &Connection::OnRemoteEnded);
        m_rest.setInterval(kRestMilliseconds);
        connect(&m_rest, &QTimer::timeout, this, &Connection::EndIfResting);
    }

    // The socket signals as it is destroyed.
    ~Connection() override
    {
        m_remote.disconnect(this);
        m_relay.Forget(this);
    }

    // A tunnel of a route that is no longer in force ends once it rests, so that the engine makes its next request on
    // a new one, by the new route; until then what is under way in it goes on. A web socket's goes on as long as the
    // socket does.
    void LeaveRoute()
    {
        if (!m_request || !m_request->destination.tunnel || m_socket || m_rest.isActive())
            return;
        m_rest.start();
        EndIfResting();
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
        const auto [route, socket] = m_relay.RouteTo(destination, m_plainPort);
        m_socket = socket;
        const QByteArray offered = head.Values("proxy-authorization").value(0);
        m_request->headers.removeIf(IsLogin);
        m_bytesToSend = destination.tunnel ? kUnlimited : m_request->bodySize;
        if (route.type() == QNetworkProxy::HttpProxy) {
            m_hop = NextHop::HttpProxy;
            m_proxy = route.hostName() + ':' + QString::number(route.port());
            m_login = m_relay.LoginFor({Socket().localPort(), m_request->target}, m_proxy, offered);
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
        if (const qint64 sent = Pass(Socket(), m_remote, m_bytesToSend); sent > 0) {
            m_bytesToSend -= sent;
            m_sentSinceAnswer += sent;
            m_quiet.start();
        }
        if (!TakeStatus(false))
            return;
        if (Pass(m_remote, Socket(), kUnlimited) > 0) {
            m_sentSinceAnswer = 0;
            m_quiet.start();
        }
        // Anything beyond the body is a second request. The engine repeats that on a new connection.
        if (m_bytesToSend == 0 && Socket().bytesAvailable() > 0)
            Socket().disconnectFromHost();
    }

    // The status of an answer tells whether a proxy asks for a login, and whether a tunnel is open. Answers false while
    // more of the answer must come first, and once the connection has been ended.
    bool TakeStatus(bool whole)
    {
        if (m_statusSeen || (m_request->destination.tunnel && m_hop != NextHop::HttpProxy))
            return true;
        const std::optional<int> status =
            FinalStatus(m_remote.peek(kStatusLookout), whole || m_remote.bytesAvailable() >= kStatusLookout);
        if (!status)
            return false;
        m_statusSeen = true;
        if (*status == kProxyLogin) {
            // A site is no proxy, and may not bring up the question of one.
            if (m_hop == NextHop::Server ||
                !m_relay.AskedForLogin({Socket().localPort(), m_request->target}, m_proxy)) {
                EndWith("502 Bad Gateway");
                return false;
            }
            // The engine opens the socket's tunnel again, with the login.
            if (m_socket && !m_plainPort)
                m_relay.ExpectSocket(m_request->destination.host, m_request->destination.port);
        }
        // What the engine sends after a refused tunnel is a request of its own, such as one with a login, and goes on
        // a new connection.
        if (m_request->destination.tunnel && *status / 100 != 2)
            m_bytesToSend = 0;
        return true;
    }

    // It rests when nothing has passed for a moment and the engine has sent nothing since its last answer: a request
    // can be a few dozen bytes, no more than what acknowledges an answer.
    void EndIfResting()
    {
        if (m_connected && m_quiet.hasExpired(kRestMilliseconds) && m_sentSinceAnswer == 0)
            End();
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
        if (!TakeStatus(true))
            return;
        if (m_remote.bytesAvailable() > 0 && Socket().state() == QAbstractSocket::ConnectedState)
            Socket().write(m_remote.readAll());
        Socket().disconnectFromHost();
    }

    Core& m_relay;  // which outlives its connections
    QTcpSocket m_remote;
    std::optional<RelayRequest> m_request;
    NextHop m_hop = NextHop::Server;
    QString m_proxy;               // the next hop, when it is an HTTP proxy
    QByteArray m_login;            // sent to it
    const bool m_plainPort;        // the engine sent it to a port for plain addresses
    bool m_socket = false;         // a web socket's tunnel, perhaps
    QElapsedTimer m_quiet;         // since something last passed
    QTimer m_rest;                 // once its route is no longer in force
    qint64 m_sentSinceAnswer = 0;  // by the engine, since something last came back
    bool m_connected = false;
    bool m_statusSeen = false;
    qint64 m_bytesToSend = 0;
};

LoopbackConnection* ProxyRelay::Server::Welcome(QTcpSocket* socket)
{
    return new Connection(socket, *this, m_core);
}

void ProxyRelay::Core::Switched()
{
    for (Connection* connection : std::vector(m_connections.begin(), m_connections.end()))
        connection->LeaveRoute();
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
    const std::vector<platform::LoopbackListener>& listeners = g_reservation->listeners;
    for (size_t i = 0; i < listeners.size(); ++i) {
        const platform::LoopbackListener& listener = listeners[i];
        auto* server = new Server(*m_core, IsPlainPort(i, listeners.size()));
        // Connections to a port that nothing serves are refused, and the engine reports the failure at once.
        if (!server->setSocketDescriptor(listener.descriptor)) {
            delete server;
            platform::StopListening(listener);
            continue;
        }
        server->moveToThread(&m_thread);
        m_servers.push_back(server);
        m_ports << listener.port;
    }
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
        m_context, [core = m_core] { core->Switched(); }, Qt::QueuedConnection);
}

void ProxyRelay::ExpectSocket(const QString& host, quint16 port)
{
    m_core->ExpectSocket(host, port);
}
