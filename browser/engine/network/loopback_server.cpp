#include "browser/engine/network/loopback_server.h"

#include "browser/engine/dialogs/dialog_tools.h"
#include "kit/widget_message_boxes.h"
#include "platform/peer_user.h"

#include <QCoreApplication>

#include <QNetworkProxy>
#include <QTcpSocket>

namespace {

// Connections are taken from the system in small batches, so that those taken before have their requests read before
// a flood makes them the oldest.
constexpr int kAcceptBatch = 8;

}  // namespace

LoopbackServer::LoopbackServer(LoopbackBounds bounds) : m_bounds(bounds)
{
    setProxy(QNetworkProxy::NoProxy);
    // With this many waiting, the system is asked for no more until they have been taken.
    setMaxPendingConnections(kAcceptBatch);
    connect(this, &QTcpServer::newConnection, this, [this] {
        if (!std::exchange(m_takeQueued, true))
            QMetaObject::invokeMethod(this, &LoopbackServer::TakeConnections, Qt::QueuedConnection);
    });
}

bool LoopbackServer::ListenOnFirstUse(const QString& failure)
{
    if (isListening() || listen(QHostAddress::LocalHost))
        return true;
    if (!std::exchange(m_failureTold, true)) {
        // Not inside the engine's question.
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [failure] { ReportFailure(CurrentDialogParent(), failure); });
    }
    return false;
}

QByteArray LoopbackServer::Host() const
{
    return "127.0.0.1:" + QByteArray::number(serverPort());
}

void LoopbackServer::TakeConnections()
{
    m_takeQueued = false;
    while (QTcpSocket* socket = nextPendingConnection()) {
        const bool ofThisUser = platform::IsPeerOfThisUser(socket->socketDescriptor()).value_or(false);
        if (!ofThisUser && !ServesOtherUsers()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The oldest makes room, so that a new connection is never kept out; only others of its user can drop it.
        std::list<LoopbackConnection*>& waiting = m_waiting[ofThisUser];
        if (waiting.size() >= size_t(kMaxWaiting))
            waiting.front()->End();
        LoopbackConnection* connection = Welcome(socket);
        connection->m_ofThisUser = ofThisUser;
        connection->m_place = waiting.insert(waiting.end(), connection);
        connection->Read();
    }
}

bool LoopbackServer::Admit(LoopbackConnection& connection)
{
    if (m_admitted >= m_bounds.admitted)
        return false;
    m_waiting[connection.m_ofThisUser].erase(connection.m_place);
    connection.m_admitted = true;
    ++m_admitted;
    return true;
}

void LoopbackServer::Release(LoopbackConnection& connection)
{
    if (connection.m_admitted)
        --m_admitted;
    else
        m_waiting[connection.m_ofThisUser].erase(connection.m_place);
}

LoopbackConnection::LoopbackConnection(QTcpSocket* socket, LoopbackServer& server)
    : QObject(&server), m_socket(socket), m_server(server), m_head(server.m_bounds.headSize)
{
    socket->setParent(this);
    // Qt reads no more from the system than this; what a head cannot be is dropped before more is read.
    socket->setReadBufferSize(server.m_bounds.headSize);
    connect(socket, &QTcpSocket::readyRead, this, &LoopbackConnection::Read);
    connect(socket, &QTcpSocket::disconnected, this, &LoopbackConnection::End);
    connect(socket, &QTcpSocket::errorOccurred, this, &LoopbackConnection::End);
    connect(socket, &QTcpSocket::bytesWritten, this, [this] { m_stalledChecks = 0; });
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &LoopbackConnection::End);
    m_deadline.start(LoopbackServer::kRequestTime);
    connect(&m_progress, &QTimer::timeout, this, &LoopbackConnection::CheckProgress);
}

LoopbackConnection::~LoopbackConnection()
{
    m_socket->disconnect(this);
}

void LoopbackConnection::End()
{
    if (std::exchange(m_ended, true))
        return;
    m_server.Release(*this);
    m_deadline.stop();
    m_progress.stop();
    m_socket->disconnect(this);
    m_socket->abort();
    Ended();
    deleteLater();
}

void LoopbackConnection::Read()
{
    if (m_ended)
        return;
    if (m_headRead)
        return ReadOn();
    // Only what has arrived since is looked at; what follows the head stays to be read.
    m_socket->skip(m_head.Take(m_socket->peek(m_head.Room())));
    if (m_head.IsFull())
        return End();
    if (!m_head.IsWhole())
        return;
    m_headRead = true;
    const std::optional<RequestHead> head = ReadRequestHead(m_head.Head());
    m_head = HeadBuffer(0);  // what it held has been read
    // Two checks in a row that find something waiting to be sent, and nothing taken since the first.
    m_progress.start(m_server.m_bounds.stallTime);
    if (!head)
        return EndWith("400 Bad Request");
    TakeHead(*head);
}

void LoopbackConnection::TakeHead(const RequestHead& head)
{
    const QByteArrayList hosts = head.Values("host");
    if (hosts.size() != 1 || !head.target.startsWith('/'))
        return EndWith("400 Bad Request");
    // Web pages reach loopback under other names too, such as "localhost" or one of their own.
    if (hosts[0] != m_server.Host())
        return EndWith("421 Misdirected Request");
    if (head.method != "GET" && head.method != "HEAD")
        return EndWith("405 Method Not Allowed", "Allow: GET, HEAD\r\n");
    Answer({head.method, head.target});
    if (!m_ended)
        ReadOn();
}

void LoopbackConnection::ReadOn()
{
    m_socket->skip(m_socket->bytesAvailable());
}

void LoopbackConnection::CheckProgress()
{
    if (m_socket->bytesToWrite() == 0)
        m_stalledChecks = 0;
    else if (++m_stalledChecks >= 2)
        End();
}

bool LoopbackConnection::Admit(std::chrono::milliseconds within)
{
    if (!m_server.Admit(*this))
        return false;
    if (within > within.zero())
        m_deadline.start(within);
    else
        m_deadline.stop();
    return true;
}

void LoopbackConnection::EndWith(QByteArrayView status, QByteArrayView fields)
{
    m_socket->write("HTTP/1.1 " + status.toByteArray() + "\r\nContent-Length: 0\r\n" + fields.toByteArray() +
                    "Connection: close\r\n\r\n");
    m_socket->disconnectFromHost();
}
