#include "browser/engine/network/network_gate.h"

#include "browser/engine/address.h"
#include "browser/engine/network/loopback_server.h"
#include "browser/engine/network/proxy_relay.h"
#include "browser/engine/network/proxy_rules.h"
#include "store/internet_settings.h"

#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {

constexpr int kPlainSocketPort = 80;

// A server that answers every request with nothing, held to the bounds of every other of ours on loopback.
class EmptyServer : public LoopbackServer {
    class Nothing : public LoopbackConnection {
    public:
        using LoopbackConnection::LoopbackConnection;

    private:
        void Answer(const Request&) override { EndWith("204 No Content"); }
    };

    LoopbackConnection* Welcome(QTcpSocket* socket) override { return new Nothing(socket, *this); }
};

}  // namespace

// A hidden page that asks a server of its own on loopback for nothing.
class NetworkGate::Probe : public QWebEnginePage {
public:
    explicit Probe(QWebEngineProfile* profile) : QWebEnginePage(profile) { m_server.listen(QHostAddress::LocalHost); }

    QUrl Address() const { return QString("http://127.0.0.1:%1/").arg(m_server.serverPort()); }

private:
    EmptyServer m_server;
};

NetworkGate::NetworkGate(const CInternetSettings& internet) : m_internet(internet)
{
    m_pagePatience.setSingleShot(true);
    connect(&m_pagePatience, &QTimer::timeout, this, &NetworkGate::RunWaitingForPages);
    connect(&internet, &CInternetSettings::ProxyChanged, this, &NetworkGate::SwitchProxy);
    SwitchProxy();
}

NetworkGate::~NetworkGate()
{
    if (m_profile)
        m_profile->setUrlRequestInterceptor(nullptr);
}

void NetworkGate::Guard(QWebEngineProfile& profile)
{
    m_profile = &profile;
    profile.setUrlRequestInterceptor(this);
}

void NetworkGate::SetHeld(bool held)
{
    m_held = held;
    RunWaiting();
}

bool NetworkGate::IsOffline() const
{
    return m_internet.IsOffline();
}

void NetworkGate::WhenSettled(QObject* context, std::function<void()> action)
{
    const auto attempt = [this, context, action = std::move(action)] {
        if (IsRouteSettled())
            action();
        else
            m_waiting.append({context, action});
    };
    QMetaObject::invokeMethod(context, attempt, Qt::QueuedConnection);
}

void NetworkGate::CountAwaitedPage(int change)
{
    m_awaitedPages += change;
    if (m_awaitedPages <= 0)
        RunWaitingForPages();
    else if (change < 0 && !m_waitingForPages.isEmpty())
        m_pagePatience.start();  // the rest are on their way too
}

void NetworkGate::WhenPagesArrived(QObject* context, std::function<void()> action, std::chrono::milliseconds patience)
{
    m_waitingForPages.append({context, std::move(action)});
    m_pagePatience.setInterval(patience);
    if (m_awaitedPages <= 0)
        RunWaitingForPages();
}

void NetworkGate::RunWaitingForPages()
{
    m_pagePatience.stop();
    for (const auto& [context, action] : std::exchange(m_waitingForPages, {})) {
        if (context)
            QMetaObject::invokeMethod(context, action, Qt::QueuedConnection);
    }
}

void NetworkGate::interceptRequest(QWebEngineUrlRequestInfo& request)
{
    if ((!IsRouteSettled() || IsOffline()) && Hold(request))
        return;
    // A socket that goes out now goes by the relay in force, which must know a plain one.
    const QUrl url = request.requestUrl();
    if (m_relay && url.scheme() == u"ws")
        m_relay->ExpectPlainSocket(url.host(QUrl::FullyEncoded), quint16(url.port(kPlainSocketPort)));
}

bool NetworkGate::Hold(QWebEngineUrlRequestInfo& request)
{
    const QUrl url = request.requestUrl();
    if (!IsNetworkUrl(url) || (m_probe && url == m_probe->Address()) || m_open(url) || m_room.IsOwn(url))
        return false;
    // A redirect takes no body along, and script that reads what it fetched would find it from another site. Better
    // that a request fails than that it arrives at an address other than the one the page asked for.
    const QByteArray method = request.requestMethod();
    const bool canWait = (method == "GET" || method == "HEAD") &&
                         request.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeXhr &&
                         WaitingRoom::CanLeadBack(url);
    // Without a room, what would wait fails as what posts data does.
    const QUrl room = !IsOffline() && canWait ? m_room.Admit(url) : QUrl();
    if (!room.isEmpty())
        request.redirect(room);
    else
        request.block(true);
    return true;
}

void NetworkGate::SwitchProxy()
{
    const ProxyRules rules(m_internet.GetProxy());
    const std::optional<QNetworkProxy> single = rules.SingleRoute();
    // One that has let go of its port is reached no more.
    std::erase_if(m_relays, [](const std::unique_ptr<ProxyRelay>& relay) { return !relay->IsListening(); });
    m_relay = single ? nullptr : &RelayFor(rules);
    for (const std::unique_ptr<ProxyRelay>& relay : m_relays)
        relay->RouteBy(rules);
    const QNetworkProxy route = single ? *single : m_relay->AsProxy();
    const bool changed = std::exchange(m_route, route) != route;
    QNetworkProxy::setApplicationProxy(route);
    // Before the engine is guarded it has reached no relay.
    if (!m_profile)
        std::erase_if(m_relays, [this](const std::unique_ptr<ProxyRelay>& relay) { return relay.get() != m_relay; });
    if (!m_profile || !changed)
        return;

    m_probe = std::make_unique<Probe>(m_profile);
    m_room.SetOpen(false);
    const auto finish = [this, probe = QPointer(m_probe.get())] {
        if (!probe)
            return;
        m_probe.reset();
        for (const std::unique_ptr<ProxyRelay>& relay : m_relays) {
            if (relay.get() != m_relay)
                relay->LetGoOnceQuiet();
        }
        RunWaiting();
    };
    connect(m_probe.get(), &QWebEnginePage::loadFinished, this, finish, Qt::QueuedConnection);
    m_probe->load(m_probe->Address());
}

ProxyRelay& NetworkGate::RelayFor(const ProxyRules& rules)
{
    const auto found =
        std::ranges::find_if(m_relays, [&](const std::unique_ptr<ProxyRelay>& relay) { return relay->IsFor(rules); });
    // Each setting has a relay of its own, so the engine never offers one setting's login to the servers of another.
    if (found != m_relays.end())
        return **found;
    ProxyRelay& relay = *m_relays.emplace_back(std::make_unique<ProxyRelay>(rules, m_relayPorts));
    if (relay.IsListening())
        m_relayPorts.insert(relay.AsProxy().port());
    return relay;
}

void NetworkGate::RunWaiting()
{
    m_room.SetOpen(IsRouteSettled());
    for (const auto& [context, action] : std::exchange(m_waiting, {})) {
        if (context)
            WhenSettled(context, action);
    }
}
