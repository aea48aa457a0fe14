#include "browser/engine/network/local_file_server.h"

#include "browser/engine/dialogs/dialog_tools.h"
#include "browser/engine/network/random_hex.h"
#include "kit/widget_message_boxes.h"
#include "platform/peer_user.h"
#include "platform/plain_file.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <list>

namespace {

constexpr qint64 kChunkSize = 64 * 1024;
// Connections are taken from the system in small batches, so that those taken before have their requests read before
// a flood makes them the oldest.
constexpr int kAcceptBatch = 8;

// "/secret/path" into the secret and "/path".
std::pair<QByteArray, QString> SplitServed(const QString& path)
{
    const qsizetype end = path.indexOf('/', 1);
    return end < 0 ? std::pair{QByteArray(), QString()} : std::pair{path.mid(1, end - 1).toLatin1(), path.mid(end)};
}

QByteArray Refusal(QByteArrayView status, QByteArrayView fields = {})
{
    return "HTTP/1.1 " + status.toByteArray() + "\r\nContent-Length: 0\r\n" + fields.toByteArray() +
           "Connection: close\r\n\r\n";
}

struct Request {
    QByteArray method;
    QByteArray target;
    QList<QByteArray> hosts;
};

// The request line and fields, without the empty line that ends them. Nothing when they are no HTTP/1 request.
std::optional<Request> ParseRequest(QByteArrayView head)
{
    Request request;
    bool first = true;
    while (!head.isEmpty()) {
        const qsizetype end = head.indexOf("\r\n");
        const QByteArrayView line = end < 0 ? head : head.first(end);
        head = end < 0 ? QByteArrayView() : head.sliced(end + 2);
        if (std::exchange(first, false)) {
            // "GET /secret/path HTTP/1.1"
            const QList<QByteArray> words = line.toByteArray().split(' ');
            if (words.size() != 3 || !words[1].startsWith('/') || !words[2].startsWith("HTTP/1."))
                return std::nullopt;
            request.method = words[0];
            request.target = words[1];
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // A field that is folded onto a second line, or whose name holds a space, is refused as HTTP/1.1 asks.
        if (colon <= 0 || line.first(colon).contains(' ') || line.first(colon).contains('\t'))
            return std::nullopt;
        if (line.first(colon).compare("host", Qt::CaseInsensitive) == 0)
            request.hosts << line.sliced(colon + 1).trimmed().toByteArray();
    }
    if (first)
        return std::nullopt;
    return request;
}

}  // namespace

// What has been published, read by the thread that serves it.
class LocalFileServer::Table {
public:
    QByteArray Add(const Published& file, const QString& document)
    {
        const QMutexLocker lock(&m_mutex);
        // A page that loads one picture again and again keeps one address for it.
        QHash<QString, QByteArray>& files = m_byDocument[document];
        const QString key = QString(file.forAnyOrigin ? u'F' : u'-') + file.path;
        if (const auto known = files.constFind(key); known != files.cend())
            return *known;
        const QByteArray secret = RandomHex(2).toLatin1();
        m_published.insert(secret, file);
        files.insert(key, secret);
        return secret;
    }

    void Remove(const QString& document)
    {
        const QMutexLocker lock(&m_mutex);
        for (const QByteArray& secret : m_byDocument.take(document))
            m_published.remove(secret);
    }

    bool Knows(const QByteArray& secret) const
    {
        const QMutexLocker lock(&m_mutex);
        return m_published.contains(secret);
    }

    std::optional<Published> Find(const QByteArray& secret, const QString& path) const
    {
        const QMutexLocker lock(&m_mutex);
        const auto published = m_published.constFind(secret);
        if (published == m_published.cend() || published->path != path)
            return std::nullopt;
        return *published;
    }

private:
    mutable QMutex m_mutex;
    QHash<QByteArray, Published> m_published;                 // by secret
    QHash<QString, QHash<QString, QByteArray>> m_byDocument;  // secrets by document, then by file
};

// Takes the connections on the server's thread and keeps count of them.
class LocalFileServer::Listener : public QTcpServer {
public:
    explicit Listener(const Table& table) : m_table(table)
    {
        setProxy(QNetworkProxy::NoProxy);
        // With this many waiting, the system is asked for no more until they have been taken.
        setMaxPendingConnections(kAcceptBatch);
        connect(this, &QTcpServer::newConnection, this, [this] {
            if (!std::exchange(m_takeQueued, true))
                QMetaObject::invokeMethod(this, &Listener::TakeConnections, Qt::QueuedConnection);
        });
    }

