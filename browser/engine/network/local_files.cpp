#include "browser/engine/network/local_files.h"

#include "browser/engine/address.h"
#include "browser/engine/network/random_hex.h"

#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

using Info = QWebEngineUrlRequestInfo;

// What a script would read.
constexpr Info::ResourceType kReadingRequests[] = {
    Info::ResourceTypeXhr,           Info::ResourceTypeWorker,   Info::ResourceTypeSharedWorker,
    Info::ResourceTypeServiceWorker, Info::ResourceTypePrefetch, Info::ResourceTypePing,
    Info::ResourceTypeCspReport,
};

// More frame documents than a page shows at once, of which the oldest goes first. One that is still shown keeps what
// it has loaded; only an address of its own document would no longer be served, as for a frame of a page that the tab
// has left.
constexpr qsizetype kFrameDocuments = 32;
// More pages than the engine keeps on a tab's way back, of which the oldest goes first, since nothing can come back to
// it.
constexpr qsizetype kPageDocuments = 64;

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
    const std::unique_ptr<QFile> content = OpenPlainFile(file.filePath());
    const QByteArray start = content ? content->read(1024) : QByteArray();
    const QMimeType found = types.mimeTypeForFileNameAndData(file.fileName(), start);
    if (!found.isDefault())
        return found.name();
    // What holds no zero byte at its start is shown as text, as the engine would show it.
    return content && !start.contains('\0') ? "text/plain" : found.name();
}

// Local documents are the only pages that may ask for local files. A document that the program itself opens comes from
// no page; a frame without an origin of its own, as a web page may make one, comes from no page either, so a request
// without an initiator counts only for a whole page.
bool IsLocalInitiator(const QUrl& initiator, Info::ResourceType type)
{
    if (initiator.isEmpty())
        return type == Info::ResourceTypeMainFrame;
    return initiator.scheme() == kLocalFileScheme || initiator.isLocalFile();
}

}  // namespace

void LocalFiles::RegisterScheme()
{
    static const bool registered = [] {
        QWebEngineUrlScheme scheme(kLocalFileScheme.toUtf8());
        // With room for the key, which a relative link takes from its document as it takes the host.
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::HostPortAndUserInformation);
        // A syntax with a port needs one, which no address names.
        scheme.setDefaultPort(1);
        // So that a page may name its files by their absolute addresses too, which come here as its relative ones do.
        scheme.setFlags(QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    Q_UNUSED(registered);
}

LocalFiles::LocalFiles(QWebEngineProfile& profile) : m_profile(profile)
{
    profile.installUrlSchemeHandler(kLocalFileScheme.toUtf8(), this);
}

LocalFiles::~LocalFiles()
{
    m_profile.removeUrlSchemeHandler(this);
}

QUrl LocalFiles::ForLoading(const QUrl& url, const QObject& page)
{
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir())
        return url;
    return NewDocumentAddress(url, page, false);
}

bool LocalFiles::IsNewAddress(const QUrl& url) const
{
    return url.scheme() == kLocalFileScheme && m_pending.contains(url.host());
}

bool LocalFiles::IsGivenOut(const QUrl& url) const
{
    return url.scheme() != kLocalFileScheme || m_pending.contains(url.host()) || m_hosts.contains(url.host());
}

const LocalFiles::Document* LocalFiles::Given(const QString& host) const
{
    if (const auto given = m_hosts.constFind(host); given != m_hosts.cend())
        return &*given;
    if (const auto pending = m_pending.constFind(host); pending != m_pending.cend())
        return &*pending;
    return nullptr;
}

bool LocalFiles::MayOpen(const QUrl& url, const QObject& page) const
{
    if (url.scheme() != kLocalFileScheme)
        return true;
    const Document* given = Given(url.host());
    return given && given->page == &page &&
           (given->path == url.path() || (!given->key.isEmpty() && given->key == url.userName()));
}

QUrl LocalFiles::Outward(const QUrl& url) const
{
    QUrl file = OutwardUrl(url);
    if (url.scheme() != kLocalFileScheme)
        return file;
    if (const Document* given = Given(url.host()))
        file.setPath(given->path);
    return file;
}

