#include "SingleInstance.h"

#include "FileDescriptor.h"
#include "LocalSocketLine.h"
#include "LocalSocketListener.h"
#include "UserSocketFolder.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int connectTimeoutMs = 1000;
// A launch writes its line at once; a connection that has not within this time is dropped.
constexpr int lineTimeoutMs = 1000;
// Connections beyond this many at a time are closed as soon as they come.
constexpr int maximumConnections = 32;
const QByteArray reopenLine = "reopen\n";
const QString socketSuffix = QStringLiteral(".socket");

// Holds an exclusive lock on a file beside the socket while one launch checks for a running instance and starts
// listening, so two launches at the same moment cannot both become the first, nor remove each other's socket.
class ClaimLock
{
public:
    explicit ClaimLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600))
    {
        if (m_fd.isOpen() && ::flock(m_fd.get(), LOCK_EX) != 0)
            m_fd.reset();
    }

    bool held() const { return m_fd.isOpen(); }

private:
    FileDescriptor m_fd;
};

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::folder()
{
    // A socket's path holds at most 107 bytes; the socket's name takes 63 of them after the runtime folder.
    const QString runtime = UserSocketFolder::runtimeFolder();
    if (!runtime.isEmpty() && QFile::encodeName(runtime).size() + 63 < 108)
        return runtime + QStringLiteral("/dock-vantrel-instances");
    return QDir::tempPath() + QStringLiteral("/.dock-vantrel-instances-") +
           QString::number(static_cast<unsigned>(::getuid()));
}

QString SingleInstance::socketPath()
{
    return folder() + QLatin1Char('/') + UserSocketFolder::rootKey(32) + socketSuffix;
}

SingleInstance::Claim SingleInstance::claim()
{
    if (m_server)
        return Claim::first;
    if (!UserSocketFolder::prepare(folder()))
        return Claim::unavailable;
    const QString path = socketPath();
    const ClaimLock lock(path.chopped(socketSuffix.size()) + QStringLiteral(".lock"));
    if (!lock.held())
        return Claim::unavailable;

    const std::optional<QLocalSocket::LocalSocketError> failure =
        LocalSocketLine::send(path, reopenLine, connectTimeoutMs);
    if (!failure)
        return Claim::handedOver;
    if (*failure == QLocalSocket::ConnectionRefusedError)
        QFile::remove(path); // left by an instance that is gone
    else if (*failure != QLocalSocket::ServerNotFoundError)
        return Claim::unavailable;

    auto* server = new LocalSocketListener(this);
    if (!server->listen(path)) {
        delete server;
        return Claim::unavailable;
    }
    connect(server, &LocalSocketListener::accepted, this, &SingleInstance::accept);
    m_server = server;
    return Claim::first;
}

void SingleInstance::accept(QLocalSocket* socket)
{
    socket->setParent(this);
    if (m_connections >= maximumConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++m_connections;
    connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const auto drop = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    QTimer::singleShot(lineTimeoutMs, socket, drop);
    const auto drain = [this, socket, drop]() {
        if (socket->bytesAvailable() < reopenLine.size())
            return;
        const bool reopen = socket->read(reopenLine.size()) == reopenLine;
        drop();
        if (reopen)
            Q_EMIT reopenRequested();
    };
    connect(socket, &QLocalSocket::readyRead, this, drain);
    drain();
}
