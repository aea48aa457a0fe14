#include "browser/engine/network/waiting_room.h"

#include "browser/engine/network/loopback_server.h"
#include "browser/engine/network/random_hex.h"

#include <QRegularExpression>
#include <QTcpSocket>

namespace {

// What has not been asked for by then never will be.
constexpr qint64 kGuestMilliseconds = 60'000;
constexpr qsizetype kMaxGuests = 4096;
// Room for many addresses as long as the engine allows.
constexpr qsizetype kMaxGuestsSize = 16 * 1024 * 1024;

}  // namespace

class WaitingRoom::Listener : public LoopbackServer {
public:
    explicit Listener(WaitingRoom& room) : m_room(room) {}

private:
    LoopbackConnection* Welcome(QTcpSocket* socket) override;

    WaitingRoom& m_room;
};

// One request that asks for an address given out, once it has passed the checks of every server on loopback.
class WaitingRoom::Visit : public LoopbackConnection {
public:
    Visit(QTcpSocket* socket, Listener& listener, WaitingRoom& room)
        : LoopbackConnection(socket, listener), m_room(room)
    {
    }

    // Sends the request back where it was going, by the route in force now.
    void Lead()
    {
        Socket().write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + m_url.toEncoded() +
                       "\r\nCache-Control: no-store\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        Socket().disconnectFromHost();
    }

private:
    void Answer(const Request& request) override
    {
        // Only for what was given out, under the name it was given out at: a page that rebinds a name of its own to
        // loopback, or guesses, finds nothing here.
        const std::optional<QUrl> url = m_room.Take(request.target);
        if (!url)
            return EndWith("404 Not Found");
        if (!Admit(kRouteTime))
            return EndWith("503 Service Unavailable");
        m_url = *url;
        if (m_room.m_open)
            Lead();
        else
            m_room.m_parked << this;
    }

    void Ended() override { m_room.m_parked.removeOne(this); }

    WaitingRoom& m_room;
    QUrl m_url;
};

LoopbackConnection* WaitingRoom::Listener::Welcome(QTcpSocket* socket)
{
    return new Visit(socket, *this, m_room);
}

WaitingRoom::WaitingRoom() : m_listener(std::make_unique<Listener>(*this)) {}

WaitingRoom::~WaitingRoom() = default;

QUrl WaitingRoom::Admit(const QUrl& url)
{
    // Most runs never switch the route while a page loads, so nothing listens until a request has to wait.
    if (!m_listener->ListenOnFirstUse("プロキシの切り替えの間に届いた要求を待たせておくためのサーバーを開始できませんで"
                                      "した。切り替えの間に読み込まれるページは、一部が表示されないことがあります。"))
        return {};
    m_port = m_listener->serverPort();
    // Every address is given out for as long, so the oldest is the first to expire; when the room is full, it gives
    // way, and a page that asks for thousands at once cannot take the addresses of those that came to wait before.
    const qsizetype size = url.toEncoded().size();
    while (!m_given.empty()) {
        const auto oldest = m_guests.constFind(m_given.front());
        const bool full = m_guests.size() >= kMaxGuests || m_guestsSize + size > kMaxGuestsSize;
        if (oldest != m_guests.cend() && !oldest->since.hasExpired(kGuestMilliseconds) && !full)
            break;
        if (oldest != m_guests.cend()) {
            m_guestsSize -= oldest->size;
            m_guests.erase(oldest);
        }
        m_given.pop_front();
    }
    // Those asked for stay in line behind one that waits long; they are let go before there are many.
    if (m_given.size() >= size_t(2 * kMaxGuests))
        std::erase_if(m_given, [this](const QByteArray& path) { return !m_guests.contains(path); });
    const QByteArray path = '/' + RandomHex(2).toLatin1();
    m_given.push_back(path);
    Guest& guest = m_guests[path];
    guest.url = url;
    guest.since.start();
    guest.size = size;
    m_guestsSize += size;
    QUrl address;
    address.setScheme("http");
    address.setHost("127.0.0.1");
    address.setPort(m_port);
    address.setPath(QString::fromLatin1(path));
    return address;
}

bool WaitingRoom::CanLeadBack(const QUrl& url)
{
    static const QRegularExpression kChanged("%(25|5C|5E|60|7B|7C|7D)", QRegularExpression::CaseInsensitiveOption);
    return !QString::fromLatin1(url.toEncoded()).contains(kChanged);
}

bool WaitingRoom::IsOwn(const QUrl& url) const
{
    return m_port != 0 && url.scheme() == u"http" && url.host() == u"127.0.0.1" && url.port() == m_port;
}

std::optional<QUrl> WaitingRoom::Take(const QByteArray& path)
{
    const auto guest = m_guests.constFind(path);
    if (guest == m_guests.cend() || guest->since.hasExpired(kGuestMilliseconds))
        return std::nullopt;
    const QUrl url = guest->url;
    m_guestsSize -= guest->size;
    m_guests.erase(guest);
    return url;
}

void WaitingRoom::SetOpen(bool open)
{
    m_open = open;
    if (!open)
        return;
    // Leading a visit on its way may end it, which takes it from the list.
    for (Visit* visit : std::exchange(m_parked, {}))
        visit->Lead();
}
