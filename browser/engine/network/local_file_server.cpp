#include "browser/engine/network/local_file_server.h"

#include <QFile>
#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QTcpSocket>

namespace {

constexpr qint64 kChunkSize = 64 * 1024;
// Far more than the request line and headers that the engine sends for a file's address.
constexpr qsizetype kMaxRequestSize = 64 * 1024;

// "/secret/path" into the secret and "/path".
std::pair<QByteArray, QString> SplitServed(const QString& path)
{
    const qsizetype end = path.indexOf('/', 1);
    return end < 0 ? std::pair{QByteArray(), QString()} : std::pair{path.mid(1, end - 1).toLatin1(), path.mid(end)};
}

}  // namespace

QString RandomHex(int words)
{
    QString text;
    for (int i = 0; i < words; ++i)
        text += QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    return text;
}

LocalFileServer::LocalFileServer()
{
    m_server.setProxy(QNetworkProxy::NoProxy);
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
        }
    });
}

// The file's path follows the secret, so that the addresses in a style sheet lead to files beside it.
QUrl LocalFileServer::Publish(const Published& file, const QString& document)
{
    const QByteArray secret = RandomHex(2).toLatin1();
    m_published.insert(secret, {file, document});
    QUrl address;
    address.setScheme("http");
    address.setHost("127.0.0.1");
    address.setPort(m_server.serverPort());
    address.setPath('/' + QString::fromLatin1(secret) + file.path);
    return address;
}

void LocalFileServer::Forget(const QString& document)
{
    m_published.removeIf([&](const auto& entry) { return entry.value().document == document; });
}

bool LocalFileServer::IsOwn(const QUrl& url) const
{
    return url.scheme() == u"http" && url.host() == u"127.0.0.1" && url.port() == m_server.serverPort();
}

std::optional<QString> LocalFileServer::PathOf(const QUrl& url) const
{
    const auto [secret, path] = SplitServed(url.path());
    if (!m_published.contains(secret))
        return std::nullopt;
    return path;
}

bool LocalFileServer::Serves(const QUrl& url) const
{
    const auto [secret, path] = SplitServed(url.path());
    const auto published = m_published.constFind(secret);
    return published != m_published.cend() && published->file.path == path;
}

void LocalFileServer::Answer(QTcpSocket* socket)
{
    // All of the request is read first, and whatever follows its answer is read and dropped: closing a connection with
    // something unread would break it off.
    if (socket->property("answered").toBool())
        return void(socket->readAll());
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    if (request.size() > kMaxRequestSize)
        return socket->abort();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);
    // "GET /secret/path HTTP/1.1"
    const QList<QByteArray> words = request.left(request.indexOf('\r')).split(' ');
    const auto [secret, path] = SplitServed(QUrl::fromPercentEncoding(words.value(1)));
    const auto published = m_published.constFind(secret);
    const bool known = published != m_published.cend() && published->file.path == path;
    auto* file = known ? new QFile(path, socket) : nullptr;
    if (!file || !file->open(QIODevice::ReadOnly)) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const QString anyOrigin = published->file.forAnyOrigin ? "Access-Control-Allow-Origin: *\r\n" : "";
    socket->write(QString("HTTP/1.1 200 OK\r\nContent-Type: %1\r\nContent-Length: %2\r\nCache-Control: "
                          "no-store\r\nX-Content-Type-Options: nosniff\r\n"
                          "%3Connection: close\r\n\r\n")
                      .arg(published->file.type)
                      .arg(file->size())
                      .arg(anyOrigin)
                      .toLatin1());
    const auto send = [socket, file] {
        if (socket->bytesToWrite() > kChunkSize)
            return;
        if (file->atEnd())
            return socket->disconnectFromHost();
        socket->write(file->read(kChunkSize));
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, send);
    send();
}
