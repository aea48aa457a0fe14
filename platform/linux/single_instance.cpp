#include "platform/single_instance.h"

#include "platform/linux/files.h"
#include "platform/private_files.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr auto kConnectPatience = 3s;
constexpr auto kConnectPause = 20ms;
constexpr int kAnswerPatienceMs = 30'000;
constexpr char kHandled = '.';
// The answer of an instance that is ending, and what its lock file then holds in place of its socket's path.
constexpr char kEnding = '!';
// No argument of a command line is longer, even once it has been made an absolute path.
constexpr quint32 kMaxArgumentBytes = (128 * 1024 + 4096) * sizeof(char16_t);
constexpr qint64 kSizeBytes = sizeof(quint32);
// How long a peer may go without sending or taking a byte, unless it waits for an answer of ours.
constexpr auto kPeerPatience = 5s;
// A later start sends one message, and only a few starts come at the same moment.
constexpr int kMessagesPerPeer = 4;
constexpr int kMaxPeers = 8;
constexpr qint64 kMaxLocationBytes = 4096;

// A message is a text as QDataStream writes it: its size in bytes, then UTF-16. Nothing is taken from a message that
// has not come whole.
enum class Take { Incomplete, Whole, Refused };

Take TakeMessage(QLocalSocket& socket, QString& argument)
{
    constexpr quint32 kNullText = 0xFFFF'FFFF;
    uchar sizeBytes[kSizeBytes];
    if (socket.peek(reinterpret_cast<char*>(sizeBytes), kSizeBytes) < kSizeBytes)
        return Take::Incomplete;
    const quint32 size = qFromBigEndian<quint32>(sizeBytes);
    if (size != kNullText && (size > kMaxArgumentBytes || size % sizeof(char16_t) != 0))
        return Take::Refused;
    const qint64 whole = kSizeBytes + (size == kNullText ? 0 : size);
    if (socket.bytesAvailable() < whole)
        return Take::Incomplete;
    QDataStream stream(socket.read(whole));
    stream >> argument;
    return Take::Whole;
}

QByteArray Digest(std::u16string_view name)
{
    return QCryptographicHash::hash(QStringView(name).toUtf8(), QCryptographicHash::Sha256).left(4).toHex();
}

