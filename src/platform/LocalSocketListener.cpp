#include "LocalSocketListener.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int retryMs = 100;
// Descriptors left free for the rest of the process (its files, threads and sockets) however many connect.
constexpr rlim_t reserveDescriptors = 16;

// Whether a new descriptor would eat into the reserve. New descriptors take the lowest free number, so at most the
// numbers above that one are free.
bool reserveReached(int anyDescriptor)
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
    const int lowestFree = ::fcntl(anyDescriptor, F_DUPFD_CLOEXEC, 0);
    if (lowestFree < 0)
        return true;
    ::close(lowestFree);
    return rlim_t(lowestFree) + reserveDescriptors >= limit.rlim_cur;
}

} // namespace

LocalSocketListener::LocalSocketListener(QObject* parent) : QObject(parent)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryMs);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        m_notifier->setEnabled(true);
        acceptPending();
    });
}

LocalSocketListener::~LocalSocketListener()
{
    if (!m_fd.isOpen())
        return;
    delete m_notifier;
    m_fd.reset();
    // Only the socket this listener made: a later instance may have taken the path since.
    const QByteArray native = QFile::encodeName(m_path);
    struct stat status = {};
    if (::lstat(native.constData(), &status) == 0 && status.st_dev == m_device && status.st_ino == m_inode)
        ::unlink(native.constData());
}

bool LocalSocketListener::listen(const QString& path)
{
    if (m_fd.isOpen())
        return false;
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || native.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, native.constData(), native.size());
    m_fd.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!m_fd.isOpen())
        return false;
    if (::bind(m_fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        m_fd.reset();
        return false;
    }
    if (::listen(m_fd.get(), SOMAXCONN) != 0) {
        m_fd.reset();
        ::unlink(native.constData());
        return false;
    }
    struct stat status = {};
    if (::lstat(native.constData(), &status) == 0) {
        m_device = status.st_dev;
        m_inode = status.st_ino;
    }
    m_path = path;
    m_notifier = new QSocketNotifier(m_fd.get(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalSocketListener::acceptPending);
    return true;
}

void LocalSocketListener::acceptPending()
{
    for (;;) {
        const bool full = reserveReached(m_fd.get());
        const int connection = full ? -1 : ::accept4(m_fd.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (full)
            errno = EMFILE;
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors or memory: the connections wait in the queue until some are freed.
                m_notifier->setEnabled(false);
                m_retry.start();
            }
            return;
        }
        auto* socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(connection, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
            ::close(connection);
            delete socket;
            continue;
        }
        Q_EMIT accepted(socket);
    }
}
