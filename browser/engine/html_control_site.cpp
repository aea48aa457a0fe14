#include "browser/engine/html_control_site.h"

#include "browser/engine/address.h"
#include "browser/engine/content_switches.h"
#include "browser/engine/from_event_loop.h"
#include "browser/engine/html_view_ex.h"
#include "browser/engine/network/local_files.h"
#include "browser/engine/network/network_gate.h"
#include "browser/engine/page_widget.h"

#include <QAuthenticator>
#include <QDir>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>

namespace {

constexpr int kProgressMaximum = 100;

// What the engine has been given to draw before a page was hidden, its drawing thread has drawn well within this.
constexpr std::chrono::milliseconds kDrawingSettles{1000};

// The engine asks this as if a script did, and has no Japanese for it.
constexpr QStringView kLeaveQuestion = u"Are you sure you want to leave this page?";

NavigationKind KindOf(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return NavigationKind::Link;
    case QWebEnginePage::NavigationTypeTyped:
        return NavigationKind::Program;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return NavigationKind::Form;
    case QWebEnginePage::NavigationTypeRedirect:
        return NavigationKind::Redirect;
    case QWebEnginePage::NavigationTypeReload:
        return NavigationKind::Reload;
    case QWebEnginePage::NavigationTypeBackForward:
        return NavigationKind::History;
    default:
        return NavigationKind::Other;
    }
}

bool IsBlank(const QUrl& url)
{
    return url.isEmpty() || url == QUrl(kBlankPage);
}

}  // namespace

// Keeps the site alive while control is with the view or a dialog, either of which may run an event loop.
class CHtmlControlSite::EngineCall {
public:
    explicit EngineCall(CHtmlControlSite& site) : m_site(site) { ++site.m_openCalls; }
    ~EngineCall()
    {
        if (--m_site.m_openCalls == 0 && !m_site.m_view)
            m_site.DeleteOnceSettled();
    }
    Q_DISABLE_COPY_MOVE(EngineCall)

private:
    CHtmlControlSite& m_site;
};

class CHtmlControlSite::Interceptor : public QWebEngineUrlRequestInterceptor {
public:
    explicit Interceptor(CHtmlControlSite& site) : QWebEngineUrlRequestInterceptor(&site), m_site(site) {}

    void interceptRequest(QWebEngineUrlRequestInfo& request) override { m_site.OnRequest(request); }

private:
    CHtmlControlSite& m_site;
};

template <typename... Parameters, typename... Arguments>
void CHtmlControlSite::Tell(void (CHtmlViewEx::*event)(Parameters...), Arguments&&... arguments)
{
    const EngineCall call(*this);
    if (m_view)
        (m_view->*event)(std::forward<Arguments>(arguments)...);
}

CHtmlControlSite::CHtmlControlSite(QWebEngineProfile& profile, NetworkGate& gate, LocalFiles& files, CHtmlViewEx& view)
    : QWebEnginePage(&profile), m_gate(gate), m_files(files), m_view(&view), m_prompts(view)
{
    setUrlRequestInterceptor(new Interceptor(*this));
    SetDownloadFlags(kMultimediaFlags);
    ForwardEvents();
    AnswerQuestions();
}

CHtmlControlSite::~CHtmlControlSite()
{
    SetAwaitsPage(false);
    m_files.Close(*this);
}

void CHtmlControlSite::Detach()
{
    const EngineCall call(*this);
    m_view = nullptr;
    m_waiting = {};
    // Until it goes, the page of a closed tab is not heard, and its scripts and loads rest once its view has gone,
    // unless the engine is still busy with it: a frozen page would never finish a print.
    setAudioMuted(true);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_openCalls == 0 && !isVisible())
                setLifecycleState(LifecycleState::Frozen);
        },
        Qt::QueuedConnection);
}

std::chrono::milliseconds CHtmlControlSite::DrawingLeft() const
{
    if (!m_shown)
        return {};
    if (!m_hidden.isValid())
        return kDrawingSettles;
    return std::max(kDrawingSettles - std::chrono::milliseconds(m_hidden.elapsed()), std::chrono::milliseconds{});
}

void CHtmlControlSite::DeleteOnceSettled()
{
    QTimer::singleShot(DrawingLeft(), this, [this] {
        // Another call of the engine's may have begun meanwhile, and will end in here again.
        if (m_openCalls > 0)
            return;
        if (DrawingLeft() > std::chrono::milliseconds{})
            return DeleteOnceSettled();
        deleteLater();
    });
}

