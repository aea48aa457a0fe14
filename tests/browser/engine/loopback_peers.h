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
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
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

// The second process of a request as another user: it sends `request` to the port and writes all that comes back
// until the server closes, or for a few seconds at most.
inline int AskAsOtherUser(quint16 port, const QByteArray& request)
{
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
        return 1;
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return 1;
    send(connection, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
    const timeval patience{5, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char buffer[4096];
    ssize_t size = 0;
    while ((size = recv(connection, buffer, sizeof buffer, 0)) > 0) {
        if (write(STDOUT_FILENO, buffer, size_t(size)) != size)
            return 1;
    }
    return 0;
}

// What another user is answered at the port, from a second run of this test program ("--ask", which
// `QUILLMERE_FLOODED_TEST_MAIN` starts).
inline QByteArray OtherUsersAnswer(quint16 port, const QByteArray& request)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {"--ask", QString::number(port), request.toBase64()});
    WaitUntil([&] { return process.state() == QProcess::NotRunning; });
    return process.readAllStandardOutput();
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

// The sockets that hold every port that a listen on loopback could be given, in a network of this process's own.
inline std::vector<int>& PortHolders()
{
    static std::vector<int> holders;
    return holders;
}

inline bool IsWithoutLoopback()
{
    return !PortHolders().empty();
}

// Gives this process, before it starts any thread, a network of its own with a few ports to give out, and holds them
// all: every listen on loopback fails until `FreeLoopbackPorts`.
inline bool LeaveTheNetwork()
{
    constexpr int kFirst = 40000;
    constexpr int kCount = 8;
    if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return false;
    // Its loopback starts down.
    const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    const bool up = ioctl(control, SIOCGIFFLAGS, &loopback) == 0 &&
                    (loopback.ifr_flags |= IFF_UP, ioctl(control, SIOCSIFFLAGS, &loopback) == 0);
    close(control);
    if (!up)
        return false;
    QFile range("/proc/sys/net/ipv4/ip_local_port_range");
    if (!range.open(QIODevice::WriteOnly) ||
        range.write(QByteArray::number(kFirst) + ' ' + QByteArray::number(kFirst + kCount - 1)) <= 0)
        return false;
    range.close();
    for (int port = kFirst; port < kFirst + kCount; ++port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int holder = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(holder, 1) != 0)
            return false;
        PortHolders().push_back(holder);
    }
    return true;
}

inline void FreeLoopbackPorts()
{
    for (const int holder : PortHolders())
        close(holder);
}

inline constexpr int kSkipped = 77;

// Runs the test function again, in a second run of this test program without loopback, and passes when it passes
// there. Nothing that the whole of this process shares changes.
#define RUN_WITHOUT_LOOPBACK()                                                                                         \
    do {                                                                                                               \
        if (!IsWithoutLoopback()) {                                                                                    \
            QProcess run;                                                                                              \
            run.setProcessChannelMode(QProcess::MergedChannels);                                                       \
            run.start(QCoreApplication::applicationFilePath(), {"--without-loopback", QTest::currentTestFunction()});  \
            QVERIFY(run.waitForFinished(120'000));                                                                     \
            const QByteArray output = run.readAll();                                                                   \
            if (run.exitCode() == kSkipped)                                                                            \
                QSKIP("This system gives no process a network of its own");                                            \
            QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());             \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)

// A test program that is its own flood, too, and runs test functions without loopback when asked.
#define QUILLMERE_FLOODED_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (argc == 4 && qstrcmp(argv[1], "--flood") == 0)                                                             \
            return Flood(quint16(atoi(argv[2])), atoi(argv[3]));                                                       \
        if (argc == 4 && qstrcmp(argv[1], "--ask") == 0)                                                               \
            return AskAsOtherUser(quint16(atoi(argv[2])), QByteArray::fromBase64(argv[3]));                            \
        if (argc > 1 && qstrcmp(argv[1], "--without-loopback") == 0) {                                                 \
            if (!LeaveTheNetwork())                                                                                    \
                return kSkipped;                                                                                       \
            argv[1] = argv[0];                                                                                         \
            ++argv;                                                                                                    \
            --argc;                                                                                                    \
        }                                                                                                              \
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

// Connections that this process holds at the port on loopback, such as those of a server of its own.
inline int OwnConnectionsAt(quint16 port)
{
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    return int(std::ranges::count_if(OwnTcpSockets(), [&](const auto& fields) {
        return fields[1] == local && fields[3] != "0A";  // not the listening socket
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
        // What is sent in small pieces goes at once, each piece on its own.
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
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

// A peer of this user that sends its request and then reads nothing of the answer, or only as `Read` is called. With
// `small`, it has as little room to receive as the system allows.
class UnreadPeer {
public:
    UnreadPeer(quint16 port, const QByteArray& request, bool small = true)
        : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const int room = 1;
        if (small)
            setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            send(m_socket, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
            qFatal("cannot ask for an answer");
    }
    ~UnreadPeer() { close(m_socket); }
    Q_DISABLE_COPY_MOVE(UnreadPeer)

    // Reads what has arrived; answers false once the server has closed.
    bool Read()
    {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t size = recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (size > 0)
                m_answer.append(buffer, size);
            else
                return size < 0 && errno == EAGAIN;
        }
    }
    const QByteArray& Answer() const { return m_answer; }

private:
    int m_socket;
    QByteArray m_answer;
};

// A peer that sends nothing, one that sends a request a byte at a time after `start`, and one that sends more than a
// request may be without its end: the server on the port drops all three, the largest at once.
inline void DropsSlowPeers(quint16 port, const QByteArray& start)
{
    Peer idle(port);
    Peer slow(port);
    Peer large(port);
    large.Send("GET /" + QByteArray(LoopbackBounds().headSize, 'a'));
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