// A folder that only this user can enter.
bool IsPrivateFolder(const QString& path)
{
    struct stat folder = {};
    return !path.isEmpty() && lstat(QFile::encodeName(path).constData(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
           folder.st_uid == geteuid() && (folder.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

int OpenLock(const QString& folder, const QByteArray& digest)
{
    if (!MakePrivateFolder(folder.toStdU16String()) || !IsOwnFolder(folder.toStdU16String()))
        return -1;
    const QByteArray path = QFile::encodeName(folder + "/running-" + digest + ".lock");
    return open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// Every start of the user that shares the settings finds the lock beside them, however its session was begun: the
// folder for runtime files may be missing, or be another one. Where that folder takes no lock, it lies in a folder of
// the user's own whose place no environment changes; only where someone else has taken that one does the lock lie
// with the runtime files.
int OpenLock(const QByteArray& digest)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (const int lock = config.isEmpty() ? -1 : OpenLock(config + "/quillmere", digest); lock >= 0)
        return lock;
    const QString own = "/tmp/quillmere-" + QString::number(geteuid());
    if (MakePrivateFolder(own.toStdU16String()) && IsPrivateFolder(own)) {
        if (const int lock = OpenLock(own, digest); lock >= 0)
            return lock;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return IsPrivateFolder(runtime) ? OpenLock(runtime, digest) : -1;
}

bool IsSameUser(const QLocalSocket& socket)
{
    ucred peer = {};
    socklen_t size = sizeof peer;
    const int descriptor = static_cast<int>(socket.socketDescriptor());
    return getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

bool TakeLock(int lock, int how)
{
    int result;
    while ((result = flock(lock, how)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

// What the lock file says of the instance that holds it: the path of its socket, or that it is ending.
QByteArray ReadLocation(int lock)
{
    QByteArray location(kMaxLocationBytes, Qt::Uninitialized);
    const ssize_t size = pread(lock, location.data(), location.size(), 0);
    location.truncate(size > 0 ? size : 0);
    return location;
}

void WriteLocation(int lock, const QByteArray& location)
{
    if (ftruncate(lock, 0) != 0 || pwrite(lock, location.constData(), location.size(), 0) != location.size())
        qWarning("The lock file does not say where this instance listens");
}

// A connection of a later start: what it has sent, and how long it may take to go on.
class Peer : public QObject {
public:
    explicit Peer(QLocalSocket& socket) : QObject(&socket), m_socket(socket)
    {
        m_patience.setSingleShot(true);
        m_patience.callOnTimeout(&socket, &QLocalSocket::abort);
        // So that it holds no more than one whole message, the longest, besides the size of the next.
        socket.setReadBufferSize(kSizeBytes + kMaxArgumentBytes + kSizeBytes);
        QObject::connect(&socket, &QLocalSocket::bytesWritten, this, [this] { Wait(); });
        m_patience.start(kPeerPatience);
    }

    QLocalSocket& Socket() { return m_socket; }

    // False when it has sent more than a later start would.
    bool Took()
    {
        ++m_unanswered;
        return ++m_messages <= kMessagesPerPeer;
    }
    void Answer(char answer)
    {
        --m_unanswered;
        if (m_socket.putChar(answer))
            m_socket.flush();
        Wait();
    }
    // Whatever the peer has done, it has a few seconds from now for the next step, unless it waits for us.
    void Wait()
    {
        const bool waitsForUs = m_unanswered > 0 && m_socket.bytesAvailable() == 0 && m_socket.bytesToWrite() == 0;
        if (waitsForUs)
            m_patience.stop();
        else
            m_patience.start(kPeerPatience);
    }

private:
    QLocalSocket& m_socket;
    QTimer m_patience;
    int m_messages = 0;
    int m_unanswered = 0;
};

}  // namespace

struct SingleInstance::State {
    explicit State(std::u16string_view name) : digest(Digest(name)), lock(OpenLock(digest)) {}

    ~State()
    {
        server.close();
        if (!socketFolder.isEmpty())
            rmdir(QFile::encodeName(socketFolder).constData());
        // So that no start that comes later waits for this instance to go.
        if (first && lock.IsOpen())
            WriteLocation(lock.Number(), {});
    }

    // With the lock held. What the lock file says may still be what a predecessor left.
    void BecomeFirst()
    {
        first = true;
        if (!lock.IsOpen())
            return;
        WriteLocation(lock.Number(), {});
        QObject::connect(&server, &QLocalServer::newConnection, [this] { Accept(); });
        QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!IsPrivateFolder(folder)) {
            // A folder of its own, made for this user alone at once, whose path the lock file gives to later starts.
            QByteArray made = QFile::encodeName(QDir::tempPath() + "/quillmere-XXXXXX");
            if (made.size() + 32 > qsizetype(sizeof(sockaddr_un::sun_path)))
                made = "/tmp/quillmere-XXXXXX";
            if (!mkdtemp(made.data()))
                return;
            folder = socketFolder = QFile::decodeName(made);
        }
        const QString path = folder + "/quillmere-" + digest + ".socket";
        QLocalServer::removeServer(path);
        if (server.listen(path))
            WriteLocation(lock.Number(), QFile::encodeName(path));
    }

    void Accept()
    {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            const auto peers = server.findChildren<QLocalSocket*>(QString(), Qt::FindDirectChildrenOnly).size();
            if (ending || !IsSameUser(*socket) || peers > kMaxPeers) {
                delete socket;
                continue;
            }
            // A peer that says nothing, stops in the middle of a message or takes no answer would hold its connection
            // for ever.
            auto* peer = new Peer(*socket);
            QObject::connect(socket, &QLocalSocket::readyRead, &server, [=, this] { Read(*peer); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            Read(*peer);
        }
    }

    // Each byte costs the same, however large the message it belongs to.
    void Read(Peer& peer)
    {
        QLocalSocket& socket = peer.Socket();
        bool tookAny = false;
        QString argument;
        for (Take take; (take = TakeMessage(socket, argument)) != Take::Incomplete;) {
            if (take == Take::Refused || !peer.Took())
                return socket.abort();
            if (ending) {
                peer.Answer(kEnding);
                continue;
            }
            waiting.append({argument, &peer});
            tookAny = true;
        }
        if (tookAny)
            PostDelivery();
        peer.Wait();
    }

    // Not from within the socket's signal: the receiver may open a dialog, and the sender may go meanwhile.
    void PostDelivery()
    {
        QMetaObject::invokeMethod(
            &server, [this] { Deliver(); }, Qt::QueuedConnection);
    }

    void Deliver()
    {
        while (receiver && !ending && !waiting.isEmpty()) {
            const Request request = waiting.takeFirst();
            receiver(request.argument.toStdU16String());
            if (request.sender)
                request.sender->Answer(kHandled);
        }
    }

    // Later starts learn it from the lock file before the socket goes, so that none takes the closing for a refusal.
    void StopTaking()
    {
        ending = true;
        if (!first || !lock.IsOpen())
            return;
        WriteLocation(lock.Number(), QByteArray(1, kEnding));
        for (const Request& request : std::exchange(waiting, {})) {
            if (request.sender)
                request.sender->Answer(kEnding);
        }
        server.close();
    }

    // A later start's.
    HandOverResult HandOver(std::u16string_view argument)
    {
        for (const QDeadlineTimer deadline(kConnectPatience);;) {
            const QByteArray location = ReadLocation(lock.Number());
            if (location == QByteArray(1, kEnding))
                return TakePlace();
            // The first instance takes its lock a moment before it opens its socket.
            QLocalSocket socket;
            if (location.startsWith('/')) {
                socket.connectToServer(QFile::decodeName(location));
                if (socket.waitForConnected() && IsSameUser(socket))
                    return Send(socket, argument);
            }
            if (TakeLock(lock.Number(), LOCK_EX | LOCK_NB)) {
                BecomeFirst();
                return HandOverResult::NowFirst;
            }
            if (deadline.hasExpired())
                return HandOverResult::Nobody;
            std::this_thread::sleep_for(kConnectPause);
        }
    }

    HandOverResult Send(QLocalSocket& socket, std::u16string_view argument)
    {
        QDataStream stream(&socket);
        stream << QStringView(argument).toString();
        char answer = 0;
        if (socket.waitForReadyRead(kAnswerPatienceMs) && socket.getChar(&answer) && answer == kHandled)
            return HandOverResult::Taken;
        if (answer == kEnding || ReadLocation(lock.Number()) == QByteArray(1, kEnding))
            return TakePlace();
        // A receiver that is only slow, with a question on the screen for instance, still has the argument.
        return answer == 0 && socket.error() == QLocalSocket::SocketTimeoutError ? HandOverResult::Taken
                                                                                 : HandOverResult::Nobody;
    }

    // The instance that is ending may still be storing the user's files; this one starts once it has gone.
    HandOverResult TakePlace()
    {
        if (!TakeLock(lock.Number(), LOCK_EX))
            return HandOverResult::Nobody;
        BecomeFirst();
        return HandOverResult::NowFirst;
    }

    struct Request {
        QString argument;
        QPointer<Peer> sender;
    };

    QByteArray digest;
    Descriptor lock;
    QString socketFolder;  // made for the socket, where no folder for runtime files was at hand
    bool first = false;
    bool ending = false;
    Receiver receiver;
    QList<Request> waiting;
    QLocalServer server;  // after the lock, so that its socket is gone before a successor makes its own
};

SingleInstance::SingleInstance(std::u16string_view name) : m_state(std::make_unique<State>(name))
{
    // Where no lock can be had at all, starting is better than refusing to.
    if (!m_state->lock.IsOpen() || TakeLock(m_state->lock.Number(), LOCK_EX | LOCK_NB) || errno != EWOULDBLOCK)
        m_state->BecomeFirst();
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::IsFirst() const
{
    return m_state->first;
}

HandOverResult SingleInstance::HandOver(std::u16string_view argument)
{
    return m_state->first ? HandOverResult::Nobody : m_state->HandOver(argument);
}

void SingleInstance::Listen(Receiver receiver)
{
    m_state->receiver = std::move(receiver);
    m_state->PostDelivery();
}

void SingleInstance::StopTaking()
{
    m_state->StopTaking();
}

}  // namespace platform
