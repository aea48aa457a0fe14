/*
 * Asks whether the process at the other end of a loopback TCP connection runs as this user, with
 * real connections made from this process, from a second one, and from one under another user.
 * Listener picks a free port and owns the connections that it accepts, while the peer role
 * connects to that port and holds on until the test is done. The question has three answers: yes,
 * no, and nothing when no owner can be told. Sockets are wrapped thinly so that the same tests
 * build with Winsock and POSIX.
 */
#include "platform/peer_user.h"

#include "platform/process.h"
#include "tests/platform/harness/peer.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <string>

namespace {

#ifdef _WIN32
using Socket = SOCKET;
constexpr Socket kNoSocket = INVALID_SOCKET;
void Close(Socket socket)
{
    closesocket(socket);
}
#else
using Socket = int;
constexpr Socket kNoSocket = -1;
void Close(Socket socket)
{
    close(socket);
}
#endif

// Port and address go in network byte order. Port 0 is for bind, where it lets the system choose a
// free port.
sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The caller owns the socket it gets. On failure nothing stays open and the result is kNoSocket.
Socket ConnectTo(std::uint16_t port)
{
    const Socket connection = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    if (connection != kNoSocket &&
        connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Close(connection);
        return kNoSocket;
    }
    return connection;
}

// A socket that listens on loopback, and the connections that it has taken.
class Listener {
public:
    Listener() : m_socket(socket(AF_INET, SOCK_STREAM, 0))
    {
        // Binds to port 0, then asks with getsockname which port the system chose, so that tests
        // running side by side do not collide.
        sockaddr_in address = Loopback(0);
        socklen_t size = sizeof address;
        if (bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_socket, 4) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "Nothing listens on loopback";
        m_port = ntohs(address.sin_port);
    }
    ~Listener()
    {
        for (const Socket connection : m_taken)
            Close(connection);
        Close(m_socket);
    }
    // A copy would close the same sockets a second time.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    std::uint16_t Port() const { return m_port; }
    Socket Itself() const { return m_socket; }
    // The next connection that a peer makes, once it has made it.
    Socket Take()
    {
        // Waits up to 60 seconds in select, because accept alone would block for ever if no peer
        // came.
        fd_set waiting;
        FD_ZERO(&waiting);
        FD_SET(m_socket, &waiting);
        timeval patience{60, 0};
        if (select(int(m_socket) + 1, &waiting, nullptr, nullptr, &patience) != 1)
            return kNoSocket;
        // The listener keeps the connection and closes it in its destructor, so callers must not
        // close it themselves.
        return m_taken.emplace_back(accept(m_socket, nullptr, nullptr));
    }

private:
    Socket m_socket;
    std::uint16_t m_port = 0;
    std::vector<Socket> m_taken;
};

// Connects to the port in the first argument, as another user when there is a second, and holds the connection until
// the test is done with it.
const PeerRole kConnecting(u"connecting", [](const Texts& arguments) {
    const auto port = std::uint16_t(std::stoi(std::string(arguments[0].begin(), arguments[0].end())));
#ifndef _WIN32
    constexpr uid_t kNobody = 65534;
    // Only the effective user, whose the socket is, so that the mailbox can still be written.
    if (arguments.size() > 1 && seteuid(kNobody) != 0)
        return;
#endif
    // Made while the effective user is switched, because the socket's owner is settled when it is
    // created.
    const Socket connection = ConnectTo(port);
#ifndef _WIN32
    // Returns to the real user before reporting. If either switch fails the role ends without a
    // report, so the test fails instead of checking the wrong user.
    if (seteuid(getuid()) != 0)
        return;
#endif
    Peer::Report(connection == kNoSocket ? u"refused" : u"connected");
    // Keeps the connection open while the test asks about it.
    Peer::Serve();
    Close(connection);
});

// Wine's table of TCP connections names no owning process, so that no connection's user can be told there.
bool TellsNoOwner()
{
#ifdef _WIN32
    // Wine's ntdll exports wine_get_version and that of Windows does not, so finding it means
    // running under Wine.
    const HMODULE system = GetModuleHandleW(L"ntdll.dll");
    return system && GetProcAddress(system, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

constexpr char kNoOwner[] = "Wine's table of TCP connections names no owning process";

std::u16string Number(std::uint16_t port)
{
    const std::string digits = std::to_string(port);
    return {digits.begin(), digits.end()};
}

using PeerUserTest = PlatformTest;

}  // namespace

TEST_F(PeerUserTest, BothEndsOfAConnectionOfThisProcessAreOfThisUser)
{
    Listener listener;
    // Connecting before accepting works in a single thread, since the system completes the
    // connection in the listen queue.
    const Socket connection = ConnectTo(listener.Port());
    const Socket taken = listener.Take();
    ASSERT_NE(taken, kNoSocket);
    // A socket with no peer.
    EXPECT_EQ(platform::IsPeerOfThisUser(std::intptr_t(listener.Itself())), std::nullopt);
    if (TellsNoOwner()) {
        EXPECT_EQ(platform::IsPeerOfThisUser(std::intptr_t(taken)), std::nullopt);
        // GTEST_SKIP returns from the test, so the socket is closed before it. The taken one is
        // the listener's to close.
        Close(connection);
        GTEST_SKIP() << kNoOwner;
    }
    // Asked from both ends, as each has the other for its peer.
    EXPECT_EQ(platform::IsPeerOfThisUser(std::intptr_t(taken)), true);
    EXPECT_EQ(platform::IsPeerOfThisUser(std::intptr_t(connection)), true);
    Close(connection);
}

TEST_F(PeerUserTest, AnotherProcessOfThisUserIsOfThisUser)
{
    if (TellsNoOwner())
        GTEST_SKIP() << kNoOwner;
    Listener listener;
    const Peer peer(m_folder, kConnecting, {Number(listener.Port())});
    ASSERT_EQ(peer.AwaitReports(1), Texts{u"connected"});
    const Socket taken = listener.Take();
    ASSERT_NE(taken, kNoSocket);
    EXPECT_EQ(platform::IsPeerOfThisUser(std::intptr_t(taken)), true);
}

TEST_F(PeerUserTest, AProcessOfAnotherUserIsNot)
{
#ifdef _WIN32
    GTEST_SKIP() << "A test cannot start a process as another user on Windows";
#else
    if (!platform::IsRunningAsRoot())
        GTEST_SKIP() << "Only the superuser can play another user";
    Listener listener;
    const Peer peer(m_folder, kConnecting, {Number(listener.Port()), u"as another user"});
    // This report also shows that the switch of user worked, since the role is silent otherwise.
    ASSERT_EQ(peer.AwaitReports(1), Texts{u"connected"});
    const Socket taken = listener.Take();
    ASSERT_NE(taken, kNoSocket);
    EXPECT_EQ(platform::IsPeerOfThisUser(std::intptr_t(taken)), false);
#endif
}
