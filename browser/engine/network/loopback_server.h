// What every server of ours on loopback does before it gives a peer anything. Every user of the machine and every web
// page can reach a loopback port, so all that a peer can make such a server hold is bounded: a connection must send the
// whole head of a request of a few KiB within a few seconds, made to the server's own address and asking only to read,
// and the connections that have not yet been given what they asked for are few, the oldest making room for a new one.
// This user's connections, as the engine's are, and those of other users are counted apart, so that a flood from
// another user cannot keep the engine's requests out.
#pragma once

#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <list>

class LoopbackConnection;
class QTcpSocket;

class LoopbackServer : public QTcpServer {
public:
    // What a peer can make the server hold.
    static constexpr qsizetype kMaxRequestSize = 8 * 1024;
    static constexpr std::chrono::milliseconds kRequestTime{5000};
    static constexpr int kMaxWaiting = 64;   // connections without a whole request, of each kind of peer
    static constexpr int kMaxAdmitted = 64;  // far more than the engine opens to one server

    LoopbackServer();

    // The Host that a request to this server names: the address at which it listens on loopback.
    QByteArray Host() const;

private:
    friend class LoopbackConnection;

    // Makes the connection for a socket that has just been taken; the server reads its request.
    virtual LoopbackConnection* Welcome(QTcpSocket* socket) = 0;

    void TakeConnections();
    // Answers false when as many connections have been admitted as may be.
    bool Admit(LoopbackConnection& connection);
    void Release(LoopbackConnection& connection);

    std::list<LoopbackConnection*> m_waiting[2];  // the oldest first: of other users, of this user
    int m_admitted = 0;
    bool m_takeQueued = false;
};

// One connection to a `LoopbackServer`: it reads the request's head and refuses what the server never serves, then
// hands the request on to `Answer`. Until it is admitted it waits in its server's line and must be whole in time.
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
    // A request of the server's own kind. The connection is closed once what is answered has been sent.
    virtual void Answer(const Request& request) = 0;
    // Called once, when the connection ends, however it ends.
    virtual void Ended() {}

    // Takes the connection out of the line of those that wait for their request, so that neither the deadline of
    // the request nor the newer connections of its user end it; `within` bounds what it may wait from now on. Answers
    // false when as many connections have been admitted as may be.
    bool Admit(std::chrono::milliseconds within = std::chrono::milliseconds::zero());
    void Refuse(QByteArrayView status, QByteArrayView fields = {});
    QTcpSocket& Socket() const { return *m_socket; }
    bool IsEnded() const { return m_ended; }

private:
    friend class LoopbackServer;

    QTcpSocket* m_socket;
    LoopbackServer& m_server;
    QTimer m_deadline;  // for the whole request, then for what admission allows
    QByteArray m_request;
    bool m_answered = false;
    bool m_ended = false;
    bool m_ofThisUser = false;
    bool m_admitted = false;
    std::list<LoopbackConnection*>::iterator m_place;  // among the server's waiting connections
};
