#include "browser/engine/html_occ_manager.h"

#include "base/files.h"
#include "browser/engine/dialogs/downloads.h"
#include "browser/engine/dialogs/page_printer.h"
#include "browser/engine/html_control_site.h"
#include "browser/engine/network/cookie_guard.h"
#include "browser/engine/network/local_files.h"
#include "browser/engine/network/network_gate.h"
#include "browser/engine/network/proxy_relay.h"
#include "browser/engine/user_agent.h"
#include "platform/process.h"
#include "platform/user_settings.h"

#include <QLockFile>
#include <QLoggingCategory>
#include <QQuickWidget>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

const platform::RegistryKey kHomePageKey = platform::UserKey(uR"(Software\Microsoft\Internet Explorer\Main)");
constexpr std::u16string_view kHomePageValue = u"Start Page";

constexpr int kMaxInstances = 16;
// How long after the last page has gone the program counts as idle.
constexpr int kIdleMilliseconds = 3000;
constexpr int kSettledMilliseconds = 1000;

struct Storage {
    QString dataFolder;
    QString cacheFolder;
    std::unique_ptr<QLockFile> lock;
};

// Two running engines would damage each other's files, so each instance takes the first folder that is free.
std::optional<Storage> ClaimStorage(const QString& dataRoot, const QString& cacheRoot)
{
    for (int number = 1; number <= kMaxInstances; ++number) {
        const QString name = number == 1 ? "/engine" : "/engine" + QString::number(number);
        // Whatever mode the engine gives its files, nobody else can reach them.
        if (!MakePrivateFolder(dataRoot + name) || !MakePrivateFolder(cacheRoot + name))
            break;
        // Beside a portable copy that others may write, another user may have made the folder first; the cookies then
        // go to the user's own folder instead.
        if (!IsOwnFolder(dataRoot + name) || !IsOwnFolder(cacheRoot + name))
            break;
        auto lock = std::make_unique<QLockFile>(dataRoot + name + "/instance.lock");
        lock->setStaleLockTime(0);
        if (lock->tryLock())
            return Storage{dataRoot + name, cacheRoot + name + "/cache", std::move(lock)};
        if (lock->error() != QLockFile::LockFailedError)
            break;
    }
    return {};
}

void Configure(QWebEngineProfile& profile)
{
    profile.setHttpAcceptLanguage("ja,en-US;q=0.8,en;q=0.6");
    QWebEngineSettings& settings = *profile.settings();
    // The engine tells Shift_JIS and EUC-JP from the bytes of a page that names no encoding, but never takes such a
    // page for UTF-8 by itself; this is what it falls back on. Any other name would also cost each page process its
    // whole table of encodings, used or not.
    settings.setDefaultTextEncoding("UTF-8");
    settings.setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // Local pages are kept from reading files another way; switched off, it would keep them from showing any either.
    settings.setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    // Would otherwise let a page find the user's addresses behind the proxy.
    settings.setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
}

}  // namespace

// The members go in reverse order, so everything that uses the profile goes before it.
struct CHtmlOccManager::State {
    State(platform::Registry& registry, CInternetSettings& internet, QString portableFolder)
        : registry(registry), portableFolder(std::move(portableFolder)), zonePolicy(registry), gate(internet)
    {
    }

    QWebEngineProfile& Profile();
    void ApplyUserAgent();

    platform::Registry& registry;
    const QString portableFolder;
    std::optional<QString> configuredAgent;
    QString engineAgent;
    CZonePolicy zonePolicy;
    std::optional<Storage> storage;
    std::unique_ptr<QWebEngineProfile> profile;
    std::unique_ptr<LocalFiles> localFiles;
    NetworkGate gate;
    // The heap keeps what closed pages have freed, in the middle of what is in use, unless it is asked to return it.
    QTimer memoryReturn;
    // Starting frees much on its way too, which is returned once, when the first pages have loaded.
    bool startReturned = false;
    std::unique_ptr<CookieGuard> cookieGuard;
    std::unique_ptr<Downloads> downloads;
    std::unique_ptr<PagePrinter> printer;
};

QWebEngineProfile& CHtmlOccManager::State::Profile()
{
    if (profile)
        return *profile;

    if (platform::IsRunningAsRoot())  // for whom the sandbox cannot start
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    LocalFiles::RegisterScheme();
    if (!portableFolder.isEmpty())
        storage = ClaimStorage(portableFolder, portableFolder);
    if (!storage) {
        storage = ClaimStorage(QString::fromStdU16String(platform::UserDataDirectory()),
                               QString::fromStdU16String(platform::UserCacheDirectory()));
    }
    if (storage) {
        // A named profile starts in a folder below the user's own before it is told where its files go, and writes its
        // settings there at once. So that folder lies among the engine's files, and goes once they are elsewhere.
        const QString start = storage->dataFolder + "/start";
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(start));
        profile = std::make_unique<QWebEngineProfile>("Quillmere");
        dataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", dataHome);
        profile->setPersistentStoragePath(storage->dataFolder);
        QDir(start).removeRecursively();
        profile->setCachePath(storage->cacheFolder);
    } else {
        profile = std::make_unique<QWebEngineProfile>();  // keeps everything in memory
    }
    Configure(*profile);
    engineAgent = profile->httpUserAgent();
    ApplyUserAgent();
    localFiles = std::make_unique<LocalFiles>(*profile);
    gate.KeepOpenFor([files = localFiles.get()](const QUrl& url) { return files->IsOwnServer(url); });
    gate.Guard(*profile);
    cookieGuard = std::make_unique<CookieGuard>(*profile->cookieStore(), zonePolicy);
    downloads = std::make_unique<Downloads>(*profile);
    return *profile;
}