bool LocalFiles::Route(QWebEngineUrlRequestInfo& request, const QObject& page)
{
    const QUrl url = request.requestUrl();
    // Also for a web page, which may follow a local one.
    if (request.resourceType() == Info::ResourceTypeMainFrame)
        Leave(page);
    const bool ours = url.scheme() == kLocalFileScheme;
    const bool served = IsOwnServer(url);
    if (!ours && !served && !url.isLocalFile()) {
        // As from a file: what leaves for the network tells nobody where the page lies, or where our server listens.
        const QUrl initiator = request.initiator();
        if (initiator.scheme() == kLocalFileScheme || initiator.isLocalFile() || IsOwnServer(initiator))
            request.setHttpHeader("Referer", {});
        return false;
    }
    const Info::ResourceType type = request.resourceType();
    // An object may hold a document as well.
    const bool isDocument =
        type == Info::ResourceTypeMainFrame || type == Info::ResourceTypeSubFrame || type == Info::ResourceTypeObject;
    const Use use = isDocument ? Use::Document : type == Info::ResourceTypeFontResource ? Use::Font : Use::Resource;
    if (!IsLocalInitiator(request.initiator(), type) ||
        std::ranges::find(kReadingRequests, type) != std::end(kReadingRequests)) {
        request.block(true);
        return true;
    }

    if (served) {
        const std::optional<QString> path = m_server.PathOf(url);
        if (!path)
            request.block(true);
        else if (!m_server.Serves(url))  // relative to a style sheet
            Readdress(request, QUrl::fromLocalFile(*path), use, page);
        return true;
    }
    if (ours) {
        const auto pending = m_pending.constFind(url.host());
        if (pending != m_pending.cend() && pending->path == url.path() && pending->page == &page) {
            m_hosts.insert(url.host(), *pending);
            m_pending.erase(pending);
            return true;
        }
        const Info::NavigationType way = request.navigationType();
        const bool again = way == Info::NavigationTypeReload || way == Info::NavigationTypeBackForward;
        const auto given = m_hosts.constFind(url.host());
        if (given == m_hosts.cend()) {
            // A frame that a page comes back to had an address given out when it was first shown, and gets a new one,
            // as any frame of a local page could.
            if (isDocument && type != Info::ResourceTypeMainFrame && again)
                Readdress(request, url, use, page);
            else
                request.block(true);
            return true;
        }
        // A tab returns to its own page, but not to another path that its script has put in the page's address.
        if (type == Info::ResourceTypeMainFrame && again) {
            if (given->path != url.path() || given->page != &page)
                request.block(true);
            return true;
        }
        // What the program opens comes from no page, and is another file only by a link of that document.
        if (request.initiator().isEmpty() && !MayOpen(url, page)) {
            request.block(true);
            return true;
        }
    } else if (QFileInfo(url.toLocalFile()).isDir()) {
        // The engine lists a folder in a page of its own, which runs no script of a page's.
        if (type != Info::ResourceTypeMainFrame)
            request.block(true);
        return true;
    }
    Readdress(request, url, use, page);
    return true;
}

void LocalFiles::Readdress(QWebEngineUrlRequestInfo& request, const QUrl& url, Use use, const QObject& page)
{
    if (use == Use::Document)
        return request.redirect(NewDocumentAddress(url, page, request.resourceType() != Info::ResourceTypeMainFrame));
    const QFileInfo file(url.path());
    if (!file.isFile())
        return request.block(true);
    const QString document = request.initiator().host();
    m_published[&page].insert(document);
    const QUrl served = m_server.Publish({file.filePath(), TypeOf(file, m_types), use == Use::Font}, document);
    if (served.isEmpty())  // the server cannot listen, and has said so
        return request.block(true);
    request.redirect(served);
}

void LocalFiles::Leave(const QObject& page)
{
    for (const QString& document : m_published.take(&page))
        m_server.Forget(document);
    const auto framesOfPage = [&](const auto& entry) { return entry.value().page == &page && entry.value().inFrame; };
    m_pending.removeIf(framesOfPage);
    m_hosts.removeIf(framesOfPage);
    m_frames.remove(&page);
}

void LocalFiles::Forget(const QString& host, const QObject& page)
{
    m_pending.remove(host);
    m_hosts.remove(host);
    if (const auto published = m_published.find(&page); published != m_published.end() && published->remove(host))
        m_server.Forget(host);
}

void LocalFiles::Close(const QObject& page)
{
    Leave(page);
    const auto ofPage = [&](const auto& entry) { return entry.value().page == &page; };
    m_pending.removeIf(ofPage);
    m_hosts.removeIf(ofPage);
    m_pages.remove(&page);
}

bool LocalFiles::IsOwnServer(const QUrl& url) const
{
    return m_server.IsOwn(url);
}

void LocalFiles::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    const QString path = url.path();
    const auto host = m_hosts.constFind(url.host());
    if (host == m_hosts.cend() || host->path != path ||
        !IsLocalInitiator(job->initiator(), QWebEngineUrlRequestInfo::ResourceTypeMainFrame))
        return job->fail(QWebEngineUrlRequestJob::RequestDenied);
    const QFileInfo file(path);
    if (file.isDir())  // for the engine's list
        return job->redirect(QUrl::fromLocalFile(path));
    if (!file.isFile())
        return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    std::unique_ptr<QFile> device = OpenPlainFile(path);
    if (!device)
        return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    device->setParent(job);
    job->reply(TypeOf(file, m_types).toUtf8(), device.release());
}

QUrl LocalFiles::NewDocumentAddress(const QUrl& url, const QObject& page, bool inFrame)
{
    // A letter first, since a host of digits alone would be taken for an IP address.
    const QString host = 'f' + RandomHex(1);
    // The engine takes no frame to an address that holds a key.
    const QString key = inFrame ? QString() : RandomHex(2);
    m_pending.insert(host, {url.path(), key, &page, inFrame});
    QList<QString>& documents = (inFrame ? m_frames : m_pages)[&page];
    documents.append(host);
    if (documents.size() > (inFrame ? kFrameDocuments : kPageDocuments))
        Forget(documents.takeFirst(), page);
    QUrl target = url;
    target.setScheme(kLocalFileScheme);
    target.setUserInfo(key);
    target.setHost(host);
    return target;
}
