#include "platform/single_instance.h"

#include "platform/linux/files.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr auto kConnectPatience = 3s;
constexpr auto kConnectPause = 20ms;
constexpr int kAnswerPatienceMs = 30'000;
constexpr char kHandled = '.';
// No argument of a command line is longer, even once it has been made an absolute path.
constexpr quint32 kMaxArgumentBytes = (128 * 1024 + 4096) * sizeof(char16_t);
// How long a peer may take to send one message whole.
constexpr auto kMessagePatience = 5s;

// A message is a text as QDataStream writes it: its size in bytes, then UTF-16. Nothing is taken from a message that
// has not come whole.
enum class Take { Incomplete, Whole, Refused };

Take TakeMessage(QLocalSocket& socket, QString& argument)
{
    constexpr qint64 kSizeBytes = sizeof(quint32);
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

// The start of the lock's and the socket's path, in a folder that only this user can enter. A socket's path must be
// short, whatever the name.
QString PathStem(std::u16string_view name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QByteArray digest = QCryptographicHash::hash(QStringView(name).toUtf8(), QCryptographicHash::Sha256);
    return folder.isEmpty() ? QString() : folder + "/quillmere-" + digest.left(4).toHex();
}

bool IsSameUser(const QLocalSocket& socket)
{
    ucred peer = {};
    socklen_t size = sizeof peer;
    const int descriptor = static_cast<int>(socket.socketDescriptor());
    return getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// The first instance takes its lock a moment before it opens its socket.
bool ConnectPatiently(QLocalSocket& socket, const QString& path)
{
    for (const QDeadlineTimer deadline(kConnectPatience); !deadline.hasExpired();) {
        socket.connectToServer(path);
        if (socket.waitForConnected())
            return IsSameUser(socket);
        std::this_thread::sleep_for(kConnectPause);
    }
    return false;
}

}  // namespace

struct SingleInstance::State {
    explicit State(const QString& stem)
        : socketPath(stem + ".socket"),
          lock(stem.isEmpty() ? -1 : open(QFile::encodeName(stem + ".lock"), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
    }

    void Accept()
    {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            if (!IsSameUser(*socket)) {
                delete socket;
                continue;
            }
            // A peer that says nothing, or stops in the middle of a message, would hold its connection for ever.
            auto* patience = new QTimer(socket);
            patience->setSingleShot(true);
            patience->callOnTimeout(socket, &QLocalSocket::abort);
            patience->start(kMessagePatience);
            QObject::connect(socket, &QLocalSocket::readyRead, &server, [=, this] { Read(*socket, *patience); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            Read(*socket, *patience);
        }
    }

    // Each byte costs the same, however large the message it belongs to.
    void Read(QLocalSocket& socket, QTimer& patience)
    {
        bool tookAny = false;
        QString argument;
        for (Take take; (take = TakeMessage(socket, argument)) != Take::Incomplete;) {
            if (take == Take::Refused)
                return socket.abort();
            waiting.append({argument, &socket});
            tookAny = true;
        }
        if (tookAny)
            PostDelivery();
        // Once a whole message is in, the peer waits for the answer; until then it has a few seconds for each.
        if (tookAny && socket.bytesAvailable() == 0)
            patience.stop();
        else if (tookAny || !patience.isActive())
            patience.start(kMessagePatience);
    }

    // Not from within the socket's signal: the receiver may open a dialog, and the sender may go meanwhile.
    void PostDelivery()
    {
        QMetaObject::invokeMethod(
            &server, [this] { Deliver(); }, Qt::QueuedConnection);
    }

    void Deliver()
    {
        while (receiver && !waiting.isEmpty()) {
            const Request request = waiting.takeFirst();
            receiver(request.argument.toStdU16String());
            if (request.sender && request.sender->putChar(kHandled))
                request.sender->flush();
        }
    }

    struct Request {
        QString argument;
        QPointer<QLocalSocket> sender;
    };

    QString socketPath;
    Descriptor lock;
    bool first = true;
    Receiver receiver;
    QList<Request> waiting;
    QLocalServer server;  // after the lock, so that its socket is gone before a successor makes its own
};

SingleInstance::SingleInstance(std::u16string_view name) : m_state(std::make_unique<State>(PathStem(name)))
{
    if (flock(m_state->lock.Number(), LOCK_EX | LOCK_NB) != 0) {
        // Where no lock can be had at all, starting is better than refusing to.
        m_state->first = errno != EWOULDBLOCK;
        return;
    }
    QObject::connect(&m_state->server, &QLocalServer::newConnection, [this] { m_state->Accept(); });
    QLocalServer::removeServer(m_state->socketPath);
    m_state->server.listen(m_state->socketPath);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::IsFirst() const
{
    return m_state->first;
}

bool SingleInstance::HandOver(std::u16string_view argument) const
{
    QLocalSocket socket;
    if (m_state->first || !ConnectPatiently(socket, m_state->socketPath))
        return false;
    QDataStream stream(&socket);
    stream << QStringView(argument).toString();
    // A receiver that is only slow, with a question on the screen for instance, still has the argument.
    return socket.waitForReadyRead(kAnswerPatienceMs) || socket.error() == QLocalSocket::SocketTimeoutError;
}

void SingleInstance::Listen(Receiver receiver)
{
    m_state->receiver = std::move(receiver);
    m_state->PostDelivery();
}

}  // namespace platform
