/*
 * Plays one side of a hand-over in the test's process and the other in a peer process that runs
 * one of the roles registered here. A role reports short texts, and the test waits for a number of
 * them and compares them with what its own listener received. The raw sender writes the stream's
 * bytes itself, so it can break off, flood or stay silent, while the other roles go through
 * SingleInstance. A test that uses the raw sender must create its instance first, because the
 * socket's path is looked up in the run folder. The later tests cover finding the first instance
 * without the usual folders, and taking its place when it ends.
 */
#include "platform/single_instance.h"

#include "tests/platform/harness/peer.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>

#include <filesystem>
#include <unistd.h>

// What the first instance does with peers that do not keep to the hand-over's form.

namespace {

using HandOverTest = PlatformTest;

constexpr char16_t kName[] = u"quillmere-test";
// Longest that the raw sender waits for an answer or a drop. A peer that is still connected after
// these 20 seconds reports "kept", so the test fails instead of hanging.
constexpr int kPatienceMs = 20'000;

std::u16string_view Said(platform::HandOverResult result)
{
    // There is no default, so a compiler can warn when an enumerator is added. Nobody leaves the
    // switch and shares the last return.
    switch (result) {
    case platform::HandOverResult::Taken:
        return u"taken";
    case platform::HandOverResult::NowFirst:
        return u"now first";
    case platform::HandOverResult::Nobody:
        break;
    }
    return u"not taken";
}

// QDataStream writes a QString as a 32-bit length in bytes and then its UTF-16 units: "first"
// becomes 4 + 10 = 14 bytes.
QByteArray Message(const QString& argument)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << argument;
    return bytes;
}

// Only the length that would precede a text, so a sender can promise more than it sends.
// Announcement(20) is the bytes 00 00 00 14, the start of a ten-character text.
QByteArray Announcement(quint32 size)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << size;
    return bytes;
}

bool WaitForDrop(QLocalSocket& socket)
{
    // The state is checked first because waitForDisconnected returns false on a socket that is
    // already unconnected, which would read as "kept".
    return socket.state() != QLocalSocket::ConnectedState || socket.waitForDisconnected(kPatienceMs);
}

// Arguments: the socket's path and what to send.
const PeerRole kRawSender(u"raw-sender", [](const Texts& arguments) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdU16String(arguments[0]));
    if (!socket.waitForConnected())
        return Peer::Report(u"not connected");

    // The text picks the behaviour. One that matches no branch, such as "stops in the middle",
    // gets the last behaviour below.
    const std::u16string& what = arguments[1];
    if (what == u"two in one write") {
        // Joined into one write, so that the receiver can find both messages in a single read and
        // has to go on after the first.
        socket.write(Message("first") + Message("second"));
        int answers = 0;
        // Counts bytes, each taken as one answer. The one deadline spans both waits, so a late
        // first answer leaves less time for the second.
        for (const QDeadlineTimer deadline(kPatienceMs);
             answers < 2 && socket.waitForReadyRead(deadline.remainingTime());)
            answers += static_cast<int>(socket.readAll().size());
        // Makes a single digit: u'0' + 2 is u'2', which gives "2 answers".
        return Peer::Report(std::u16string(1, static_cast<char16_t>(u'0' + answers)) + u" answers");
    }
    if (what == u"announces 2 GB, sends a byte at a time") {
        // 2,147,483,646 bytes, an even number as UTF-16 needs, so the length alone is no reason to
        // refuse it as malformed.
        socket.write(Announcement(0x7FFF'FFFE));
        // Data keeps trickling in, so a receiver whose time limit started anew with each byte
        // would never drop this peer.
        for (const QDeadlineTimer deadline(kPatienceMs); !deadline.hasExpired();) {
            socket.write("x", 1);
            // Waits for the byte to be sent, or for the other side to have gone.
            if (!socket.waitForBytesWritten(100) || socket.waitForDisconnected(1))
                return Peer::Report(u"dropped");
        }
        return Peer::Report(u"kept");
    }
    if (what == u"says nothing")
        return Peer::Report(WaitForDrop(socket) ? u"dropped" : u"kept");
    if (what == u"sends a hundred, never reads") {
        QByteArray hundred;
        // Each message is 14 bytes, so 1,400 bytes go out without a single read of the answers.
        for (int n = 0; n < 100; ++n)
            hundred += Message("flood");
        socket.write(hundred);
        socket.flush();
        return Peer::Report(WaitForDrop(socket) ? u"dropped" : u"kept");
    }
    if (what == u"takes its answer and stays") {
        socket.write(Message("stays"));
        if (!socket.waitForReadyRead(kPatienceMs))
            return Peer::Report(u"no answer");
        // The exchange is complete here, so it is up to the receiver to end a connection that the
        // peer leaves open.
        socket.readAll();
        return Peer::Report(WaitForDrop(socket) ? u"dropped" : u"kept");
    }
    // Stops in the middle of a short message.
    socket.write(Announcement(20) + QByteArray(4, 'x'));
    // Of the 20 bytes announced 4 are sent, and the other 16 never follow.
    socket.flush();
    return Peer::Report(WaitForDrop(socket) ? u"dropped" : u"kept");
});

