#include "browser/engine/network/proxy_relay.h"

#include "browser/engine/network/loopback_server.h"
#include "browser/engine/network/relay_request.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <deque>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The most that waits in either direction.
constexpr qint64 kBufferSize = 512 * 1024;
constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();
constexpr quint16 kDeadPort = 1;
// How often a relay asks for a port before it gives up: the system hands out ports from thousands.
constexpr int kPortAttempts = 64;
// The engine sends a site's cookies with every request, and opens a tunnel for each encrypted page and web socket. It
// stops reading what it has enough of, such as a paused video, and asks for the rest again once a connection is gone.
constexpr LoopbackBounds kBounds{
    .headSize = 64 * 1024, .admitted = 256, .stallTime = std::chrono::milliseconds(10'000)};
// A socket that the engine has not opened by then never will be; a page cannot make the list long.
constexpr qint64 kPlainSocketMilliseconds = 30'000;
constexpr size_t kMaxPlainSockets = 256;
// After a switch, the engine reaches the relay before only with requests whose route it chose before: within some
// milliseconds, or once a connection of its own there has ended and made room for one that waited. This is far
// beyond both.
constexpr std::chrono::milliseconds kQuietTime{5000};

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

}  // namespace

class ProxyRelay::Server : public LoopbackServer {
public:
    explicit Server(ProxyRules rules) : LoopbackServer(kBounds), m_own(std::move(rules)), m_inForce(m_own) {}

    const ProxyRules& Own() const { return m_own; }
    void RouteBy(const ProxyRules& rules) { m_inForce = rules; }

    void ExpectPlainSocket(const QString& host, quint16 port)
    {
        const QString name = host.toLower();
        std::erase_if(m_plainSockets,
                      [&](const PlainSocket& socket) { return socket.port == port && socket.host == name; });
        while (!m_plainSockets.empty() && (m_plainSockets.size() >= kMaxPlainSockets ||
                                           m_plainSockets.front().since.hasExpired(kPlainSocketMilliseconds)))
            m_plainSockets.pop_front();
        m_plainSockets.push_back({name, port, {}});
        m_plainSockets.back().since.start();
    }

    struct Route {
        QNetworkProxy next;
        bool takesLogin = false;  // whether the next hop is the one of this relay's own rules
    };

    // By the rules that were in force when the connection came.
    Route RouteTo(Destination destination, const ProxyRules& rules) const
    {
        // A host and port speak either plain or encrypted, so every tunnel there is a plain socket for a while, and
        // so is one that the engine opens again after a proxy asked for a login.
        if (destination.tunnel) {
            destination.tunnel = std::ranges::none_of(m_plainSockets, [&](const PlainSocket& socket) {
                return socket.port == destination.port && socket.host == destination.host &&
                       !socket.since.hasExpired(kPlainSocketMilliseconds);
            });
        }
        const QNetworkProxy next = rules.RouteTo(destination);
        return {next, next == m_own.RouteTo(destination)};
    }

private:
    struct PlainSocket {
        QString host;
        quint16 port = 0;
        QElapsedTimer since;
    };

    LoopbackConnection* Welcome(QTcpSocket* socket) override;
    bool ServesOtherUsers() const override { return false; }

    const ProxyRules m_own;
    ProxyRules m_inForce;
    std::deque<PlainSocket> m_plainSockets;  // the oldest first
};

// One request or tunnel, from the engine on one side to the server or the next proxy on the other.
class ProxyRelay::Connection : public LoopbackConnection {
public:
    Connection(QTcpSocket* engine, Server& server, ProxyRules rules)
        : LoopbackConnection(engine, server), m_relay(server), m_rules(std::move(rules))
    {
        m_remote.setReadBufferSize(kBufferSize);
        connect(engine, &QTcpSocket::bytesWritten, this, &Connection::Advance);
        connect(&m_remote, &QTcpSocket::readyRead, this, &Connection::Advance);
        connect(&m_remote, &QTcpSocket::bytesWritten, this, &Connection::Advance);
        connect(&m_remote, &QTcpSocket::connected, this, &Connection::OnConnected);
        connect(&m_remote, &QTcpSocket::errorOccurred, this, &Connection::OnRemoteEnded);
    }

    // The socket signals as it is destroyed.
    ~Connection() override { m_remote.disconnect(this); }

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
        const auto [route, takesLogin] = m_relay.RouteTo(destination, m_rules);
        if (!takesLogin)
            m_request->headers.removeIf(IsLogin);
        m_bytesToSend = destination.tunnel ? kUnlimited : m_request->bodySize;
        if (route.type() == QNetworkProxy::HttpProxy) {
            m_hop = NextHop::HttpProxy;
            m_remote.setProxy(QNetworkProxy::NoProxy);
            m_remote.connectToHost(route.hostName(), route.port());
        } else {
            m_remote.setProxy(route);
            m_remote.connectToHost(destination.host, destination.port);
        }
    }

    void ReadOn() override { Advance(); }
    void Ended() override { m_remote.abort(); }

    void Advance()
    {
        if (!m_connected || IsEnded())
            return;
        m_bytesToSend -= Pass(Socket(), m_remote, m_bytesToSend);
        Pass(m_remote, Socket(), kUnlimited);
        // Anything beyond the body is a second request. The engine repeats that on a new connection.
        if (m_bytesToSend == 0 && Socket().bytesAvailable() > 0)
            Socket().disconnectFromHost();
    }

    void OnConnected()
    {
        m_connected = true;
        for (QTcpSocket* socket : {&Socket(), &m_remote})
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (m_request->destination.tunnel && m_hop == NextHop::Server)
            Socket().write("HTTP/1.1 200 Connection established\r\n\r\n");
        else
            m_remote.write(ForwardedHead(*m_request, m_hop));
        Advance();
    }

    // Without an answer, the engine shows its own page for a failed load.
    void OnRemoteEnded()
    {
        if (IsEnded())
            return;
        if (m_remote.bytesAvailable() > 0 && Socket().state() == QAbstractSocket::ConnectedState)
            Socket().write(m_remote.readAll());
        Socket().disconnectFromHost();
    }

    const Server& m_relay;  // which outlives its connections
    const ProxyRules m_rules;
    QTcpSocket m_remote;
    std::optional<RelayRequest> m_request;
    NextHop m_hop = NextHop::Server;
    bool m_connected = false;
    qint64 m_bytesToSend = 0;
};

