// An HTTP server on loopback that serves what a test gives it and records what it is asked.
#pragma once

#include <QHash>
#include <QPointer>
#include <QTcpServer>

#include <functional>
#include <memory>

class QSslConfiguration;

struct PageRequest {
    QByteArray method;
    QString path;                           // without the query
    QString target;                         // as it was sent, with the query
    QHash<QByteArray, QByteArray> headers;  // by lower-case name
    QByteArray body;
};

struct PageResponse {
    QByteArray body;
    QByteArray type = "text/html; charset=utf-8";
    int status = 200;
    QList<QByteArray> headers;  // whole lines, such as "Set-Cookie: a=1"; a Content-Length replaces the true one
};

// It runs in the test's own event loop. Nothing that it serves is cached; unknown paths answer 404.
class PageServer : public QObject {
public:
    using Handler = std::function<PageResponse(const PageRequest&)>;

    PageServer();
    explicit PageServer(const QSslConfiguration& tls);

    quint16 Port() const { return m_server->serverPort(); }
    // In a Sandbox every host name leads here, so another `host` makes another site.
    QString Url(const QString& path, const QString& host = "127.0.0.1") const;

    // Each answers Url(path).
    QString Serve(const QString& path, const QString& html);
    QString ServeResponse(const QString& path, const PageResponse& response);
    QString ServeImage(const QString& path);
    QString Redirect(const QString& path, const QString& location);
    QString Handle(const QString& path, Handler handler);

    // Requests for the path are recorded but get no answer until it is released.
    void Hold(const QString& path);
    void Release(const QString& path);

    const QList<PageRequest>& Requests() const { return m_requests; }
    int Count(const QString& path) const;
    // An empty request when there was none.
    PageRequest Last(const QString& path) const;
    void ClearRequests() { m_requests.clear(); }
    // Connections stay open for the next request, as most servers keep them.
    void KeepConnections() { m_keepsConnections = true; }

private:
    PageServer(std::unique_ptr<QTcpServer> server, QString scheme);

    void Accept();
    void Answer(QTcpSocket* socket, const PageRequest& request);

    QString m_scheme;
    QHash<QString, Handler> m_handlers;
    QHash<QString, QList<std::pair<QPointer<QTcpSocket>, PageRequest>>> m_held;
    QList<PageRequest> m_requests;
    std::unique_ptr<QTcpServer> m_server;
    bool m_keepsConnections = false;
};
