#include "browser/engine/network/proxy_relay.h"

#include "browser/engine/network/relay_request.h"

#include <QTcpSocket>

#include <limits>

namespace {

// The most that waits in either direction, and so also the longest head.
constexpr qint64 kBufferSize = 512 * 1024;
constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();
constexpr quint16 kDeadPort = 1;
constexpr QByteArrayView kHeadEnd = "\r\n\r\n";
// A socket that the engine has not opened by then never will be; a page cannot make the list long.
constexpr qint64 kPlainSocketMilliseconds = 30'000;
constexpr size_t kMaxPlainSockets = 256;

// Passes on as much as the receiver has room for; answers how much that was.
qint64 Pass(QTcpSocket& from, QTcpSocket& to, qint64 limit)
{
    const qint64 size = std::min({from.bytesAvailable(), kBufferSize - to.bytesToWrite(), limit});
    if (size <= 0 || to.state() != QAbstractSocket::ConnectedState)
        return 0;
    to.write(from.read(size));
    return size;
}

// One request or tunnel. It deletes itself when the engine's side has closed.
class RelayConnection : public QObject {
public:
    RelayConnection(qintptr descriptor, ProxyRelay& relay) : QObject(&relay), m_relay(relay)
    {
        m_engine.setSocketDescriptor(descriptor);
        for (QTcpSocket* socket : {&m_engine, &m_remote}) {
            socket->setReadBufferSize(kBufferSize);
            connect(socket, &QTcpSocket::readyRead, this, &RelayConnection::Advance);
            connect(socket, &QTcpSocket::bytesWritten, this, &RelayConnection::Advance);
        }
        connect(&m_engine, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(&m_remote, &QTcpSocket::connected, this, &RelayConnection::OnConnected);
        connect(&m_remote, &QTcpSocket::errorOccurred, this, &RelayConnection::OnRemoteEnded);
    }

    // The sockets signal as they are destroyed.
    ~RelayConnection() override
    {
        m_engine.disconnect(this);
        m_remote.disconnect(this);
    }

private:
    void Advance()
    {
        if (!m_request)
            ReadHead();
        if (!m_connected)
            return;
        m_bytesToSend -= Pass(m_engine, m_remote, m_bytesToSend);
        Pass(m_remote, m_engine, kUnlimited);
        // Anything beyond the body is a second request. The engine repeats that on a new connection.
        if (m_bytesToSend == 0 && m_engine.bytesAvailable() > 0)
            m_engine.disconnectFromHost();
    }

    void ReadHead()
    {
        const qsizetype size = m_engine.peek(m_engine.bytesAvailable()).indexOf(kHeadEnd);
        if (size < 0 && m_engine.bytesAvailable() < kBufferSize)
            return;
        if (size >= 0)
            m_request = ParseRelayRequest(m_engine.read(size + kHeadEnd.size()).first(size));
        if (!m_request)
            return m_engine.abort();

        const Destination& destination = m_request->destination;
        const QNetworkProxy route = m_relay.RouteTo(destination);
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

    void OnConnected()
    {
        m_connected = true;
        for (QTcpSocket* socket : {&m_engine, &m_remote})
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (m_request->destination.tunnel && m_hop == NextHop::Server)
            m_engine.write("HTTP/1.1 200 Connection established\r\n\r\n");
        else
            m_remote.write(ForwardedHead(*m_request, m_hop));
        Advance();
    }

    // Without an answer, the engine shows its own page for a failed load.
    void OnRemoteEnded()
    {
        if (m_remote.bytesAvailable() > 0 && m_engine.state() == QAbstractSocket::ConnectedState)
            m_engine.write(m_remote.readAll());
        m_engine.disconnectFromHost();
    }

    ProxyRelay& m_relay;
    QTcpSocket m_engine;
    QTcpSocket m_remote;
    std::optional<RelayRequest> m_request;
    NextHop m_hop = NextHop::Server;
    bool m_connected = false;
    qint64 m_bytesToSend = 0;
};

}  // namespace

ProxyRelay::ProxyRelay(ProxyRules rules) : m_rules(std::move(rules))
{
    setProxy(QNetworkProxy::NoProxy);
    listen(QHostAddress::LocalHost);
}

QNetworkProxy ProxyRelay::AsProxy() const
{
    return {QNetworkProxy::HttpProxy, "127.0.0.1", isListening() ? serverPort() : kDeadPort};
}

void ProxyRelay::ExpectPlainSocket(const QString& host, quint16 port)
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

QNetworkProxy ProxyRelay::RouteTo(Destination destination)
{
    // A host and port speak either plain or encrypted, so every tunnel there is a plain socket for a while, and so is
    // one that the engine opens again after a proxy asked for a login.
    if (destination.tunnel) {
        destination.tunnel = std::ranges::none_of(m_plainSockets, [&](const PlainSocket& socket) {
            return socket.port == destination.port && socket.host == destination.host &&
                   !socket.since.hasExpired(kPlainSocketMilliseconds);
        });
    }
    return m_rules.RouteTo(destination);
}

void ProxyRelay::incomingConnection(qintptr descriptor)
{
    new RelayConnection(descriptor, *this);
}
