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
            QObject::connect(socket, &QLocalSocket::readyRead, &server, [this, socket] { Read(*socket); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void Read(QLocalSocket& socket)
    {
        QDataStream stream(&socket);
        QString argument;
        stream.startTransaction();
        stream >> argument;
        if (!stream.commitTransaction())
            return;
        waiting.append({argument, &socket});
        PostDelivery();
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