    const Table& Published() const { return m_table; }
    QByteArray Host() const { return "127.0.0.1:" + QByteArray::number(serverPort()); }

    // Answers false when as many files are being sent as may be.
    bool StartServing(Connection& connection);
    void Release(Connection& connection);

private:
    void TakeConnections();

    const Table& m_table;
    // Other users of the machine cannot crowd out this user's, which the engine's are.
    std::list<Connection*> m_waiting[2];  // the oldest first: of other users, of this user
    int m_serving = 0;
    bool m_takeQueued = false;
};

// One connection: its request, then the file or a refusal.
class LocalFileServer::Connection : public QObject {
public:
    Connection(QTcpSocket* socket, Listener& listener) : QObject(&listener), m_socket(socket), m_listener(listener)
    {
        socket->setParent(this);
        // Qt reads no more from the system than this; what a request cannot be is dropped before more is read.
        socket->setReadBufferSize(kMaxRequestSize);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::Read);
        connect(socket, &QTcpSocket::disconnected, this, &Connection::End);
        connect(socket, &QTcpSocket::errorOccurred, this, &Connection::End);
        connect(socket, &QTcpSocket::bytesWritten, this, &Connection::Send);
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, &Connection::End);
        m_deadline.start(kRequestTime);
    }
    ~Connection() override { m_socket->disconnect(this); }

    bool ofThisUser = false;
    std::list<Connection*>::iterator place;  // among the listener's waiting connections
    bool serving = false;

    // Breaks the connection off; the object goes soon after.
    void End()
    {
        if (std::exchange(m_ended, true))
            return;
        m_listener.Release(*this);
        m_deadline.stop();
        m_socket->disconnect(this);
        m_socket->abort();
        deleteLater();
    }

    // What has arrived before the connection was taken.
    void Read()
    {
        if (m_ended)
            return;
        if (m_answered) {
            // Whatever follows the request is read and dropped: closing with something unread would break the
            // answer off.
            m_socket->skip(m_socket->bytesAvailable());
            return;
        }
        m_request += m_socket->read(kMaxRequestSize - m_request.size());
        const qsizetype end = m_request.indexOf("\r\n\r\n");
        if (end >= 0)
            return Answer(QByteArrayView(m_request).first(end));
        if (m_request.size() >= kMaxRequestSize)
            End();
    }

private:
    void Answer(QByteArrayView head)
    {
        m_answered = true;
        const std::optional<Request> request = ParseRequest(head);
        if (!request || request->hosts.size() != 1)
            return Refuse("400 Bad Request");
        // Web pages reach loopback under other names too, such as "localhost" or one of their own.
        if (request->hosts[0] != m_listener.Host())
            return Refuse("421 Misdirected Request");
        const bool headOnly = request->method == "HEAD";
        if (!headOnly && request->method != "GET")
            return Refuse("405 Method Not Allowed", "Allow: GET, HEAD\r\n");
        const auto [secret, path] = SplitServed(QUrl::fromPercentEncoding(request->target));
        const std::optional<Published> published = m_listener.Published().Find(secret, path);
        if (!published)
            return Refuse("404 Not Found");
        // Checked on what was opened: a pipe put in the file's place would hold the thread.
        const int descriptor = platform::OpenPlainFile(path.toStdU16String());
        auto file = std::make_unique<QFile>();
        if (descriptor < 0 || !file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return Refuse("404 Not Found");
        if (!m_listener.StartServing(*this))
            return Refuse("503 Service Unavailable");
        m_deadline.stop();
        m_remaining = file->size();
        const QString anyOrigin = published->forAnyOrigin ? "Access-Control-Allow-Origin: *\r\n" : "";
        m_socket->write(QString("HTTP/1.1 200 OK\r\nContent-Type: %1\r\nContent-Length: %2\r\nCache-Control: "
                                "no-store\r\nX-Content-Type-Options: nosniff\r\n%3Connection: close\r\n\r\n")
                            .arg(published->type)
                            .arg(m_remaining)
                            .arg(anyOrigin)
                            .toLatin1());
        if (headOnly)
            return m_socket->disconnectFromHost();
        m_file = std::move(file);
        Send();
    }

    void Refuse(QByteArrayView status, QByteArrayView fields = {})
    {
        m_socket->write(Refusal(status, fields));
        m_socket->disconnectFromHost();
    }

    // No more than a step waits to be sent, however large the file.
    void Send()
    {
        while (m_file && !m_ended && m_socket->bytesToWrite() < kChunkSize) {
            if (m_remaining == 0) {
                m_file.reset();
                return m_socket->disconnectFromHost();
            }
            const QByteArray chunk = m_file->read(std::min(kChunkSize, m_remaining));
            if (chunk.isEmpty())  // the file has shrunk or cannot be read: the peer must not take it for whole
                return End();
            m_remaining -= chunk.size();
            m_socket->write(chunk);
        }
    }

    QTcpSocket* m_socket;
    Listener& m_listener;
    QTimer m_deadline;  // for the whole request
    QByteArray m_request;
    bool m_answered = false;
    bool m_ended = false;
    std::unique_ptr<QFile> m_file;
    qint64 m_remaining = 0;
};