LoopbackConnection* ProxyRelay::Server::Welcome(QTcpSocket* socket)
{
    return new Connection(socket, *this, m_inForce);
}

ProxyRelay::ProxyRelay(ProxyRules rules, const std::set<quint16>& taken) : m_server(new Server(std::move(rules)))
{
    // A port of the ones taken is held while another is asked for, so that the system does not give it again.
    std::vector<std::unique_ptr<QTcpServer>> held;
    for (int attempt = 0; attempt < kPortAttempts && m_server->listen(QHostAddress::LocalHost); ++attempt) {
        const quint16 port = m_server->serverPort();
        if (!taken.contains(port))
            return;
        m_server->close();
        held.push_back(std::make_unique<QTcpServer>());
        held.back()->listen(QHostAddress::LocalHost, port);
    }
    m_server->close();
}

ProxyRelay::~ProxyRelay()
{
    if (m_server)
        m_server->Retire();
}

QNetworkProxy ProxyRelay::AsProxy() const
{
    return {QNetworkProxy::HttpProxy, "127.0.0.1", IsListening() ? m_server->serverPort() : kDeadPort};
}

void ProxyRelay::ExpectPlainSocket(const QString& host, quint16 port)
{
    if (m_server)
        m_server->ExpectPlainSocket(host, port);
}

bool ProxyRelay::IsFor(const ProxyRules& rules) const
{
    return m_server && m_server->Own() == rules;
}

bool ProxyRelay::IsListening() const
{
    return m_server && m_server->isListening();
}

void ProxyRelay::RouteBy(const ProxyRules& rules)
{
    if (!m_server)
        return;
    m_server->RouteBy(rules);
    if (rules == m_server->Own())
        m_server->KeepListening();
}

void ProxyRelay::LetGoOnceQuiet()
{
    if (m_server)
        m_server->RetireOnceQuiet(kQuietTime);
}
