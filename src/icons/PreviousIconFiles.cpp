#include "PreviousIconFiles.h"

#include "platform/MacRoot.h"
#include "platform/Sha256.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString varnokitName = QStringLiteral("Varnokit");
const QString folderName = QStringLiteral("Previous App Icons");
constexpr int digestSize = 32;

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The folder name inside parent, opened without following a link; made with mode 0700 when create is set.
Result<int> openFolder(int parent, const QString& name, bool create, const QString& path)
{
    const QByteArray native = QFile::encodeName(name);
    if (create && ::mkdirat(parent, native.constData(), 0700) == 0) {
        // The umask may have taken bits away; the folder is meant to be exactly 0700.
        if (::fchmodat(parent, native.constData(), 0700, 0) != 0)
            return FileError::fromErrno(errno, path);
    } else if (create && errno != EEXIST) {
        return FileError::fromErrno(errno, path);
    }
    const int fd = ::openat(parent, native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return FileError::fromErrno(errno == ELOOP ? ENOTDIR : errno, path);
    return fd;
}

QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

PreviousIconFiles PreviousIconFiles::standard()
{
    return PreviousIconFiles(MacRoot::applicationSupportDirectory());
}

QString PreviousIconFiles::directory() const
{
    return m_applicationSupport + QLatin1Char('/') + varnokitName + QLatin1Char('/') + folderName;
}

QString PreviousIconFiles::fileName(const QString& itemPath, const QByteArray& contentDigest)
{
    if (contentDigest.size() != digestSize)
        return {};
    return Sha256::hex(itemPath.toUtf8()) + QLatin1Char('-') + QString::fromLatin1(contentDigest.toHex()) +
           QStringLiteral(".tiff");
}

Result<int> PreviousIconFiles::openDirectory(bool create) const
{
    if (create && !QDir().mkpath(m_applicationSupport))
        return FileError::fromErrno(errno, m_applicationSupport);
    const int support = ::open(QFile::encodeName(m_applicationSupport).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (support < 0)
        return FileError::fromErrno(errno, m_applicationSupport);
    const Descriptor supportFolder(support);
    const QString varnokitPath = m_applicationSupport + QLatin1Char('/') + varnokitName;
    Result<int> varnokit = openFolder(supportFolder.get(), varnokitName, create, varnokitPath);
    if (!varnokit)
        return varnokit.error();
    const Descriptor varnokitFolder(*varnokit);
    return openFolder(varnokitFolder.get(), folderName, create, directory());
}

Result<QByteArray> PreviousIconFiles::write(const QString& itemPath, const QByteArray& tiff) const
{
    const QByteArray digest = sha256(tiff);
    const QString name = fileName(itemPath, digest);
    const QString path = directory() + QLatin1Char('/') + name;
    Result<int> opened = openDirectory(true);
    if (!opened)
        return opened.error();
    const Descriptor folder(*opened);

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(QLatin1Char('.') + name + QLatin1Char('.') +
                                      QString::number(QRandomGenerator::global()->generate64(), 16));
        fd = ::openat(folder.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return FileError::fromErrno(errno, path);
    }
    if (fd < 0)
        return FileError::fromErrno(EEXIST, path);
    const auto fail = [&](int error) -> FileError {
        if (fd >= 0)
            ::close(fd);
        ::unlinkat(folder.get(), temporary.constData(), 0);
        return FileError::fromErrno(error, path);
    };
    const char* data = tiff.constData();
    qint64 left = tiff.size();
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
    if (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0)
        return fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail(errno);
    if (::renameat(folder.get(), temporary.constData(), folder.get(), QFile::encodeName(name).constData()) != 0)
        return fail(errno);
    return digest;
}

Result<QByteArray> PreviousIconFiles::read(const QString& itemPath, const QByteArray& contentDigest) const
{
    const QString name = fileName(itemPath, contentDigest);
    if (name.isEmpty())
        return FileError::readCorruptFile();
    const QString path = directory() + QLatin1Char('/') + name;
    Result<int> opened = openDirectory(false);
    if (!opened)
        return opened.error();
    const Descriptor folder(*opened);
    // O_NONBLOCK keeps a FIFO in the file's place from blocking the open; only regular files are read.
    const Descriptor file(
        ::openat(folder.get(), QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return FileError::fromErrno(errno, path);
    struct stat status = {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return FileError::readCorruptFile();
    if (status.st_size > maximumFileSize)
        return FileError::readTooLarge();
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() <= maximumFileSize) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FileError::fromErrno(errno, path);
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
    if (bytes.size() > maximumFileSize)
        return FileError::readTooLarge();
    if (sha256(bytes) != contentDigest)
        return FileError::readCorruptFile();
    return bytes;
}

Result<void> PreviousIconFiles::remove(const QString& itemPath, const QByteArray& contentDigest) const
{
    const QString name = fileName(itemPath, contentDigest);
    if (name.isEmpty())
        return {};
    Result<int> opened = openDirectory(false);
    if (!opened) {
        if (opened.error().code == FileError::Code::ReadNoSuchFile)
            return {};
        return opened.error();
    }
    const Descriptor folder(*opened);
    if (::unlinkat(folder.get(), QFile::encodeName(name).constData(), 0) != 0 && errno != ENOENT)
        return FileError::fromErrno(errno, directory() + QLatin1Char('/') + name);
    return {};
}