void CHtmlControlSite::ForwardEvents()
{
    connect(this, &QWebEnginePage::visibleChanged, this, [this](bool visible) {
        m_shown = m_shown || visible;
        visible ? m_hidden.invalidate() : m_hidden.start();
    });
    connect(this, &QWebEnginePage::loadingChanged, this, &CHtmlControlSite::OnLoadingChanged);
    connect(this, &QWebEnginePage::renderProcessTerminated, this, [this] { EndLoad(false); });
    connect(this, &QWebEnginePage::loadProgress, this, [this](int progress) {
        if (m_loading)
            Tell(&CHtmlViewEx::OnProgressChange, progress, kProgressMaximum);
    });
    connect(this, &QWebEnginePage::urlChanged, this, [this] {
        m_files.Shows(url(), *this);
        ShowLock();
        Tell(&CHtmlViewEx::OnNavigateComplete2);
        Tell(&CHtmlViewEx::OnCommandStateChange);
    });
    for (const WebAction travel : {Back, Forward})
        connect(action(travel), &QAction::enabledChanged, this, [this] { Tell(&CHtmlViewEx::OnCommandStateChange); });
    connect(this, &QWebEnginePage::titleChanged, this, [this] {
        m_hasNewTitle = LocationName() != AddressOf(Location());
        Tell(&CHtmlViewEx::OnTitleChange, LocationName());
    });
    connect(this, &QWebEnginePage::linkHovered, this,
            [this](const QString& link) { Tell(&CHtmlViewEx::OnStatusTextChange, AddressOf(link)); });
    connect(this, &QWebEnginePage::windowCloseRequested, this, [this] { Tell(&CHtmlViewEx::OnWindowClosing); });
    connect(profile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* download) {
        if (download->page() != this)
            return;
        if (!download->isSavePageDownload())
            return Tell(&CHtmlViewEx::OnFileDownload);
        if (url().scheme() != kLocalFileScheme)
            return;
        connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [download] {
            if (download->state() == QWebEngineDownloadRequest::DownloadCompleted)
                LocalFiles::CleanSavedPage(QDir(download->downloadDirectory()).filePath(download->downloadFileName()));
        });
    });
}

// A bad certificate needs no answer: the engine refuses it unless it is told otherwise.
void CHtmlControlSite::AnswerQuestions()
{
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        const QUrl target = request.requestedUrl();
        const LocalFiles::Verdict verdict =
            m_files.Judge({.target = target, .place = LocalFiles::Place::NewWindow, .shown = url()}, *this);
        if (verdict == LocalFiles::Verdict::Refuse)
            return;
        CHtmlControlSite* site = AskForNewWindow();
        if (!site)
            return;
        if (verdict == LocalFiles::Verdict::OpenFile)
            site->Navigate(OutwardUrl(target));
        else
            site->Adopt(request);
    });
    connect(this, &QWebEnginePage::authenticationRequired, this, [this](const QUrl& server, QAuthenticator* login) {
        const EngineCall call(*this);
        m_prompts.LogIn(server.host(), *login);
    });
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this, [this](const QUrl&, QAuthenticator* login) {
        const EngineCall call(*this);
        m_prompts.LogIn("プロキシ サーバー", *login);
    });
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) { m_prompts.AskPermission(*this, origin, feature); });
    const auto print = [this] {
        if (m_prompts.MayAsk())
            Tell(&CHtmlViewEx::Exec, PageCommand::Print);
    };
    connect(this, &QWebEnginePage::printRequested, this, print, Qt::QueuedConnection);
}

bool CHtmlControlSite::AskView(const QUrl& target, NavigationKind kind, bool topLevel)
{
    const EngineCall call(*this);
    m_followedLink = kind == NavigationKind::Link ? target : QUrl();
    return m_view && m_view->OnBeforeNavigate2({AddressOf(target), kind, topLevel}) && m_view;
}

CHtmlControlSite* CHtmlControlSite::AskForNewWindow()
{
    const EngineCall call(*this);
    const CHtmlViewEx* view = m_view ? m_view->OnNewWindow2() : nullptr;
    return view ? view->m_site : nullptr;
}

