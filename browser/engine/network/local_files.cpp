#include "browser/engine/network/local_files.h"

#include "base/files.h"
#include "browser/engine/address.h"
#include "browser/engine/network/file_types.h"
#include "browser/engine/network/random_hex.h"

#include <QClipboard>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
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

bool IsLocal(const QUrl& url)
{
    return url.scheme() == kLocalFileScheme || url.isLocalFile();
}

// Local documents are the only pages that may ask for local files. A document that the program itself opens comes from
// no page; a frame without an origin of its own, as a web page may make one, comes from no page either, so a request
// without an initiator counts only for a whole page.
bool IsLocalInitiator(const QUrl& initiator, Info::ResourceType type)
{
    if (initiator.isEmpty())
        return type == Info::ResourceTypeMainFrame;
    return IsLocal(initiator);
}

// The formats of a page's data that hold addresses as text: its text, its HTML and the engine's link with its title.
const QString kPlainFormat = QStringLiteral("text/plain");
const QString kHtmlFormat = QStringLiteral("text/html");
const QString kNetscapeUrlFormat = QStringLiteral("_NETSCAPE_URL");
const QString kUriListFormat = QStringLiteral("text/uri-list");

// The engine copies a selection with the addresses of its links as the page sees them.
void CleanClipboard(QClipboard::Mode mode)
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const QMimeData* data = clipboard.mimeData(mode);
    const bool ours = mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
    if (!ours || !data)
        return;
    const auto holdsLocal = [&](const QString& format) {
        return data->data(format).contains(kLocalFileScheme.toUtf8());
    };
    if (!holdsLocal(kPlainFormat) && !holdsLocal(kHtmlFormat) && !holdsLocal(kUriListFormat))
        return;
    auto copy = std::make_unique<QMimeData>();
    for (const QString& format : data->formats())
        copy->setData(format, data->data(format));
    LocalFiles::CleanCopy(*copy);
    clipboard.setMimeData(copy.release(), mode);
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
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &CleanClipboard);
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

