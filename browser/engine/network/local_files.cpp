#include "browser/engine/network/local_files.h"

#include "browser/engine/address.h"

#include <QFileInfo>
#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

using Info = QWebEngineUrlRequestInfo;

constexpr qint64 kChunkSize = 64 * 1024;

// What a script would read.
constexpr Info::ResourceType kReadingRequests[] = {
    Info::ResourceTypeXhr,           Info::ResourceTypeWorker,   Info::ResourceTypeSharedWorker,
    Info::ResourceTypeServiceWorker, Info::ResourceTypePrefetch, Info::ResourceTypePing,
    Info::ResourceTypeCspReport,
};

// The system's list may be missing, as when the program runs from a folder of its own.
constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
    {"htm", "text/html"},  {"html", "text/html"},     {"shtml", "text/html"},     {"xhtml", "application/xhtml+xml"},
    {"css", "text/css"},   {"js", "text/javascript"}, {"mjs", "text/javascript"}, {"json", "application/json"},
    {"txt", "text/plain"}, {"xml", "text/xml"},       {"svg", "image/svg+xml"},   {"png", "image/png"},
    {"gif", "image/gif"},  {"jpg", "image/jpeg"},     {"jpeg", "image/jpeg"},     {"webp", "image/webp"},
    {"bmp", "image/bmp"},  {"ico", "image/x-icon"},   {"pdf", "application/pdf"}, {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},  {"ogg", "audio/ogg"},      {"mp4", "video/mp4"},       {"webm", "video/webm"},
    {"woff", "font/woff"}, {"woff2", "font/woff2"},   {"ttf", "font/ttf"},        {"otf", "font/otf"},
};

QString TypeOf(const QFileInfo& file, const QMimeDatabase& types)
{
    const std::string suffix = file.suffix().toLower().toStdString();
    for (const auto& [known, type] : kTypes) {
        if (suffix == known)
            return QString::fromLatin1(type.data(), qsizetype(type.size()));
    }
    const QMimeType found = types.mimeTypeForFile(file);
    if (!found.isDefault())
        return found.name();
    // What holds no zero byte at its start is shown as text, as the engine would show it.
    QFile content(file.filePath());
    return content.open(QIODevice::ReadOnly) && !content.read(1024).contains('\0') ? "text/plain" : found.name();
}

// Files that a page only shows, and whose contents the engine keeps from the page when they come from another site.
bool IsShownOnly(const QString& type)
{
    return type.startsWith(u"image/") || type.startsWith(u"video/") || type.startsWith(u"audio/") ||
           type == u"text/css";
}

// The engine's own documents and the program come from no page; local documents are the only pages that do.
bool IsLocalInitiator(const QUrl& initiator)
{
    return initiator.isEmpty() || initiator.scheme() == kLocalFileScheme || initiator.isLocalFile();
}

QString RandomHex(int words)
{
    QString text;
    for (int i = 0; i < words; ++i)
        text += QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    return text;
}

}  // namespace

void LocalFiles::RegisterScheme()
{
    static const bool registered = [] {
        QWebEngineUrlScheme scheme(kLocalFileScheme.toUtf8());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    Q_UNUSED(registered);
}

LocalFiles::LocalFiles(QWebEngineProfile& profile) : m_profile(profile)
{
    profile.installUrlSchemeHandler(kLocalFileScheme.toUtf8(), this);
    m_server.setProxy(QNetworkProxy::NoProxy);
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
        }
    });
}

LocalFiles::~LocalFiles()
{
    m_profile.removeUrlSchemeHandler(this);
}

QUrl LocalFiles::ForLoading(const QUrl& url)
{
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir())
        return url;
    return Readdress(url, Use::Document);
}

bool LocalFiles::IsNewAddress(const QUrl& url) const
{
    return url.scheme() == kLocalFileScheme && m_pending.contains(url.host());
}

void LocalFiles::Route(QWebEngineUrlRequestInfo& request)
{
    const QUrl url = request.requestUrl();
    const bool ours = url.scheme() == kLocalFileScheme;
    if (!ours && !url.isLocalFile())
        return;
    const Info::ResourceType type = request.resourceType();
    if (!IsLocalInitiator(request.initiator()) ||
        std::ranges::find(kReadingRequests, type) != std::end(kReadingRequests))
        return request.block(true);

    if (ours) {
        if (const auto use = m_pending.constFind(url.host()); use != m_pending.cend()) {
            m_hosts.insert(url.host(), *use);
            m_pending.erase(use);
            return;
        }
        // A tab returns to its own page.
        const Info::NavigationType way = request.navigationType();
        const bool again = way == Info::NavigationTypeReload || way == Info::NavigationTypeBackForward;
        if (type == Info::ResourceTypeMainFrame && again && m_hosts.value(url.host()) == Use::Document)
            return;
    } else if (QFileInfo(url.toLocalFile()).isDir()) {
        // The engine lists a folder in a page of its own, which runs no script of a page's.
        if (type != Info::ResourceTypeMainFrame)
            request.block(true);
        return;
    }
    const bool isDocument = type == Info::ResourceTypeMainFrame || type == Info::ResourceTypeSubFrame;
    request.redirect(Readdress(url, isDocument ? Use::Document : Use::Resource));
}

bool LocalFiles::IsOwnServer(const QUrl& url) const
{
    return url.scheme() == u"http" && url.host() == u"127.0.0.1" && url.port() == m_server.serverPort();
}

void LocalFiles::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    const auto use = m_hosts.constFind(url.host());
    if (use == m_hosts.cend() || !IsLocalInitiator(job->initiator()))
        return job->fail(QWebEngineUrlRequestJob::RequestDenied);
    const QString path = url.path();
    const QFileInfo file(path);
    if (file.isDir()) {
        if (*use == Use::Document)
            return job->redirect(QUrl::fromLocalFile(path));
        return job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
    if (!file.isFile())
        return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    const QString type = TypeOf(file, m_types);
    if (*use == Use::Resource && IsShownOnly(type))
        return job->redirect(Publish(path, type));
    auto* device = new QFile(path, job);
    if (!device->open(QIODevice::ReadOnly))
        return job->fail(QWebEngineUrlRequestJob::RequestDenied);
    job->reply(type.toUtf8(), device);
}

QUrl LocalFiles::Readdress(const QUrl& url, Use use)
{
    // A letter first, since a host of digits alone would be taken for an IP address.
    const QString host = 'f' + RandomHex(1);
    m_pending.insert(host, use);
    QUrl target = url;
    target.setScheme(kLocalFileScheme);
    target.setHost(host);
    return target;
}

QUrl LocalFiles::Publish(const QString& path, const QString& type)
{
    const QByteArray secret = RandomHex(2).toLatin1();
    m_published.insert(secret, {path, type});
    return QString("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(QString::fromLatin1(secret));
}

void LocalFiles::Answer(QTcpSocket* socket)
{
    // All of the request is read first: closing a connection with something unread would break it off.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (socket->property("answered").toBool() || !request.contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);
    // "GET /secret HTTP/1.1"
    const QList<QByteArray> words = request.left(request.indexOf('\r')).split(' ');
    const auto published = m_published.constFind(words.value(1).mid(1));
    auto* file = published == m_published.cend() ? nullptr : new QFile(published->first, socket);
    if (!file || !file->open(QIODevice::ReadOnly)) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    socket->write(QString("HTTP/1.1 200 OK\r\nContent-Type: %1\r\nContent-Length: %2\r\nCache-Control: no-store\r\n"
                          "Connection: close\r\n\r\n")
                      .arg(published->second)
                      .arg(file->size())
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
