/*
 * Checks that a termination signal reaches its handler through the event loop, and that a
 * hand-over from another user gets no answer. The second test needs root, since its peer switches
 * to another effective user before it connects.
 */
#include "platform/process.h"

#include "platform/single_instance.h"
#include "tests/platform/harness/peer.h"

#include <QDataStream>
#include <QLocalSocket>

#include <csignal>
#include <unistd.h>

namespace {

using ProcessTest = PlatformTest;

const PeerRole kStranger(u"stranger", [](const Texts& socketPath) {
    constexpr uid_t kNobody = 65534;
    // Only the effective user, who is the one that a socket shows, so that the mailbox can still be written.
    if (seteuid(kNobody) != 0)
        return;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdU16String(socketPath[0]));
    const bool connected = socket.waitForConnected();
    QDataStream stream(&socket);
    stream << QString("http://evil.test/");
    // False when the connection is dropped as well as when the wait runs out, so both count as
    // being turned away.
    const bool answered = socket.waitForReadyRead();
    if (seteuid(getuid()) == 0 && connected)
        Peer::Report(answered ? u"answered" : u"turned away");
});

}  // namespace

TEST_F(ProcessTest, ATerminationSignalIsHandledOnceFromTheEventLoop)
{
    int calls = 0;
    const platform::TerminationWatcher watcher([&] { ++calls; });
    raise(SIGTERM);
    // raise returns only after the signal was handled, so a call made straight from the signal
    // handler would show here.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(WaitUntil([&] { return calls > 0; }));
    raise(SIGTERM);
    ProcessEvents();
    EXPECT_EQ(calls, 1);
}

TEST_F(ProcessTest, AnotherUserCannotHandOverEvenWhenTheSocketCanBeReached)
{
    if (!platform::IsRunningAsRoot())
        GTEST_SKIP() << "Only the superuser can play another user";
    platform::SingleInstance instance(u"test");
    instance.Listen([](const std::u16string&) { ADD_FAILURE() << "A stranger's argument was taken"; });

    std::filesystem::path socket;
    for (const auto& file : std::filesystem::directory_iterator(m_folder / "run")) {
        if (file.is_socket())
            socket = file;
    }
    // Opens the whole path to everybody, so that file modes cannot stop the stranger and only the
    // check of the user is left.
    for (const auto& path : {m_folder, socket.parent_path(), socket})
        permissions(path, std::filesystem::perms::all);
    EXPECT_EQ(Peer(m_folder, kStranger, {socket.u16string()}).AwaitReports(1), Texts{u"turned away"});
}
