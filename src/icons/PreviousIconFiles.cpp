/*
 * Stores an item's previous icon as a file whose name joins a hash of the item's path with a hash
 * of the content. Files are reached through descriptors: the support directory is opened by its
 * path, the two folders below it each relative to its parent and without following links, and the
 * file relative to the last folder. write() fills a temporary name and commits it, read() checks
 * the bytes against the digest, and removeUnnamed() clears what stopped writes left behind.
 */
#include "PreviousIconFiles.h"

#include "platform/AtomicFile.h"
#include "platform/FileDescriptor.h"
#include "platform/MacRoot.h"
#include "platform/Sha256.h"
#include "platform/StaleTemporaryFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString varnokitName = QStringLiteral("Varnokit");
const QString folderName = QStringLiteral("Previous App Icons");
// In raw bytes; written in hexadecimal the digest takes 64 characters.
constexpr int digestSize = 32;

// The folder name inside parent, opened without following a link; made with mode 0700 when create is set.
Result<int> openFolder(int parent, const QString& name, bool create, const QString& path)
{
    // The caller owns the descriptor that is returned. With create set, a folder that is already
    // there is no error and keeps the mode it has.
    const QByteArray native = QFile::encodeName(name);
    if (create && ::mkdirat(parent, native.constData(), 0700) == 0) {
        // The umask may have taken bits away; the folder is meant to be exactly 0700.
        if (::fchmodat(parent, native.constData(), 0700, 0) != 0)
            return FileError::fromErrno(errno, path);
    } else if (create && errno != EEXIST) {
        return FileError::fromErrno(errno, path);
    }
    const int fd = ::openat(parent, native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A link refused by O_NOFOLLOW can show as ELOOP; it is reported like any other thing that is
    // not a folder.
    if (fd < 0)
        return FileError::fromErrno(errno == ELOOP ? ENOTDIR : errno, path);
    return fd;
}

QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Lower case alone, as toHex() and QString::number() write it; an empty text does not count.
bool isHexadecimal(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// "<64 hexadecimal digits>-<64 hexadecimal digits>.tiff".
bool isFileName(std::string_view name)
{
    constexpr std::string_view extension = ".tiff";
    // The length, 134, is tested first, which keeps the fixed positions in range: the dash at 64,
    // the second digest from 65 to 128, the extension from 129.
    return name.size() == 64 + 1 + 64 + extension.size() && name[64] == '-' && isHexadecimal(name.substr(0, 64)) &&
           isHexadecimal(name.substr(65, 64)) && name.substr(129) == extension;
}

// What write() opens before its rename: "." and a file name, "." and up to 16 hexadecimal digits.
bool isNewFileName(std::string_view name)
{
    constexpr size_t fileName = 64 + 1 + 64 + 5;
    // The shortest name has 1 + 134 + 2 = 137 characters: a dot, the file name, a dot and one
    // digit. The digits start at 136 and vary in number, because a 64-bit value is written without
    // leading zeros.
    if (name.size() < 1 + fileName + 2 || name.front() != '.' || !isFileName(name.substr(1, fileName)) ||
        name[1 + fileName] != '.')
        return false;
    const std::string_view unique = name.substr(2 + fileName);
    return unique.size() <= 16 && isHexadecimal(unique);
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

// The path's hash gives two items with the same icon a file each, so removing one leaves the
// other. The content's hash lets a new icon lie beside the old one until the record has changed.
// An empty result marks a digest of the wrong length.
QString PreviousIconFiles::fileName(const QString& itemPath, const QByteArray& contentDigest)
{
    if (contentDigest.size() != digestSize)
        return {};
    return Sha256::hex(itemPath.toUtf8()) + QLatin1Char('-') + QString::fromLatin1(contentDigest.toHex()) +
           QStringLiteral(".tiff");
}

QString PreviousIconFiles::lockPath() const
{
    // Lies beside the folder and not in it, so the parent has to exist before the lock can be
    // taken.
    return directory() + QStringLiteral(".lock");
}

bool PreviousIconFiles::makeDirectory() const
{
    // Opening with create does the work; the descriptor is closed at once.
    Result<int> opened = openDirectory(true);
    if (!opened)
        return false;
    ::close(*opened);
    return true;
}

bool PreviousIconFiles::hasApplicationFolder() const
{
    // lstat() does not follow links, so a link in the folder's place counts as no folder, in line
    // with openFolder().
    struct stat status = {};
    const QByteArray path = QFile::encodeName(m_applicationSupport + QLatin1Char('/') + varnokitName);
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

void PreviousIconFiles::removeUnnamed(const QSet<QString>& named) const
{
    // Opened without creating it: where there is no folder there is nothing to clear.
    Result<int> opened = openDirectory(false);
    if (!opened)
        return;
    const FileDescriptor folder(*opened);
    // With the lock held no write is under way, so a new file of any age was left by a call that was stopped.
    StaleTemporaryFiles::remove(
        folder.get(),
        [&named](std::string_view name) {
            // True marks a file for removal: a temporary one, or a finished one that is not in
            // named. Names of any other form are left alone.
            if (isNewFileName(name))
                return true;
            return isFileName(name) && !named.contains(QString::fromLatin1(name.data(), qsizetype(name.size())));
        },
        StaleTemporaryFiles::anyAge);
}

// The caller takes over the returned descriptor; those of the two parent folders are held by local
// FileDescriptor objects.
Result<int> PreviousIconFiles::openDirectory(bool create) const
{
    if (create && !QDir().mkpath(m_applicationSupport))
        return FileError::fromErrno(errno, m_applicationSupport);
    const int support = ::open(QFile::encodeName(m_applicationSupport).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (support < 0)
        return FileError::fromErrno(errno, m_applicationSupport);
    const FileDescriptor supportFolder(support);
    const QString varnokitPath = m_applicationSupport + QLatin1Char('/') + varnokitName;
    Result<int> varnokit = openFolder(supportFolder.get(), varnokitName, create, varnokitPath);
    if (!varnokit)
        return varnokit.error();
    const FileDescriptor varnokitFolder(*varnokit);
    return openFolder(varnokitFolder.get(), folderName, create, directory());
}

// The digest returned is what the caller has to record: together with the item's path it gives the
// file's name. The same content for the same item leads to the same name again.
Result<QByteArray> PreviousIconFiles::write(const QString& itemPath, const QByteArray& tiff) const
{
    const QByteArray digest = sha256(tiff);
    const QString name = fileName(itemPath, digest);
    const QString path = directory() + QLatin1Char('/') + name;
    Result<int> opened = openDirectory(true);
    if (!opened)
        return opened.error();
    const FileDescriptor folder(*opened);

    QByteArray temporary;
    int fd = -1;
    // O_EXCL answers EEXIST when the name is taken, and another random one is tried, up to 16
    // times; any other error ends the call at once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The form has to match isNewFileName(), or removeUnnamed() would not know a file left by
        // a stopped write.
        temporary = QFile::encodeName(QLatin1Char('.') + name + QLatin1Char('.') +
                                      QString::number(QRandomGenerator::global()->generate64(), 16));
        fd = ::openat(folder.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return FileError::fromErrno(errno, path);
    }
    if (fd < 0)
        return FileError::fromErrno(EEXIST, path);
    const Result<void> committed =
        AtomicFile::commit(folder.get(), fd, temporary, QFile::encodeName(name), tiff, 0600, path);
    if (!committed)
        return committed.error();
    return digest;
}

Result<QByteArray> PreviousIconFiles::read(const QString& itemPath, const QByteArray& contentDigest) const
{
    const QString name = fileName(itemPath, contentDigest);
    // A digest of the wrong length cannot name a file and is reported as corrupt data.
    if (name.isEmpty())
        return FileError::readCorruptFile();
    const QString path = directory() + QLatin1Char('/') + name;
    Result<int> opened = openDirectory(false);
    if (!opened)
        return opened.error();
    const FileDescriptor folder(*opened);
    // O_NONBLOCK keeps a FIFO in the file's place from blocking the open; only regular files are read.
    const FileDescriptor file(
        ::openat(folder.get(), QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen())
        return FileError::fromErrno(errno, path);
    Result<QByteArray> bytes = AtomicFile::readOpen(file.get(), maximumFileSize, path);
    if (!bytes)
        return bytes.error();
    // The digest that names the file also proves its content: a file cut short or changed is
    // refused, not returned as an icon.
    if (sha256(*bytes) != contentDigest)
        return FileError::readCorruptFile();
    return bytes;
}

// Success means that the file is not there afterwards: a digest that names no file, a missing
// folder and a missing file all count as done, so a repeated call does no harm.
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
    const FileDescriptor folder(*opened);
    if (::unlinkat(folder.get(), QFile::encodeName(name).constData(), 0) != 0 && errno != ENOENT)
        return FileError::fromErrno(errno, directory() + QLatin1Char('/') + name);
    return {};
}
