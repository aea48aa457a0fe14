// Where a request waits while a new route to the network is being taken up. The gate sends it to an address of ours on
// loopback, which answers once the route is settled by sending it back where it was going, so that it goes by the route
// in force then and the page that asked never learns of the switch.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>

class QTcpSocket;

class WaitingRoom : public QObject {
public:
    WaitingRoom();
    ~WaitingRoom() override;

    // The address at which a request for `url` waits. It serves one request, and only for a while.
    QUrl Admit(const QUrl& url);
    bool IsOwn(const QUrl& url) const;
    // While closed, what comes waits; opening sends everything that waits on its way, and later comers at once.
    void SetOpen(bool open);

private:
    struct Guest {
        QUrl url;
        QElapsedTimer since;
    };
    struct Visit {
        QByteArray head;
        QUrl url;  // empty until the head has been read
        QElapsedTimer since;
        bool answered = false;
    };

    void Read(QTcpSocket* socket);
    void Answer(QTcpSocket* socket);
    void Sweep();

    QTcpServer m_server;
    QString m_authority;
    QHash<QString, Guest> m_guests;  // by the path given out, until it is asked for
    QHash<QTcpSocket*, Visit> m_visits;
    QTimer m_sweep;
    bool m_open = true;
};
