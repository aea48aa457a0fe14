// Peers of our servers on loopback, on real sockets: a connection of this process, and a flood from a second one.
#pragma once

#include "browser/engine/network/loopback_server.h"
#include "tests/support/wait_until.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QProcess>
#include <QSet>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

inline constexpr uid_t kNobody = 65534;

// The second process of the flood, as another user: it keeps `count` connections to the port that send nothing,
// opening a new one for each that the server drops, until its input closes. It is ready once as many have been taken.
inline int Flood(quint16 port, int count)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
        return 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto open = [&](pollfd& connection) {
        connection.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connection.events = POLLOUT;  // until it is connected
        if (connection.fd >= 0)
            connect(connection.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    };
    std::vector<pollfd> connections(size_t(count) + 1);
    connections[0] = {STDIN_FILENO, POLLIN, 0};
    for (size_t i = 1; i < connections.size(); ++i)
        open(connections[i]);
    int taken = 0;
    for (;;) {
        if (poll(connections.data(), connections.size(), 1000) < 0)
            return 1;
        if (connections[0].revents)
            return 0;
        for (size_t i = 1; i < connections.size(); ++i) {
            pollfd& connection = connections[i];
            int error = 0;
            socklen_t size = sizeof error;
            if (connection.revents == POLLOUT && getsockopt(connection.fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
                error == 0) {
                connection.events = POLLIN;
                if (++taken == count && write(STDOUT_FILENO, "ready\n", 6) != 6)
                    return 1;
            } else if (connection.revents) {
                close(connection.fd);
                open(connection);
            }
        }
    }
}

// A flood of `Flood` from a second run of this test program, of more connections than this process may hold. The
// program's `main` starts `Flood` when it is given "--flood" (`QUILLMERE_FLOODED_TEST_MAIN`).
class OtherUsersFlood {
public:
    explicit OtherUsersFlood(quint16 port)
    {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {"--flood", QString::number(port), QString::number(limit.rlim_cur - 64)});
    }
    ~OtherUsersFlood() { static_cast<void>(Stop()); }

    // Once it holds all its connections.
    [[nodiscard]] bool Ready()
    {
        return WaitUntil([&] { return m_process.canReadLine(); }) && m_process.readLine() == "ready\n";
    }
    bool Lasts() const { return m_process.state() == QProcess::Running; }
    // Whether it ended when asked.
    [[nodiscard]] bool Stop()
    {
        m_process.closeWriteChannel();
        return m_process.state() == QProcess::NotRunning || m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

// What this process holds: its own connections, the few that a flooded server keeps, its files.
inline qsizetype OwnDescriptors()
{
    return QDir("/proc/self/fd").count();
}

// The message boxes that are shown now, as a server tells the user that it cannot listen.
inline QList<QMessageBox*> ShownMessageBoxes()
{
    QList<QMessageBox*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            shown << box;
    }
    return shown;
}

// A test program that is its own flood, too.
#define QUILLMERE_FLOODED_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (argc == 4 && qstrcmp(argv[1], "--flood") == 0)                                                             \
            return Flood(quint16(atoi(argv[2])), atoi(argv[3]));                                                       \
        const Sandbox sandbox;                                                                                         \
        const auto application = MakeTestApplication(argc, argv);                                                      \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// The rows of the system's table of TCP sockets that belong to this process, split into their fields:
// "sl local_address rem_address st ... inode".
inline QList<QList<QByteArray>> OwnTcpSockets()
{
    QSet<QByteArray> sockets;
    for (const QString& name : QDir("/proc/self/fd").entryList(QDir::System)) {
        char target[64] = {};
        if (readlink(QFile::encodeName("/proc/self/fd/" + name).constData(), target, sizeof target - 1) > 0)
            sockets << target;
    }
    QFile table("/proc/self/net/tcp");
    table.open(QIODevice::ReadOnly);
    QList<QList<QByteArray>> rows;
    for (const QByteArray& line : table.readAll().split('\n').mid(1)) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 9 && sockets.contains("socket:[" + fields[9] + "]"))
            rows << fields;
    }
    return rows;
}

// Ports on which this process listens on loopback.
inline QSet<quint16> OwnLoopbackPorts()
{
    QSet<quint16> ports;
    for (const QList<QByteArray>& fields : OwnTcpSockets()) {
        if (fields[3] == "0A" && fields[1].startsWith("0100007F:"))
            ports << quint16(fields[1].mid(9).toUInt(nullptr, 16));
    }
    return ports;
}

// Connections of this process to the port on loopback, such as the engine's.
inline int OwnConnectionsTo(quint16 port)
{
    const QByteArray peer = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    return int(std::ranges::count_if(OwnTcpSockets(), [&](const auto& fields) {
        return fields[2] == peer && fields[3] == "01";  // established
    }));
}

// The lowest number that a new descriptor would take.
inline int NextDescriptor()
{
    const int probe = dup(STDIN_FILENO);
    close(probe);
    return probe;
}

// A peer of the server on a real socket. The server may run on this thread too, so it waits in the event loop.
class Peer {
public:
    explicit Peer(quint16 port)
    {
        m_socket.setProxy(QNetworkProxy::NoProxy);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        WaitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState; });
    }

    void Send(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    bool IsDropped() { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    // All that the server sent until it closed.
    QByteArray Answer()
    {
        WaitUntil([this] {
            m_answer += m_socket.readAll();
            return IsDropped();
        });
        return m_answer + m_socket.readAll();
    }

private:
    QTcpSocket m_socket;
    QByteArray m_answer;
};

// A peer that sends nothing, one that sends a request a byte at a time after `start`, and one that sends more than a
// request may be without its end: the server on the port drops all three, the largest at once.
inline void DropsSlowPeers(quint16 port, const QByteArray& start)
{
    Peer idle(port);
    Peer slow(port);
    Peer large(port);
    large.Send("GET /" + QByteArray(LoopbackServer::kMaxRequestSize, 'a'));
    slow.Send(start);
    EVENTUALLY(large.IsDropped());
    QVERIFY(!slow.IsDropped());
    const auto sends = [&] {
        slow.Send("X");
        return slow.IsDropped();
    };
    QVERIFY(WaitUntil(sends));
    EVENTUALLY(idle.IsDropped());
}