// Reports once, when HandOver returns. While HandOver waits there is no report, which the last
// test uses to see that a start is still waiting.
const PeerRole kSecondStart(u"hand-over", [](const Texts& arguments) {
    platform::SingleInstance instance(kName);
    Peer::Report(Said(instance.HandOver(arguments[0])));
});

// As from cron, su or a login without a session: no folder for runtime files is named. Arguments: what to hand over,
// if anything, and the name of the instance when it is not the usual one.
const PeerRole kStartWithoutRuntimeFolder(u"without-runtime-folder", [](const Texts& arguments) {
    // Comes before the instance is made, so that the instance never sees the variable. Only this
    // peer's environment changes, not that of the test.
    qunsetenv("XDG_RUNTIME_DIR");
    platform::SingleInstance instance(arguments.size() > 1 ? arguments[1] : std::u16string(kName));
    // The tests count reports, so their order matters: first or second, then the outcome of a
    // hand-over if there was one, then a line for each argument received.
    Peer::Report(instance.IsFirst() ? u"first" : u"second");
    // An empty first argument hands over nothing, yet leaves room for a name in the second, as in
    // {u"", name}.
    if (!arguments.empty() && !arguments[0].empty())
        Peer::Report(Said(instance.HandOver(arguments[0])));
    instance.Listen([](const std::u16string& argument) { Peer::Report(u"received " + argument); });
    Peer::Serve();
});

// Takes the first socket that the iterator meets, in no particular order, so the folder should
// hold just one. Without any socket the result is empty, and a missing folder throws.
std::u16string SocketIn(const std::filesystem::path& folder)
{
    for (const auto& file : std::filesystem::directory_iterator(folder))
        if (file.is_socket())
            return file.path().u16string();
    return {};
}

}  // namespace

TEST_F(HandOverTest, EveryWholeMessageOfAWriteIsHandledInOrder)
{
    platform::SingleInstance instance(kName);
    Texts received;
    instance.Listen([&](const std::u16string& argument) { received.push_back(argument); });

    const Peer peer(m_folder, kRawSender, {SocketIn(m_folder / "run"), u"two in one write"});
    EXPECT_EQ(peer.AwaitReports(1), Texts{u"2 answers"});
    EXPECT_EQ(received, (Texts{u"first", u"second"}));
}

TEST_F(HandOverTest, APeerThatHoldsTheChannelIsDroppedAndOthersStillGetThrough)
{
    platform::SingleInstance instance(kName);
    Texts received;
    instance.Listen([&](const std::u16string& argument) { received.push_back(argument); });
    const std::u16string socket = SocketIn(m_folder / "run");

    for (const std::u16string what :
         {u"announces 2 GB, sends a byte at a time", u"stops in the middle", u"says nothing"}) {
        SCOPED_TRACE(QString::fromStdU16String(what).toStdString());
        const Peer holder(m_folder, kRawSender, {socket, what});
        // Starts without waiting for the holder to be dropped. Its success is awaited first, so
        // one silent peer must not block the channel for the rest.
        const Peer other(m_folder, kSecondStart, {u"http://a.test/"});
        EXPECT_EQ(other.AwaitReports(1), Texts{u"taken"});
        EXPECT_EQ(holder.AwaitReports(1), Texts{u"dropped"});
    }
    // One address for each of the three rounds, and nothing from the holders: an unfinished
    // message must never reach the listener.
    EXPECT_EQ(received, (Texts{u"http://a.test/", u"http://a.test/", u"http://a.test/"}));
}

TEST_F(HandOverTest, APeerThatTakesNoAnswersOrNeverGoesIsDroppedHavingCostAFewMessages)
{
    platform::SingleInstance instance(kName);
    Texts received;
    instance.Listen([&](const std::u16string& argument) { received.push_back(argument); });
    const std::u16string socket = SocketIn(m_folder / "run");

    for (const std::u16string what : {u"sends a hundred, never reads", u"takes its answer and stays"}) {
        SCOPED_TRACE(QString::fromStdU16String(what).toStdString());
        const Peer holder(m_folder, kRawSender, {socket, what});
        // Unlike the test above, the holder has to be gone before the next start tries, so this
        // shows that the instance still works after dropping it.
        EXPECT_EQ(holder.AwaitReports(1), Texts{u"dropped"});
        const Peer other(m_folder, kSecondStart, {u"http://a.test/"});
        EXPECT_EQ(other.AwaitReports(1), Texts{u"taken"});
    }
    // How many messages get through before the drop may vary, so only a bound is checked: 4 of the
    // 100 at most.
    EXPECT_LE(std::ranges::count(received, u"flood"), 4);
    EXPECT_EQ(std::ranges::count(received, u"stays"), 1);
    EXPECT_EQ(std::ranges::count(received, u"http://a.test/"), 2);
}

