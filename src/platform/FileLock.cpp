/*
 * Opens the lock file, checks that it is a regular one and waits until the exclusive lock is
 * granted; the lock ends when the descriptor is closed.
 */
#include "FileLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

FileLock::FileLock(const QString& path)
    : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600))
{
    if (!m_fd.isOpen()) {
        m_error = errno;
        return;
    }
    struct stat status = {};
    if (::fstat(m_fd.get(), &status) != 0) {
        m_error = errno;
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        m_error = EINVAL;
        return;
    }
    // A signal can interrupt the wait, so EINTR tries again.
    while (::flock(m_fd.get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            m_error = errno;
            return;
        }
    }
}
