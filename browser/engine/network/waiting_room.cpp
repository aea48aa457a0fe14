#include "browser/engine/network/waiting_room.h"

#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QTcpSocket>

namespace {

// A request line and the headers of a request for one of our paths, with room to spare.
constexpr qsizetype kMaxHeadSize = 16 * 1024;
// A switch takes a fraction of a second; what has not been asked for or answered by then never will be.
constexpr qint64 kGuestMilliseconds = 60'000;
constexpr qint64 kVisitMilliseconds = 30'000;
constexpr qsizetype kMaxGuests = 4096;
constexpr qsizetype kMaxVisits = 512;

QString NewPath()
{
    QString path = "/";
    for (int i = 0; i < 2; ++i)
        path += QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    return path;
}

// The header's value, or nothing when the head lacks it.
QByteArray HeaderOf(const QByteArray& head, QByteArrayView name)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

}  // namespace

WaitingRoom::WaitingRoom()
{
    m_server.setProxy(QNetworkProxy::NoProxy);
    m_server.listen(QHostAddress::LocalHost);
    m_authority = QString("127.0.0.1:%1").arg(m_server.serverPort());
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            if (m_visits.size() >= kMaxVisits) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            m_visits[socket].since.start();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_visits.remove(socket);
                socket->deleteLater();
            });
            m_sweep.start();
        }
    });
    m_sweep.setInterval(1000);
    m_sweep.callOnTimeout(this, &WaitingRoom::Sweep);
}

WaitingRoom::~WaitingRoom() = default;

QUrl WaitingRoom::Admit(const QUrl& url)
{
    Sweep();
    if (m_guests.size() >= kMaxGuests)
        m_guests.clear();
    const QString path = NewPath();
    m_guests.insert(path, {url, {}});
    m_guests[path].since.start();
    m_sweep.start();
    return QUrl("http://" + m_authority + path);
}

bool WaitingRoom::IsOwn(const QUrl& url) const
{
    return url.scheme() == u"http" && url.authority() == m_authority;
}

void WaitingRoom::SetOpen(bool open)
{
    m_open = open;
    if (!open)
        return;
    // Answering may end a connection, which takes it from the table.
    for (QTcpSocket* socket : m_visits.keys()) {
        if (m_visits.contains(socket) && !m_visits[socket].url.isEmpty())
            Answer(socket);
    }
}

void WaitingRoom::Read(QTcpSocket* socket)
{
    Visit& visit = m_visits[socket];
    if (visit.answered || !visit.url.isEmpty()) {
        socket->readAll();
        return;
    }
    visit.head += socket->read(kMaxHeadSize + 1 - visit.head.size());
    const qsizetype end = visit.head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (visit.head.size() > kMaxHeadSize)
            socket->abort();
        return;
    }
    // Only for what was given out, under the name it was given out at: a page that rebinds a name of its own to
    // loopback, or guesses, finds nothing here.
    const QList<QByteArray> request = visit.head.left(visit.head.indexOf("\r\n")).split(' ');
    const QByteArray host = HeaderOf(visit.head.left(end), "Host");
    const bool plain = request.size() == 3 && (request[0] == "GET" || request[0] == "HEAD");
    const auto guest = plain && host == m_authority.toLatin1() ? m_guests.constFind(QString::fromLatin1(request[1]))
                                                               : m_guests.constEnd();
    if (guest == m_guests.constEnd()) {
        visit.answered = true;
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    visit.url = guest->url;
    m_guests.erase(guest);
    if (m_open)
        Answer(socket);
}

void WaitingRoom::Answer(QTcpSocket* socket)
{
    Visit& visit = m_visits[socket];
    if (std::exchange(visit.answered, true))
        return;
    socket->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + visit.url.toEncoded() +
                  "\r\nCache-Control: no-store\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}

void WaitingRoom::Sweep()
{
    m_guests.removeIf([](const auto& guest) { return guest.value().since.hasExpired(kGuestMilliseconds); });
    QList<QTcpSocket*> overdue;
    for (auto visit = m_visits.cbegin(); visit != m_visits.cend(); ++visit) {
        if (visit->since.hasExpired(kVisitMilliseconds))
            overdue << visit.key();
    }
    for (QTcpSocket* socket : overdue)
        socket->abort();
    if (m_guests.isEmpty() && m_visits.isEmpty())
        m_sweep.stop();
}
