/*
 * Checks each engine request against the hold, the offline state and the relay, and blocks network
 * addresses while one of these shuts the way. Proxy changes go to the relay as new rules. Work
 * that must wait sits in two lists, one emptied when the hold changes and the other as awaited
 * pages finish; both run their actions from the event loop and drop those whose context has gone.
 */
#include "browser/engine/network/network_gate.h"

#include "browser/engine/address.h"
#include "browser/engine/dialogs/dialog_tools.h"
#include "browser/engine/network/proxy_relay.h"
#include "browser/engine/network/proxy_rules.h"
#include "kit/widget_message_boxes.h"
#include "store/internet_settings.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

namespace {

constexpr int kSecureSocketPort = 443;

}  // namespace

NetworkGate::NetworkGate(const CInternetSettings& internet) : m_internet(internet), m_relay(ProxyRelay::OfThisProcess())
{
    m_pagePatience.setSingleShot(true);
    connect(&m_pagePatience, &QTimer::timeout, this, &NetworkGate::RunWaitingForPages);
    connect(&internet, &CInternetSettings::ProxyChanged, this, &NetworkGate::SwitchProxy);
    SwitchProxy();
    // Shared by all gates of the process, so the failure is told once however many are made.
    static bool failureTold = false;
    if (m_relay && !m_relay->IsListening() && !std::exchange(failureTold, true)) {
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            ReportFailure(CurrentDialogParent(),
                          "ネットワークへの要求を中継するサーバーを開始できませんでした。ページを読み込めません。");
        });
    }
}

NetworkGate::~NetworkGate()
{
    // The profile outlives the gate and would otherwise keep a pointer to it.
    if (m_profile)
        m_profile->setUrlRequestInterceptor(nullptr);
}

void NetworkGate::Guard(QWebEngineProfile& profile)
{
    m_profile = &profile;
    profile.setUrlRequestInterceptor(this);
    if (m_relay)
        m_relay->Start();
}

void NetworkGate::SetHeld(bool held)
{
    m_held = held;
    // Also right when `held` is true: the actions are tried again, find the route unsettled and go
    // back into the list.
    RunWaiting();
}

bool NetworkGate::IsOffline() const
{
    return m_internet.IsOffline();
}

void NetworkGate::WhenSettled(QObject* context, std::function<void()> action)
{
    // The route is tested when the event runs, not at the call, so a hold that begins in between
    // still defers the action.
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
    // With three pages awaited, the first to finish leaves two and starts the timer; the second
    // starts it afresh; the third runs the actions at once.
    if (m_awaitedPages <= 0)
        RunWaitingForPages();
    else if (change < 0 && !m_waitingForPages.isEmpty())
        m_pagePatience.start();  // the rest are on their way too
}

void NetworkGate::WhenPagesArrived(QObject* context, std::function<void()> action, std::chrono::milliseconds patience)
{
    m_waitingForPages.append({context, std::move(action)});
    // One timer serves the whole list, so the latest caller's patience holds for earlier ones too.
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
    const QUrl url = request.requestUrl();
    // Navigations wait in their sites while requests are held; nothing else asks for the network meanwhile. Without
    // its relay the engine reaches nothing, even where another user listens at the address it was given instead.
    const bool shut = m_held || IsOffline() || (m_relay && !m_relay->IsListening());
    if (shut && IsNetworkUrl(url) && !m_open(url)) {
        request.block(true);
        // Leaving here keeps a blocked socket from being announced to the relay.
        return;
    }
    // An encrypted socket that goes out now goes by the relay, which must know it.
    if (m_relay && url.scheme() == u"wss")
        m_relay->ExpectSocket(url.host(QUrl::FullyEncoded), quint16(url.port(kSecureSocketPort)));
}

void NetworkGate::SwitchProxy()
{
    if (m_relay)
        m_relay->RouteBy(ProxyRules(m_internet.GetProxy()));
}

void NetworkGate::RunWaiting()
{
    for (const auto& [context, action] : std::exchange(m_waiting, {})) {
        if (context)
            WhenSettled(context, action);
    }
}
