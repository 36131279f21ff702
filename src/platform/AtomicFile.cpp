/*
 * Replaces files whole and reads them with a size limit. write() clears old leftovers, makes a
 * uniquely named file beside the target and passes it to commit(), which fills, flushes and
 * renames it. read() opens a path and leaves the checks to readOpen(). keepUnreadable() moves a
 * damaged file aside under a free name. No state is shared between calls; concurrent writers keep
 * apart through their unique temporary names.
 */
#include "AtomicFile.h"

#include "StaleTemporaryFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Renames from to to, never replacing a file at to (EEXIST then).
int renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two errors mean the kernel or file system lacks the flag; others, EEXIST among them,
    // are real answers.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing name just as well.
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    // The file has both names at this point. If the old one can't be removed, the new one is taken
    // back, so a failure leaves the file where it was.
    if (::unlink(source.constData()) != 0) {
        // Saved first, because the next unlink may overwrite errno.
        const int error = errno;
        ::unlink(target.constData());
        return error;
    }
    return 0;
}

// mkstemp's six letters and digits.
constexpr qsizetype uniqueLetters = 6;

bool isTemporaryOf(const QByteArray& name, const QByteArray& prefix)
{
    if (name.size() != prefix.size() + uniqueLetters || !name.startsWith(prefix))
        return false;
    // Letters and digits only, so a file such as ".a.plist.backup" with other signs in its last
    // six places isn't taken for a temporary one.
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const char c = name.at(i);
        if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

} // namespace

void AtomicFile::removeStaleTemporaryFiles(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    removeStaleTemporaryFiles(info.absolutePath(), [&name](QStringView target) { return target == name; });
}

void AtomicFile::removeStaleTemporaryFiles(const QString& folder, const std::function<bool(QStringView name)>& isTarget)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    StaleTemporaryFiles::remove(
        descriptor,
        [&isTarget](std::string_view entry) {
            const QByteArray name(entry.data(), qsizetype(entry.size()));
            // Shortest form: two dots and six letters, 8 bytes. In ".a.plist.Ab12Cd" (15 bytes)
            // the dot before the letters is at index 8.
            if (name.size() < 2 + uniqueLetters || !name.startsWith('.') ||
                name.at(name.size() - uniqueLetters - 1) != '.')
                return false;
            // Drops the leading dot and the seven bytes at the end: 15 - 8 = 7 bytes, "a.plist".
            const QByteArray target = name.mid(1, name.size() - uniqueLetters - 2);
            return isTemporaryOf(name, '.' + target + '.') && isTarget(QFile::decodeName(target));
        },
        staleTemporaryAge);
    ::close(descriptor);
}

Result<void> AtomicFile::commit(int folder, int fd, const QByteArray& temporary, const QByteArray& target,
                                const QByteArray& bytes, unsigned mode, const QString& path)
{
    // The single way out on failure. The error arrives as an argument, so it is read before close
    // and unlinkat can change errno.
    const auto fail = [&](int error) -> Result<void> {
        if (fd >= 0)
            ::close(fd);
        ::unlinkat(folder, temporary.constData(), 0);
        return FileError::fromErrno(error, path);
    };
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    // One write may take only part of the bytes, so data and left move on by what was accepted.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += written;
        left -= written;
    }
    // mkstemp creates the file for its owner alone, and fchmod sets the wanted mode regardless of
    // the umask. The flush must come before the rename, or a crash could leave the target's name
    // on incomplete contents.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0 || ::fsync(fd) != 0)
        return fail(errno);
    const int closed = ::close(fd);
    // The descriptor is gone even if close reported an error. Without this, fail() would close the
    // number again, perhaps after another thread had received it for a file of its own.
    fd = -1;
    if (closed != 0)
        return fail(errno);
    if (::renameat(folder, temporary.constData(), folder, target.constData()) != 0)
        return fail(errno);
    return {};
}

Result<void> AtomicFile::write(const QString& path, const QByteArray& bytes, unsigned mode)
{
    const QFileInfo info(path);
    removeStaleTemporaryFiles(path);
    // Same folder as the target, because a rename can't cross file systems. mkstemp replaces the
    // six X's in place, so pattern holds the real name afterwards.
    QByteArray pattern =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return FileError::fromErrno(errno, path);
    return commit(AT_FDCWD, fd, pattern, QFile::encodeName(path), bytes, mode, path);
}

Result<QByteArray> AtomicFile::read(const QString& path, qint64 limit)
{
    // O_NONBLOCK keeps a FIFO in the file's place from blocking the open; only regular files are read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return FileError::fromErrno(errno, path);
    Result<QByteArray> bytes = readOpen(fd, limit, path);
    ::close(fd);
    return bytes;
}

Result<QByteArray> AtomicFile::readOpen(int fd, qint64 limit, const QString& path)
{
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return FileError::readCorruptFile();
    // An early way out that saves reading; the size can still change, so the loop below counts for
    // itself.
    if (status.st_size > limit)
        return FileError::readTooLarge();
    QByteArray bytes;
    char buffer[65536];
    // Goes on at exactly limit bytes, to tell the end of the file from excess. With a limit of
    // 256, a file that has grown to 300 bytes ends the loop above 256 and fails.
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FileError::fromErrno(errno, path);
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
    if (bytes.size() > limit)
        return FileError::readTooLarge();
    return bytes;
}

Result<QString> AtomicFile::keepUnreadable(const QString& path, const QString& stem, const QString& extension)
{
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    // Tries names until one is free: no suffix first, then " 2", " 3". The rename itself detects a
    // taken name, so no other program can slip a file in between a check and the move.
    for (int copy = 1;; ++copy) {
        const QString suffix = copy > 1 ? QStringLiteral(" %1").arg(copy) : QString();
        const QString name = QStringLiteral("%1 (unreadable %2%3).%4").arg(stem, stamp, suffix, extension);
        const int error = renameWithoutReplacing(path, folder + name);
        if (error == 0)
            return name;
        if (error != EEXIST)
            return FileError::fromErrno(error, path);
    }
}