void CHtmlControlSite::Schedule(bool needsNetwork, std::function<void()> action)
{
    m_waiting = std::move(action);
    const auto run = [this, needsNetwork] {
        // What waits may have been replaced since, by something that does need the network.
        if (m_waiting && needsNetwork == m_waitsForNetwork)
            std::exchange(m_waiting, {})();
    };
    m_waitsForNetwork = needsNetwork;
    if (needsNetwork)
        m_gate.WhenSettled(this, run);
    else
        QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
}

void CHtmlControlSite::Navigate(const QUrl& target, const QUrl& referrer)
{
    m_requested = target;
    Schedule(!IsBlank(target), [=, this] {
        if (IsForeignUrl(target)) {
            m_prompts.OfferOutsideProgram(target, true);
            ReportNothingLoaded();
        } else if (target.scheme() == u"javascript") {
            load(target);
            ReportNothingLoaded();
        } else if (AskView(target, NavigationKind::Program)) {
            Load(target, referrer);
        }
    });
}

// The view has been busy since it was asked to navigate.
void CHtmlControlSite::ReportNothingLoaded()
{
    if (!IsBusy())
        Tell(&CHtmlViewEx::OnDownloadComplete);
}

void CHtmlControlSite::Load(const QUrl& target, const QUrl& referrer)
{
    // The engine reports no load for a move within the document. The very same address it loads again.
    const bool withinDocument =
        !m_loading && target.hasFragment() && target != Location() && target.matches(Location(), QUrl::RemoveFragment);
    m_referrer = withinDocument ? QUrl() : referrer;
    m_answer = Answer::Allowed;
    BeginLoad();
    SetAwaitsPage(!withinDocument && IsNetworkUrl(target));
    if (withinDocument) {
        QUrl place = url();
        place.setFragment(target.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
        load(place);
    } else {
        load(m_files.ForLoading(target, *this));
    }
    if (withinDocument)
        EndLoad(true);
}

void CHtmlControlSite::Travel(int steps)
{
    Schedule(true, [this, steps] {
        const int index = history()->currentItemIndex() + steps;
        if (index >= 0 && index < history()->count())
            history()->goToItem(history()->itemAt(index));
    });
}

void CHtmlControlSite::Refresh()
{
    if (!url().isEmpty())
        Schedule(true, [this] { triggerAction(Reload); });
    else if (!m_requested.isEmpty())
        Navigate(m_requested);
}

void CHtmlControlSite::Stop()
{
    if (std::exchange(m_waiting, {}))
        ReportNothingLoaded();
    if (m_loading)
        triggerAction(QWebEnginePage::Stop);
}

void CHtmlControlSite::NavigateInNewWindow(const QUrl& target)
{
    const QUrl referrer = target == m_followedLink ? ReferrerFor(url(), target) : QUrl();
    if (CHtmlControlSite* site = AskForNewWindow())
        site->Navigate(target, referrer);
}

void CHtmlControlSite::Adopt(QWebEngineNewWindowRequest& request)
{
    m_requested = request.requestedUrl().isEmpty() ? QUrl(kBlankPage) : request.requestedUrl();
    {
        // The engine crashes when it draws what an opener has written into a window that has no preferences yet. It
        // only passes our settings on once this page has had contents of its own, which any script brings about.
        const QSignalBlocker nothingToReport(this);
        runJavaScript({}, QWebEngineScript::ApplicationWorld);
    }
    request.openIn(this);
    ApplySwitches(*this, m_flags);
    // The engine reports nothing about a window that its opener is going to write into.
    if (IsBlank(m_requested)) {
        Schedule(false, [this] {
            if (m_answer == Answer::NotAsked && !m_loading && AskView(m_requested, NavigationKind::Other)) {
                BeginLoad();
                EndLoad(true);
            }
        });
    }
}

bool CHtmlControlSite::acceptNavigationRequest(const QUrl& target, NavigationType type, bool isMainFrame)
{
    const NavigationKind kind = KindOf(type);
    if (isMainFrame && kind == NavigationKind::Program && m_answer == Answer::Allowed)
        return true;
    const LocalFiles::Place place = isMainFrame ? LocalFiles::Place::Page : LocalFiles::Place::Frame;
    switch (m_files.Judge({.target = target, .place = place, .kind = kind}, *this)) {
    case LocalFiles::Verdict::Refuse:
        if (isMainFrame)
            m_answer = Answer::Refused;
        return false;
    case LocalFiles::Verdict::Follow:
        return true;
    case LocalFiles::Verdict::Open:
    case LocalFiles::Verdict::OpenFile:
        break;
    }
    bool allowed = false;
    if (IsForeignUrl(target))
        m_prompts.OfferOutsideProgram(target, kind == NavigationKind::Link);
    else
        allowed = AskView(target, kind, isMainFrame);
    if (!isMainFrame)
        return allowed;

    // The gate would fail this request. One that has nothing to post can be made again when the gate opens.
    if (allowed && !m_gate.IsRouteSettled() && (kind == NavigationKind::Link || kind == NavigationKind::Redirect)) {
        Schedule(true, [this, target, referrer = ReferrerFor(url(), target)] { Load(target, referrer); });
        allowed = false;
    }
    m_answer = allowed ? Answer::Allowed : Answer::Refused;
    if (allowed)
        BeginLoad();
    return allowed;
}

void CHtmlControlSite::OnLoadingChanged(const QWebEngineLoadingInfo& info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // The engine does not ask before it goes to the blank page, and reports a start even after a refusal.
        if (m_answer == Answer::NotAsked && IsBlank(info.url()))
            AskView(QUrl(kBlankPage), NavigationKind::Other);
        if (m_answer != Answer::Refused)
            BeginLoad();
        return;
    }

    if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus)
        return AbandonLoad();

    // The engine counts every error status as a failure, even when it shows the page that the server sent with it.
    const bool serverAnswered = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
    const bool complete =
        info.status() == QWebEngineLoadingInfo::LoadSucceededStatus || (serverAnswered && !info.isErrorPage());
    if (!complete && !serverAnswered)
        m_lock.FailLoad();
    if (complete && !std::exchange(m_keepsTargetName, true))
        runJavaScript("window.name = ''", QWebEngineScript::ApplicationWorld);
    // The engine's own page would only say that the address is blocked.
    if (!complete && m_view && m_gate.IsOffline() && IsNetworkUrl(info.url()))
        m_view->m_widget->ShowNotice("オフライン作業中のため、このページを開けません。");
    EndLoad(complete);
}