LocalFiles::Verdict LocalFiles::Judge(const NavigationRequest& navigation, const QObject& page) const
{
    const QUrl& target = navigation.target;
    const bool mayOpen = MayOpen(target, page);
    if (navigation.place == Place::NewWindow) {
        // No tab for an address that opens nothing. The engine keeps a web page's links to files from being followed,
        // but opens one in a new tab from the page's menu without asking whose link it was.
        if (!mayOpen || (target.isLocalFile() && !IsLocal(navigation.shown)))
            return Verdict::Refuse;
        return target.scheme() == kLocalFileScheme ? Verdict::OpenFile : Verdict::Open;
    }
    const bool inFrame = navigation.place == Place::Frame;
    if (!mayOpen) {
        // The address of a frame holds no key, so the program cannot tell its links to other files from those that a
        // web frame makes. The engine follows them in the frame, where their origin shows who made them.
        if (inFrame && IsGivenOut(target))
            return Verdict::Follow;
        // A frame may come back to what it showed, whose address the program has let go since.
        const bool again = navigation.kind == NavigationKind::History || navigation.kind == NavigationKind::Reload;
        return inFrame && again ? Verdict::Open : Verdict::Refuse;
    }
    return navigation.kind == NavigationKind::Redirect && IsNewAddress(target) ? Verdict::Follow : Verdict::Open;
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

void LocalFiles::CleanCopy(QMimeData& data)
{
    CleanTransfer(data, {});
}

void LocalFiles::CleanDrag(QMimeData& data, const QObject& page) const
{
    // A link of a local document to another file, or to itself.
    CleanTransfer(data, [&](const QUrl& url) { return url.scheme() == kLocalFileScheme && MayOpen(url, page); });
}

void LocalFiles::CleanTransfer(QMimeData& data, const std::function<bool(const QUrl&)>& mayDrag)
{
    const bool dragged = bool(mayDrag);
    // Whether an address may leave, as its file's where it is a local document's.
    const auto mayCarry = [&](const QUrl& url) { return !dragged || !IsLocal(url) || mayDrag(url); };
    // The text with each address of a local document as its file's, or nothing when it may not be carried.
    static const QRegularExpression kAddress(R"(\b(localfile|file):[^\s"'<>]*)",
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kAuthority(R"(^localfile://[^/?#]*)", QRegularExpression::CaseInsensitiveOption);
    const auto cleaned = [&](const QString& text) -> std::optional<QString> {
        QString result;
        qsizetype done = 0;
        for (const QRegularExpressionMatch& match : kAddress.globalMatch(text)) {
            const QString address = match.captured();
            if (!mayCarry(QUrl(address)))
                return std::nullopt;
            result += QStringView(text).sliced(done, match.capturedStart() - done);
            result += QString(address).replace(kAuthority, "file://");
            done = match.capturedEnd();
        }
        return result += QStringView(text).sliced(done);
    };
    // A local path is an address too, to the program's address box and its drops.
    const auto namesPath = [&](const QString& text) {
        return dragged && std::ranges::any_of(text.split(u'\n'),
                                              [](const QString& line) { return UrlFromAddress(line).isLocalFile(); });
    };
    const QStringList textFormats = {kPlainFormat, kHtmlFormat, kNetscapeUrlFormat, kUriListFormat};
    // The engine's own formats hold what a script has set, in text of either width, for a page that it is dropped on.
    const auto namesLocalFile = [](const QByteArray& bytes) {
        const auto wide = QStringView(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
        return bytes.contains("file:") || wide.contains(u"file:", Qt::CaseInsensitive);
    };
    for (const QString& format : data.formats()) {
        if (dragged && !textFormats.contains(format) && namesLocalFile(data.data(format)))
            data.removeFormat(format);
    }
    for (const QString& format : textFormats.first(3)) {
        if (!data.hasFormat(format))
            continue;
        const QString text = QString::fromUtf8(data.data(format));
        const std::optional<QString> result = cleaned(text);
        if (!result || (format != kHtmlFormat && namesPath(text)))
            data.removeFormat(format);
        else if (*result != text)
            data.setData(format, result->toUtf8());
    }
    if (data.hasFormat(kUriListFormat)) {
        QList<QUrl> urls;
        for (const QUrl& url : data.urls()) {
            if (mayCarry(url))
                urls.append(IsLocal(url) ? OutwardUrl(url) : url);
        }
        if (urls.isEmpty())
            data.removeFormat(kUriListFormat);
        else
            data.setUrls(urls);
    }
}

void LocalFiles::CleanSavedPage(const QString& path)
{
    // A web archive breaks its lines, which may fall inside an address.
    static const QRegularExpression kOwnAddress = [] {
        QString scheme;
        for (const QChar letter : kLocalFileScheme + "://")
            scheme += QRegularExpression::escape(letter) + "(?:=\\r?\\n)?";
        return QRegularExpression("(?i)" + scheme + R"((?:[^/?#\s"'<>=]|=\r?\n|=[0-9A-F]{2})*)");
    }();
    // The length of the address in a page's comment on where it was saved from.
    static const QRegularExpression kSavedFrom(R"(<!-- saved from url=\((\d{4})\)(\S*) -->)");
    const auto clean = [](const QString& file) {
        const std::optional<QByteArray> bytes = ReadWholeFile(file);
        if (!bytes || !bytes->contains(kLocalFileScheme.toLatin1()))
            return;
        QString text = QString::fromLatin1(*bytes).replace(kOwnAddress, "file://");
        for (qsizetype at = 0;;) {
            const QRegularExpressionMatch match = kSavedFrom.match(text, at);
            if (!match.hasMatch())
                break;
            text.replace(match.capturedStart(1), 4, QString::asprintf("%04lld", qlonglong(match.capturedLength(2))));
            at = match.capturedEnd();
        }
        // Should the file have gone meanwhile, nothing is left to clean.
        (void)ReplaceWholeFile(file, text.toLatin1());
    };
    clean(path);
    // The frames of a page saved whole lie beside it.
    const QFileInfo saved(path);
    QDirIterator frames(saved.dir().filePath(saved.completeBaseName() + "_files"), {"*.htm", "*.html"}, QDir::Files);
    while (frames.hasNext())
        clean(frames.next());
}

bool LocalFiles::Route(QWebEngineUrlRequestInfo& request, const QObject& page)
{
    const QUrl url = request.requestUrl();
    const bool ours = url.scheme() == kLocalFileScheme;
    const bool served = IsOwnServer(url);
    if (!ours && !served && !url.isLocalFile()) {
        // As from a file: what leaves for the network tells nobody where the page lies, or where our server listens.
        const QUrl initiator = request.initiator();
        if (IsLocal(initiator) || IsOwnServer(initiator))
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
        // A tab returns to its own page, and to its file when its script has put another path in the page's address.
        if (type == Info::ResourceTypeMainFrame && again) {
            if (given->page != &page) {
                request.block(true);
            } else if (given->path != url.path()) {
                QUrl own = url;
                own.setPath(given->path);
                request.redirect(own);
            }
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
    const QUrl served = m_server.Publish({file.filePath(), TypeOfFile(file), use == Use::Font}, document);
    if (served.isEmpty())  // the server cannot listen, and has said so
        return request.block(true);
    request.redirect(served);
}

void LocalFiles::Leave(const QObject& page, const QString& staying)
{
    for (const QString& document : m_published.take(&page)) {
        if (document == staying)
            m_published[&page].insert(document);
        else
            m_server.Forget(document);
    }
    const auto framesOfPage = [&](const auto& entry) { return entry.value().page == &page && entry.value().inFrame; };
    m_pending.removeIf(framesOfPage);
    m_hosts.removeIf(framesOfPage);
    m_frames.remove(&page);
}

void LocalFiles::Shows(const QUrl& url, const QObject& page)
{
    // Also for a web page, which may follow a local one.
    const QString host = url.scheme() == kLocalFileScheme ? url.host() : QString();
    if (const auto shown = m_shown.constFind(&page); shown != m_shown.cend() && *shown == host)
        return;
    // What the new document has loaded already stays, should the engine have told its address only after that.
    Leave(page, host);
    m_shown.insert(&page, host);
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
    m_shown.remove(&page);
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
    std::unique_ptr<QFile> device = OpenPlain(path);
    if (!device)
        return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    device->setParent(job);
    job->reply(TypeOfFile(file).toUtf8(), device.release());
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
