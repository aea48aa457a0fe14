// Where a request waits while a new route to the network is being taken up. The gate sends it to an address of ours on
// loopback, which answers once the route is settled by sending it back where it was going, so that it goes by the route
// in force then and the page that asked never learns of the switch.
//
// Every user of the machine and every web page can reach it, so it holds to the bounds of `LoopbackServer`, and answers
// only at the addresses that it gave out, each once. It listens only once a request has come to wait.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QUrl>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

class WaitingRoom : public QObject {
public:
    // A switch takes a fraction of a second; a request that has waited this long is given up.
    static constexpr std::chrono::milliseconds kRouteTime{30000};

    WaitingRoom();
    ~WaitingRoom() override;

    // Whether a request for `url` can be sent back where it was going as the page asked for it. The engine hands a
    // request's address over already parsed, which escapes every `%` again after a stray one and escapes a few signs
    // that a page may leave plain; where the address shows either, what the page asked for is lost.
    static bool CanLeadBack(const QUrl& url);
    // The address at which a request for `url` waits. It serves one request, and only for a while. The room starts to
    // listen at the first call; when it cannot, the user is told once and the address is empty.
    QUrl Admit(const QUrl& url);
    bool IsOwn(const QUrl& url) const;
    // While closed, what comes waits; opening sends everything that waits on its way, and later comers at once.
    void SetOpen(bool open);

private:
    class Listener;
    class Visit;
    struct Guest {
        QUrl url;
        QElapsedTimer since;
        qsizetype size = 0;  // of the address, which a page may make long
    };

    // The address that waits at the path given out, which is given out no more.
    std::optional<QUrl> Take(const QByteArray& path);

    std::unique_ptr<Listener> m_listener;
    quint16 m_port = 0;
    QHash<QByteArray, Guest> m_guests;  // by the path given out, until it is asked for
    std::deque<QByteArray> m_given;     // the paths in the order given out, some perhaps asked for since
    qsizetype m_guestsSize = 0;         // of all their addresses
    QList<Visit*> m_parked;             // with the address they asked for, until the route is settled
    bool m_open = true;
};