void CHtmlControlSite::BeginLoad()
{
    if (std::exchange(m_loading, true))
        return;
    m_lock.BeginLoad();
    m_hasNewTitle = false;
    m_prompts.BeginPage();
    Tell(&CHtmlViewEx::OnDownloadBegin);
}

void CHtmlControlSite::AbandonLoad()
{
    if (m_loading)
        m_lock.AbandonLoad();
    EndLoad(false);
}

void CHtmlControlSite::EndLoad(bool complete)
{
    m_answer = Answer::NotAsked;
    m_referrer.clear();
    SetAwaitsPage(false);
    if (!std::exchange(m_loading, false))
        return;
    ShowLock();
    Tell(&CHtmlViewEx::OnCommandStateChange);
    Tell(&CHtmlViewEx::OnDownloadComplete);
    if (complete)
        Tell(&CHtmlViewEx::OnDocumentComplete);
}

void CHtmlControlSite::OnRequest(QWebEngineUrlRequestInfo& request)
{
    const QUrl target = request.requestUrl();
    if (!AllowsRequest(m_flags, request.resourceType(), target))
        return request.block(true);
    if (m_files.Route(request, *this))
        return;
    // The engine would put its own in the place of an empty one.
    if (profile()->httpUserAgent().isEmpty())
        request.setHttpHeader("User-Agent", "");
    const bool isPage = request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    if (isPage && !m_referrer.isEmpty())
        request.setHttpHeader("Referer", std::exchange(m_referrer, {}).toEncoded());
    if (m_lock.Loads(target, isPage, request.firstPartyUrl()))
        ShowLock();
}

void CHtmlControlSite::SetAwaitsPage(bool awaits)
{
    if (std::exchange(m_awaitsPage, awaits) != awaits)
        m_gate.CountAwaitedPage(awaits ? 1 : -1);
}

void CHtmlControlSite::ShowLock()
{
    if (m_lock.Update(url(), m_loading))
        Tell(&CHtmlViewEx::OnSetSecureLockIcon, m_lock.State());
}

QUrl CHtmlControlSite::Location() const
{
    return url().isEmpty() ? m_requested : Outward(url());
}

