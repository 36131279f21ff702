#include "SingleInstance.h"

#include "MacRoot.h"
#include "Sha256.h"
#include "UserSocketFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int connectTimeoutMs = 1000;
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
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~ClaimLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close(); // removes the socket file
}

QString SingleInstance::folder()
{
    return QDir::tempPath() + QStringLiteral("/.dock-vantrel-instances-") +
           QString::number(static_cast<unsigned>(::getuid()));
}

QString SingleInstance::socketPath()
{
    const QString root = MacRoot::root();
    const QString canonical = QFileInfo(root).canonicalFilePath();
    const QString key = canonical.isEmpty() ? root : canonical;
    return folder() + QLatin1Char('/') + Sha256::hex(QFile::encodeName(key)).left(32) + socketSuffix;
}

SingleInstance::Claim SingleInstance::claim()
{
    if (m_server)
        return Claim::first;
    if (!UserSocketFolder::prepare(folder()))
        return Claim::unavailable;
    const QString path = socketPath();
    const ClaimLock lock(QString(path).replace(socketSuffix, QStringLiteral(".lock")));
    if (!lock.held())
        return Claim::unavailable;

    QLocalSocket running;
    running.connectToServer(path);
    if (running.waitForConnected(connectTimeoutMs)) {
        running.write(reopenLine);
        running.waitForBytesWritten(connectTimeoutMs);
        running.disconnectFromServer();
        if (running.state() != QLocalSocket::UnconnectedState)
            running.waitForDisconnected(connectTimeoutMs);
        return Claim::handedOver;
    }
    if (running.error() == QLocalSocket::ConnectionRefusedError)
        QLocalServer::removeServer(path); // left by an instance that is gone
    else if (running.error() != QLocalSocket::ServerNotFoundError)
        return Claim::unavailable;

    auto* server = new QLocalServer(this);
    if (!server->listen(path)) {
        delete server;
        return Claim::unavailable;
    }
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    m_server = server;
    return Claim::first;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto drain = [this, socket]() {
            if (socket->bytesAvailable() < reopenLine.size())
                return;
            const bool reopen = socket->read(reopenLine.size()) == reopenLine;
            socket->abort();
            if (reopen)
                Q_EMIT reopenRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, drain);
        drain();
    }
}