TEST_F(HandOverTest, StartsWithAndWithoutAFolderForRuntimeFilesFindEachOther)
{
    {
        // Lives in a block of its own, since it has to be gone before the peer below can be first
        // and the roles are swapped.
        platform::SingleInstance instance(kName);
        Texts received;
        instance.Listen([&](const std::u16string& argument) { received.push_back(argument); });
        const Peer second(m_folder, kStartWithoutRuntimeFolder, {u"http://second.test/"});
        EXPECT_EQ(second.AwaitReports(2), (Texts{u"second", u"taken"}));
        EXPECT_EQ(received, Texts{u"http://second.test/"});
    }
    const Peer first(m_folder, kStartWithoutRuntimeFolder, {});
    ASSERT_EQ(first.AwaitReports(1), Texts{u"first"});
    platform::SingleInstance second(kName);
    EXPECT_FALSE(second.IsFirst());
    EXPECT_EQ(Said(second.HandOver(u"http://later.test/")), u"taken");
    // Reports add up: "first" is still number one, so waiting for two and taking the last yields
    // the argument just handed over.
    EXPECT_EQ(first.AwaitReports(2).back(), u"received http://later.test/");
}

// Where the settings' folder holds no lock (read-only, or, as here, not a folder at all), the starts still find each
// other elsewhere.
TEST_F(HandOverTest, StartsFindEachOtherWhereTheSettingsFolderTakesNoLock)
{
    // A plain file takes the folder's place, so nothing can be created below that path.
    WriteFile(m_folder / ".config" / "quillmere", "no folder");
    // Of this run alone, since the lock may then lie where every run of the user finds it.
    const std::u16string name = u"quillmere-test-" + QString::number(getpid()).toStdU16String();
    {
        platform::SingleInstance instance(name);
        ASSERT_TRUE(instance.IsFirst());
        Texts received;
        instance.Listen([&](const std::u16string& argument) { received.push_back(argument); });
        const Peer second(m_folder, kStartWithoutRuntimeFolder, {u"http://second.test/", name});
        EXPECT_EQ(second.AwaitReports(2), (Texts{u"second", u"taken"}));
        EXPECT_EQ(received, Texts{u"http://second.test/"});
    }
    // The empty argument skips the hand-over, so the first report is followed only by what this
    // peer receives.
    const Peer first(m_folder, kStartWithoutRuntimeFolder, {u"", name});
    ASSERT_EQ(first.AwaitReports(1), Texts{u"first"});
    platform::SingleInstance second(name);
    EXPECT_FALSE(second.IsFirst());
    // The lock of this run's name is of no use to any other.
    const QByteArray digest =
        QCryptographicHash::hash(QString::fromStdU16String(name).toUtf8(), QCryptographicHash::Sha256).left(4).toHex();
    // Four bytes of the digest make eight hex digits, so for user 1000 the path is
    // /tmp/quillmere-1000/running-xxxxxxxx.lock. If there is no such file, remove just returns
    // false.
    std::filesystem::remove(std::filesystem::path("/tmp/quillmere-" + std::to_string(geteuid())) /
                            ("running-" + digest.toStdString() + ".lock"));
}

TEST_F(HandOverTest, AStartWhileTheFirstEndsWaitsForItAndTakesItsPlace)
{
    auto ending = std::make_unique<platform::SingleInstance>(kName);
    ending->Listen([](const std::u16string&) { ADD_FAILURE() << "An ending instance took an argument"; });
    // The instance takes no more arguments but still exists, and so still holds its lock, until
    // the reset below.
    ending->StopTaking();

    const Peer later(m_folder, kSecondStart, {u"http://later.test/"});
    // It waits on the lock while this instance still stores its files.
    EXPECT_TRUE(WaitUntil([] { return ReadFile("/proc/locks").find("->") != std::string::npos; }));
    // Asking for 0 reports shows what has come so far: the peer must not have given up or gone
    // ahead.
    EXPECT_TRUE(later.AwaitReports(0).empty());
    // Destroying the instance frees the lock, and only then can the waiting HandOver return
    // NowFirst.
    ending.reset();
    EXPECT_EQ(later.AwaitReports(1), Texts{u"now first"});
}