QUrl CHtmlControlSite::Outward(const QUrl& url) const
{
    return m_files.Outward(url);
}

void CHtmlControlSite::CleanDrag(QMimeData& data) const
{
    m_files.CleanDrag(data, *this);
}

QString CHtmlControlSite::LocationName() const
{
    return NameOf(title(), url());
}

QString CHtmlControlSite::NameOf(const QString& title, const QUrl& url) const
{
    // For a page without a title the engine gives the address, or for the web a shortened form of it, and for a local
    // document the address that it loaded, without the key. A window that its opener has titled has no address at all.
    const QUrl shown = url.isEmpty() ? m_requested : Outward(url);
    const QUrl named = UrlFromAddress(title);
    const bool untitled =
        title.isEmpty() || (url.scheme() == kLocalFileScheme && title.startsWith(kLocalFileScheme + ':')) ||
        (!url.isEmpty() && named.isValid() && title.contains(url.host()) && OutwardUrl(named) == shown);
    return untitled ? AddressOf(shown) : title;
}

ReadyState CHtmlControlSite::GetReadyState() const
{
    if (IsBusy())
        return m_loading && m_hasNewTitle ? ReadyState::Interactive : ReadyState::Loading;
    return Location().isEmpty() ? ReadyState::Uninitialized : ReadyState::Complete;
}

void CHtmlControlSite::SetDownloadFlags(DownloadFlags flags)
{
    m_flags = flags;
    m_prompts.SetSilent(flags.testFlag(Download::Silent));
    ApplySwitches(*this, flags);
}

void CHtmlControlSite::MakePdf(const QPageLayout& paper, const QPageRanges& ranges,
                               std::function<void(const QByteArray&)> done)
{
    // The engine does not survive the deletion of a page that it is printing, nor of one whose renderer ended while it
    // printed until a new renderer has loaded a page. It never answers once the renderer has ended, so `done` is then
    // given nothing, and an answer that would come after all is not taken.
    ++m_openCalls;
    auto* watch = new QObject(this);
    const auto held = std::make_shared<bool>(true);
    const auto release = [this, watch, held] {
        if (!std::exchange(*held, false))
            return;
        watch->deleteLater();
        const EngineCall call(*this);
        --m_openCalls;
    };
    const auto answered = std::make_shared<bool>(false);
    const auto answer = [this, answered, done = std::move(done)](const QByteArray& pdf) {
        const EngineCall call(*this);
        if (!std::exchange(*answered, true))
            done(pdf);
    };
    const auto ended = std::make_shared<bool>(false);
    connect(this, &QWebEnginePage::renderProcessTerminated, watch, [this, answer, ended] {
        *ended = true;
        FromEventLoop<QByteArray>(*this, answer)({});
    });
    connect(this, &QWebEnginePage::loadFinished, watch, [this, release, ended] {
        if (*ended && HasDocument())
            release();
    });
    const auto fromEngine = FromEventLoop<QByteArray>(*this, [answer, release](const QByteArray& pdf) {
        release();
        answer(pdf);
    });
    if (HasDocument())
        printToPdf(fromEngine, paper, ranges);
    else
        fromEngine({});
}

void CHtmlControlSite::javaScriptAlert(const QUrl& origin, const QString& text)
{
    const EngineCall call(*this);
    m_prompts.Alert(origin, text);
}

bool CHtmlControlSite::javaScriptConfirm(const QUrl& origin, const QString& text)
{
    const EngineCall call(*this);
    if (!text.startsWith(kLeaveQuestion))
        return m_prompts.Confirm(origin, text);
    const bool leaves = m_prompts.ConfirmLeaving(origin);
    if (!leaves)  // the engine drops the navigation without a word
        AbandonLoad();
    return leaves;
}

bool CHtmlControlSite::javaScriptPrompt(const QUrl& origin, const QString& text, const QString& preset, QString* result)
{
    const EngineCall call(*this);
    const std::optional<QString> input = m_prompts.Prompt(origin, text, preset);
    *result = input.value_or(QString());
    return input.has_value();
}

QStringList CHtmlControlSite::chooseFiles(FileSelectionMode mode, const QStringList&, const QStringList& types)
{
    const EngineCall call(*this);
    return m_prompts.ChooseFiles(mode, types);
}