bool LocalFileServer::Listener::StartServing(Connection& connection)
{
    if (m_serving >= kMaxServing)
        return false;
    m_waiting[connection.ofThisUser].erase(connection.place);
    connection.serving = true;
    ++m_serving;
    return true;
}

void LocalFileServer::Listener::Release(Connection& connection)
{
    if (connection.serving)
        --m_serving;
    else
        m_waiting[connection.ofThisUser].erase(connection.place);
}

void LocalFileServer::Listener::TakeConnections()
{
    m_takeQueued = false;
    while (QTcpSocket* socket = nextPendingConnection()) {
        // The oldest makes room, so that a new connection is never kept out; only others of its user can drop it.
        const bool ofThisUser = platform::IsPeerOfThisUser(socket->socketDescriptor()).value_or(false);
        std::list<Connection*>& waiting = m_waiting[ofThisUser];
        if (waiting.size() >= size_t(kMaxWaiting))
            waiting.front()->End();
        auto* connection = new Connection(socket, *this);
        connection->ofThisUser = ofThisUser;
        connection->place = waiting.insert(waiting.end(), connection);
        connection->Read();
    }
}

LocalFileServer::LocalFileServer() : m_table(std::make_unique<Table>())
{
    m_thread.setObjectName("local file server");
}

LocalFileServer::~LocalFileServer()
{
    if (m_listener)
        QMetaObject::invokeMethod(
            m_listener, [listener = m_listener] { delete listener; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

// Nothing listens until a local page needs it. The socket is opened here, so that a failure is known at once, and then
// handed to the thread.
bool LocalFileServer::Listen()
{
    auto listener = std::make_unique<Listener>(*m_table);
    if (!listener->listen(QHostAddress::LocalHost))
        return false;
    m_port = listener->serverPort();
    m_listener = listener.release();
    m_listener->moveToThread(&m_thread);
    m_thread.start();
    return true;
}

// The file's path follows the secret, so that the addresses in a style sheet lead to files beside it.
QUrl LocalFileServer::Publish(const Published& file, const QString& document)
{
    if (!m_listener && !Listen()) {
        if (!std::exchange(m_failureTold, true)) {
            // Not inside the engine's question.
            QTimer::singleShot(0, this, [] {
                ReportFailure(CurrentDialogParent(),
                              "ローカル ファイルの画像やスタイル シートを読み込むためのサーバーを開始できませんでした。"
                              "ファイルから開いたページは、一部が表示されません。");
            });
        }
        return {};
    }
    QUrl address;
    address.setScheme("http");
    address.setHost("127.0.0.1");
    address.setPort(m_port);
    address.setPath('/' + QString::fromLatin1(m_table->Add(file, document)) + file.path);
    return address;
}

void LocalFileServer::Forget(const QString& document)
{
    m_table->Remove(document);
}

bool LocalFileServer::IsOwn(const QUrl& url) const
{
    return m_port != 0 && url.scheme() == u"http" && url.host() == u"127.0.0.1" && url.port() == m_port;
}

std::optional<QString> LocalFileServer::PathOf(const QUrl& url) const
{
    const auto [secret, path] = SplitServed(url.path());
    if (!m_table->Knows(secret))
        return std::nullopt;
    return path;
}

bool LocalFileServer::Serves(const QUrl& url) const
{
    const auto [secret, path] = SplitServed(url.path());
    return m_table->Find(secret, path).has_value();
}