void CHtmlOccManager::State::ApplyUserAgent()
{
    // A null text would mean the engine's own.
    const QString agent = UserAgentFor(engineAgent, configuredAgent);
    profile->setHttpUserAgent(agent.isEmpty() ? QString("") : agent);
}

void CHtmlOccManager::PrepareProcess()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ProxyRelay::PointEngineHere();
    // Or every start would print a page of the engine's parameters.
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
}

void CHtmlOccManager::PrepareWindow(QWidget& window)
{
    // Pages are drawn by widgets of this kind.
    const QQuickWidget standIn(&window);
    window.winId();
}

CHtmlOccManager::CHtmlOccManager(platform::Registry& registry, CInternetSettings& internet,
                                 const QString& portableFolder)
    : m_state(std::make_unique<State>(registry, internet, portableFolder))
{
    m_state->memoryReturn.setSingleShot(true);
    // A tenth of a second for a heap that held a hundred pages, which the interface thread need not wait for.
    m_state->memoryReturn.callOnTimeout([state = m_state.get()] {
        state->startReturned = true;
        QThreadPool::globalInstance()->start([] { platform::ReturnFreeMemory(); });
    });
}

// The sites that have not gone yet must go before the profile, and only once the engine has stopped drawing them.
// Without the event loop nothing new is given to the engine to draw meanwhile.
CHtmlOccManager::~CHtmlOccManager()
{
    QThread::msleep(DrawingLeft().count());
    qDeleteAll(QObjectList(children()));
}

std::chrono::milliseconds CHtmlOccManager::DrawingLeft() const
{
    std::chrono::milliseconds drawing{};
    for (const QObject* child : children()) {
        if (const auto* site = dynamic_cast<const CHtmlControlSite*>(child))
            drawing = std::max(drawing, site->DrawingLeft());
    }
    return drawing;
}

void CHtmlOccManager::SetUserAgent(const std::optional<QString>& configured)
{
    if (std::exchange(m_state->configuredAgent, configured) != configured && m_state->profile)
        m_state->ApplyUserAgent();
}

void CHtmlOccManager::HoldRequests()
{
    m_state->gate.SetHeld(true);
}

void CHtmlOccManager::ReleaseRequests()
{
    m_state->gate.SetHeld(false);
}

void CHtmlOccManager::BeginWaitingNavigations()
{
    // The sites are the only children, and what waits in them has been queued as calls.
    for (QObject* site : children())
        QCoreApplication::sendPostedEvents(site, QEvent::MetaCall);
}

void CHtmlOccManager::WhenPagesArrived(QObject* context, std::function<void()> action,
                                       std::chrono::milliseconds patience)
{
    m_state->gate.WhenPagesArrived(context, std::move(action), patience);
}

QString CHtmlOccManager::GetHomePage() const
{
    const std::u16string address = m_state->registry.ReadString(kHomePageKey, kHomePageValue).value_or(u"");
    return address.empty() ? kBlankPage : QString::fromStdU16String(address);
}

bool CHtmlOccManager::SetHomePage(const QString& address)
{
    platform::Registry& registry = m_state->registry;
    return registry.WriteString(kHomePageKey, kHomePageValue, address.toStdU16String()) && registry.Flush();
}

CZonePolicy& CHtmlOccManager::GetZonePolicy()
{
    return m_state->zonePolicy;
}

void CHtmlOccManager::DeleteCookies()
{
    m_state->Profile().cookieStore()->deleteAllCookies();
}

void CHtmlOccManager::DeleteCache()
{
    m_state->Profile().clearHttpCache();
}

CHtmlControlSite* CHtmlOccManager::CreateSite(CHtmlViewEx& view)
{
    QWebEngineProfile& profile = m_state->Profile();
    auto* site = new CHtmlControlSite(profile, m_state->gate, *m_state->localFiles, view);
    site->setParent(this);
    connect(site, &QObject::destroyed, this, [this] { m_state->memoryReturn.start(kIdleMilliseconds); });
    connect(site, &QWebEnginePage::loadFinished, this, [this] {
        if (!m_state->startReturned)
            m_state->memoryReturn.start(kSettledMilliseconds);
    });
    return site;
}

Downloads& CHtmlOccManager::GetDownloads()
{
    return *m_state->downloads;
}

// Making a printer asks the system for its printers, which can be slow.
PagePrinter& CHtmlOccManager::GetPrinter()
{
    if (!m_state->printer)
        m_state->printer = std::make_unique<PagePrinter>();
    return *m_state->printer;
}
