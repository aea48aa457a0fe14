/*
 * Answers HTTP requests from a table of handlers keyed by path, over plain TCP or TLS. The bytes
 * of a socket wait in its buffer until they parse as a whole request, which is then recorded and
 * either answered at once or kept with its socket while the path is held. Fixed pages, images and
 * redirects all become handlers in the same table, so a later registration for a path replaces the
 * earlier one.
 */
#include "tests/support/page_server.h"

#include <QNetworkProxy>
#include <QSslServer>
#include <QTcpSocket>

namespace {

// Nothing while the request is incomplete.
std::optional<PageRequest> ParseRequest(const QByteArray& bytes)
{
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return {};
    // Splitting at the line feed leaves a carriage return at the end of a line. Trimming removes
    // it from the header values, and on the request line it clings to the third word, which is not
    // read.
    QList<QByteArray> lines = bytes.left(headEnd).split('\n');
    const QList<QByteArray> words = lines.takeFirst().split(' ');
    PageRequest request{.method = words.value(0), .target = words.value(1), .body = bytes.mid(headEnd + 4)};
    request.path = QUrl(request.target).path();
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    // An absent Content-Length counts as 0, so such a request is complete at its blank line. With
    // a length of 10 and 4 body bytes so far, nothing is returned and the next bytes bring another
    // try.
    if (request.body.size() < request.headers.value("content-length").toLongLong())
        return {};
    return request;
}

QByteArray Serialize(const PageResponse& response, bool keepsConnection)
{
    QList<QByteArray> lines = {"HTTP/1.1 " + QByteArray::number(response.status) + " Status",
                               "Content-Type: " + response.type, "Cache-Control: no-store",
                               keepsConnection ? "Connection: keep-alive" : "Connection: close"};
    lines += response.headers;
    if (!response.headers.join().contains("Content-Length:"))
        lines << "Content-Length: " + QByteArray::number(response.body.size());
    return lines.join("\r\n") + "\r\n\r\n" + response.body;
}

std::unique_ptr<QTcpServer> MakeTlsServer(const QSslConfiguration& tls)
{
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    return server;
}

}  // namespace

PageServer::PageServer() : PageServer(std::make_unique<QTcpServer>(), "http") {}

PageServer::PageServer(const QSslConfiguration& tls) : PageServer(MakeTlsServer(tls), "https") {}

PageServer::PageServer(std::unique_ptr<QTcpServer> server, QString scheme)
    : m_scheme(std::move(scheme)), m_server(std::move(server))
{
    m_server->setProxy(QNetworkProxy::NoProxy);
    // No port is named, so the system picks a free one. Port() and Url() depend on this call
    // having succeeded.
    if (!m_server->listen(QHostAddress::LocalHost))
        qFatal("The page server cannot listen");
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &PageServer::Accept);
}

QString PageServer::Url(const QString& path, const QString& host) const
{
    return m_scheme + "://" + host + ':' + QString::number(Port()) + path;
}

QString PageServer::Serve(const QString& path, const QString& html)
{
    return ServeResponse(path, {html.toUtf8()});
}

QString PageServer::ServeResponse(const QString& path, const PageResponse& response)
{
    return Handle(path, [response](const PageRequest&) { return response; });
}

QString PageServer::ServeImage(const QString& path)
{
    return ServeResponse(path, {R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                                R"(<rect width="40" height="40" fill="teal"/></svg>)",
                                "image/svg+xml"});
}

QString PageServer::Redirect(const QString& path, const QString& location)
{
    return ServeResponse(path, {.status = 302, .headers = {"Location: " + location.toUtf8()}});
}

QString PageServer::Handle(const QString& path, Handler handler)
{
    m_handlers.insert(path, std::move(handler));
    return Url(path);
}

void PageServer::Hold(const QString& path)
{
    // The lookup inserts an empty list. The presence of the key is what marks the path as held,
    // even before a request arrives.
    m_held[path];
}

void PageServer::Release(const QString& path)
{
    // Taking the list also removes the key, so requests that arrive from now on are answered
    // directly. A path that was not held gives an empty list.
    for (const auto& [socket, request] : m_held.take(path)) {
        // The client may have disconnected while it waited. Its socket has then deleted itself and
        // the pointer is null.
        if (socket)
            Answer(socket, request);
    }
}

int PageServer::Count(const QString& path) const
{
    return int(std::ranges::count(m_requests, path, &PageRequest::path));
}

PageRequest PageServer::Last(const QString& path) const
{
    const auto last = std::ranges::find(m_requests.rbegin(), m_requests.rend(), path, &PageRequest::path);
    return last == m_requests.rend() ? PageRequest() : *last;
}

void PageServer::Accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // Peeking leaves the bytes in the buffer, so an incomplete request is parsed again
            // from its start when more arrive.
            const auto request = ParseRequest(socket->peek(socket->bytesAvailable()));
            if (!request)
                return;
            socket->readAll();
            m_requests << *request;
            if (m_held.contains(request->path))
                m_held[request->path].append({socket, *request});
            else
                Answer(socket, *request);
        });
    }
}

void PageServer::Answer(QTcpSocket* socket, const PageRequest& request)
{
    // The handler is a copy, so it may replace the entry for its own path while it runs. An
    // unknown path gives an empty function, which leads to the 404.
    const Handler handler = m_handlers.value(request.path);
    socket->write(
        Serialize(handler ? handler(request) : PageResponse{.body = "Not found", .status = 404}, m_keepsConnections));
    // The socket closes only after the written bytes have gone out.
    if (!m_keepsConnections)
        socket->disconnectFromHost();
}
