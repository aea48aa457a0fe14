#include "platform/single_instance.h"

#include "tests/platform/harness/peer.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>

// What the first instance does with peers that do not keep to the hand-over's form.

namespace {

using HandOverTest = PlatformTest;

constexpr char16_t kName[] = u"quillmere-test";
constexpr int kPatienceMs = 20'000;

QByteArray Message(const QString& argument)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << argument;
    return bytes;
}

QByteArray Announcement(quint32 size)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << size;
    return bytes;
}

bool WaitForDrop(QLocalSocket& socket)
{
    return socket.state() != QLocalSocket::ConnectedState || socket.waitForDisconnected(kPatienceMs);
}

// Arguments: the socket's path and what to send.
const PeerRole kRawSender(u"raw-sender", [](const Texts& arguments) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdU16String(arguments[0]));
    if (!socket.waitForConnected())
        return Peer::Report(u"not connected");

    const std::u16string& what = arguments[1];
    if (what == u"two in one write") {
        socket.write(Message("first") + Message("second"));
        int answers = 0;
        for (const QDeadlineTimer deadline(kPatienceMs);
             answers < 2 && socket.waitForReadyRead(deadline.remainingTime());)
            answers += static_cast<int>(socket.readAll().size());
        return Peer::Report(std::u16string(1, static_cast<char16_t>(u'0' + answers)) + u" answers");
    }
    if (what == u"announces 2 GB, sends a byte at a time") {
        socket.write(Announcement(0x7FFF'FFFE));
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
    // Stops in the middle of a short message.
    socket.write(Announcement(20) + QByteArray(4, 'x'));
    socket.flush();
    return Peer::Report(WaitForDrop(socket) ? u"dropped" : u"kept");
});

const PeerRole kSecondStart(u"hand-over", [](const Texts& arguments) {
    const platform::SingleInstance instance(kName);
    Peer::Report(instance.HandOver(arguments[0]) ? u"taken" : u"not taken");
});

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
        const Peer other(m_folder, kSecondStart, {u"http://a.test/"});
        EXPECT_EQ(other.AwaitReports(1), Texts{u"taken"});
        EXPECT_EQ(holder.AwaitReports(1), Texts{u"dropped"});
    }
    EXPECT_EQ(received, (Texts{u"http://a.test/", u"http://a.test/", u"http://a.test/"}));
}
