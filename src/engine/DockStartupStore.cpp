#include "DockStartupStore.h"

#include "platform/AtomicFile.h"
#include "platform/MacRoot.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every folder made on the way gets mode 0700; existing ones keep theirs.
Result<void> makeDirectory(const QString& path)
{
    const QString clean = QFileInfo(path).absoluteFilePath();
    qsizetype from = 1;
    for (;;) {
        const qsizetype slash = clean.indexOf(QLatin1Char('/'), from);
        const QString part = slash < 0 ? clean : clean.left(slash);
        if (::mkdir(QFile::encodeName(part).constData(), 0700) != 0 && errno != EEXIST)
            return FileError::fromErrno(errno, part);
        if (slash < 0)
            break;
        from = slash + 1;
    }
    if (!QFileInfo(clean).isDir())
        return FileError::fromErrno(ENOTDIR, clean);
    return {};
}

FileError posixError(int error, const QString& path)
{
    return FileError::fromErrno(error > 0 ? error : EIO, path);
}

// Bytes the reader would refuse are not written: a record stored but never read back would fail silently later.
Result<void> writeRecordBytes(const QString& path, const std::optional<QByteArray>& bytes)
{
    if (!bytes || bytes->size() > DockStartupStore::recordLimit)
        return FileError::writeUnknown();
    return AtomicFile::write(path, *bytes, 0600);
}

} // namespace

DockStartupStore DockStartupStore::standard()
{
    return DockStartupStore(MacRoot::applicationSupportDirectory() + QStringLiteral("/Varnokit"));
}

QString DockStartupStore::recordPath() const
{
    return m_directory + QStringLiteral("/Dock Startup.json");
}

QString DockStartupStore::appliedAppearancePath() const
{
    return m_directory + QStringLiteral("/Last Applied Dock Appearance.json");
}

QString DockStartupStore::lockPath() const
{
    return m_directory + QStringLiteral("/Dock Startup.lock");
}

bool DockStartupStore::configured() const
{
    return QFileInfo::exists(recordPath());
}

Result<std::optional<DockStartupRecord>> DockStartupStore::read() const
{
    const QString path = recordPath();
    if (!QFileInfo::exists(path))
        return std::optional<DockStartupRecord>();
    Result<QByteArray> bytes = AtomicFile::read(path, recordLimit);
    if (!bytes) {
        if (bytes.error().code == FileError::Code::ReadNoSuchFile)
            return std::optional<DockStartupRecord>();
        return bytes.error();
    }
    std::optional<DockStartupRecord> record = DockStartupRecord::decode(*bytes);
    if (!record)
        return FileError::readCorruptFile();
    return record;
}

Result<void> DockStartupStore::write(const std::optional<DockStartupRecord>& record) const
{
    const QString path = recordPath();
    if (!record) {
        if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
            return FileError::fromErrno(errno, path);
        return {};
    }
    return writeRecordBytes(path, record->encoded());
}

Result<void> DockStartupStore::writeAppliedAppearance(const DockStyle& style) const
{
    return writeRecordBytes(appliedAppearancePath(), style.savedAppearance().encoded());
}

Result<int> DockStartupStore::acquireLock() const
{
    if (Result<void> made = makeDirectory(m_directory); !made)
        return made.error();
    const QString path = lockPath();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return posixError(errno, path);
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR)
            continue;
        const int error = errno;
        ::close(fd);
        return posixError(error, path);
    }
    return fd;
}

DockStartupStore::LockHolder::~LockHolder()
{
    ::close(descriptor);
}
