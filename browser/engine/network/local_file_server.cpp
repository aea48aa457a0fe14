#include "browser/engine/network/local_file_server.h"

#include "browser/engine/network/file_types.h"
#include "browser/engine/network/random_hex.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QTcpSocket>

namespace {

constexpr qint64 kChunkSize = 64 * 1024;

// "/secret/path" into the secret and "/path".
std::pair<QByteArray, QString> SplitServed(const QString& path)
{
    const qsizetype end = path.indexOf('/', 1);
    return end < 0 ? std::pair{QByteArray(), QString()} : std::pair{path.mid(1, end - 1).toLatin1(), path.mid(end)};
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

// Takes the connections on the server's thread.
class LocalFileServer::Listener : public LoopbackServer {
public:
    explicit Listener(const Table& table) : m_table(table) {}

    const Table& Published() const { return m_table; }

private:
    LoopbackConnection* Welcome(QTcpSocket* socket) override;

    const Table& m_table;
};

// One connection: once its request has passed the checks of every server on loopback, the file or a refusal.
class LocalFileServer::Connection : public LoopbackConnection {
public:
    Connection(QTcpSocket* socket, Listener& listener) : LoopbackConnection(socket, listener), m_listener(listener)
    {
        connect(socket, &QTcpSocket::bytesWritten, this, &Connection::Send);
    }

private:
    void Answer(const Request& request) override
    {
        const bool headOnly = request.method == "HEAD";
        const auto [secret, path] = SplitServed(QUrl::fromPercentEncoding(request.target));
        const std::optional<Published> published = m_listener.Published().Find(secret, path);
        if (!published)
            return EndWith("404 Not Found");
        // A pipe put in the file's place would hold the thread.
        std::unique_ptr<QFile> file = OpenPlain(path);
        if (!file)
            return EndWith("404 Not Found");
        if (!Admit())
            return EndWith("503 Service Unavailable");
        m_remaining = file->size();
        const QString anyOrigin = published->forAnyOrigin ? "Access-Control-Allow-Origin: *\r\n" : "";
        Socket().write(QString("HTTP/1.1 200 OK\r\nContent-Type: %1\r\nContent-Length: %2\r\nCache-Control: "
                               "no-store\r\nX-Content-Type-Options: nosniff\r\n%3Connection: close\r\n\r\n")
                           .arg(published->type)
                           .arg(m_remaining)
                           .arg(anyOrigin)
                           .toLatin1());
        if (headOnly)
            return Socket().disconnectFromHost();
        m_file = std::move(file);
        Send();
    }

    // No more than a step waits to be sent, however large the file.
    void Send()
    {
        while (m_file && !IsEnded() && Socket().bytesToWrite() < kChunkSize) {
            if (m_remaining == 0) {
                m_file.reset();
                return Socket().disconnectFromHost();
            }
            const QByteArray chunk = m_file->read(std::min(kChunkSize, m_remaining));
            if (chunk.isEmpty())  // the file has shrunk or cannot be read: the peer must not take it for whole
                return End();
            m_remaining -= chunk.size();
            Socket().write(chunk);
        }
    }

    Listener& m_listener;
    std::unique_ptr<QFile> m_file;
    qint64 m_remaining = 0;
};

LoopbackConnection* LocalFileServer::Listener::Welcome(QTcpSocket* socket)
{
    return new Connection(socket, *this);
}

LocalFileServer::LocalFileServer() : m_table(std::make_unique<Table>()), m_listener(new Listener(*m_table))
{
    m_thread.setObjectName("local file server");
}

LocalFileServer::~LocalFileServer()
{
    if (m_thread.isRunning())
        QMetaObject::invokeMethod(
            m_listener, [listener = m_listener] { delete listener; }, Qt::BlockingQueuedConnection);
    else
        delete m_listener;
    m_thread.quit();
    m_thread.wait();
}

// The file's path follows the secret, so that the addresses in a style sheet lead to files beside it.
QUrl LocalFileServer::Publish(const Published& file, const QString& document)
{
    // The socket is opened here, so that a failure is known at once, and then handed to the thread.
    if (m_port == 0) {
        if (!m_listener->ListenOnFirstUse(
                "ローカル ファイルの画像やスタイル シートを読み込むためのサーバーを開始できませ"
                "んでした。ファイルから開いたページは、一部が表示されません。"))
            return {};
        m_port = m_listener->serverPort();
        m_listener->moveToThread(&m_thread);
        m_thread.start();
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
