// What every server of ours on loopback does before it gives a peer anything. Every user of the machine and every web
// page can reach a loopback port, so all that a peer can make such a server hold is bounded: a connection must send the
// whole head of a request of a few KiB within a few seconds, and the connections that have not yet been given what
// they asked for are few, the oldest making room for a new one. This user's connections, as the engine's are, and
// all others are counted apart, so that a flood from another user cannot keep the engine's requests out. A connection
// counts as this user's only where the system says so (`platform::IsPeerOfThisUser`): on Linux and Windows it does,
// while under Wine every connection counts as another user's, and the engine's share their line with any flood.
// Once a request has been read, a connection that takes nothing of what is sent to it for a few seconds is dropped:
// a peer that stops reading holds no part of the server for long.
#pragma once

#include "browser/engine/network/request_head.h"

#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <list>

class LoopbackConnection;
class QTcpSocket;

// What a peer can make a server hold.
struct LoopbackBounds {
    qsizetype headSize = 8 * 1024;  // of the request line and its fields
    int admitted = 64;              // far more than the engine opens to one server
    // A connection that has had something to send for this long, and twice this at most, without taking any of it.
    std::chrono::milliseconds stallTime{3000};
};

class LoopbackServer : public QTcpServer {
public:
    static constexpr std::chrono::milliseconds kRequestTime{5000};
    static constexpr int kMaxWaiting = 64;  // connections without a whole request, of each kind of peer

    explicit LoopbackServer(LoopbackBounds bounds = {});

    // Nothing listens until a server is first needed: the first call listens on loopback, and answers whether it does.
    // When it cannot, the user is told `failure` once, and the next call tries again.
    bool ListenOnFirstUse(const QString& failure);
    // The Host that a request to this server names: the address at which it listens on loopback.
    QByteArray Host() const;

private:
    friend class LoopbackConnection;

    // Makes the connection for a socket that has just been taken; the server reads its request.
    virtual LoopbackConnection* Welcome(QTcpSocket* socket) = 0;
    // Whether peers of other users are served at all; when not, their connections are closed as they come.
    virtual bool ServesOtherUsers() const { return true; }

    void TakeConnections();
    // Answers false when as many connections have been admitted as may be.
    bool Admit(LoopbackConnection& connection);
    void Release(LoopbackConnection& connection);

    const LoopbackBounds m_bounds;
    std::list<LoopbackConnection*> m_waiting[2];  // the oldest first: of other users, of this user
    int m_admitted = 0;
    bool m_takeQueued = false;
    bool m_failureTold = false;
};

// One connection to a `LoopbackServer`: it reads the request's head, and by default refuses what the server never
// serves and hands a request to read at the server's own address on to `Answer`. Until it is admitted it waits in its
// server's line and must be whole in time.
class LoopbackConnection : public QObject {
public:
    struct Request {
        QByteArray method;  // GET or HEAD
        QByteArray target;  // as it was sent, starting with "/"
    };

    LoopbackConnection(QTcpSocket* socket, LoopbackServer& server);
    ~LoopbackConnection() override;

    // Breaks the connection off; the object goes soon after.
    void End();
    // What has arrived.
    void Read();

protected:
    // A head that keeps the rule of every server of ours; what follows it is still to be read. By default a GET or
    // HEAD at the server's own Host goes on to `Answer`, and anything else is refused.
    virtual void TakeHead(const RequestHead& head);
    // A request of the server's own kind. The connection is closed once what is answered has been sent.
    virtual void Answer(const Request&) {}
    // What arrives after the head. By default it is read and dropped: closing with something unread would break the
    // answer off.
    virtual void ReadOn();
    // Called once, when the connection ends, however it ends.
    virtual void Ended() {}

    // Takes the connection out of the line of those that wait for their request, so that neither the deadline of
    // the request nor the newer connections of its user end it; `within` bounds what it may wait from now on. Answers
    // false when as many connections have been admitted as may be.
    bool Admit(std::chrono::milliseconds within = std::chrono::milliseconds::zero());
    // Answers with the status and no body, then closes.
    void EndWith(QByteArrayView status, QByteArrayView fields = {});
    QTcpSocket& Socket() const { return *m_socket; }
    bool IsEnded() const { return m_ended; }

private:
    friend class LoopbackServer;

    void CheckProgress();

    QTcpSocket* m_socket;
    LoopbackServer& m_server;
    QTimer m_deadline;  // for the whole request, then for what admission allows
    QTimer m_progress;  // once the request has been read
    HeadBuffer m_head;
    int m_stalledChecks = 0;
    bool m_headRead = false;
    bool m_ended = false;
    bool m_ofThisUser = false;
    bool m_admitted = false;
    std::list<LoopbackConnection*>::iterator m_place;  // among the server's waiting connections
};
