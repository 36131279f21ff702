#include "DockArtwork.h"

#include "Json.h"
#include "platform/AtomicFile.h"
#include "platform/MacRoot.h"
#include "platform/Sha256.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileError refused(const QString& path, const QString& reason)
{
    return FileError::described(FileError::Code::NoPermission,
                                QStringLiteral("The artwork folder “%1” can’t be used because %2.").arg(path, reason));
}

// Creates each missing folder of path with mode 0700; existing ones are left alone.
Result<void> makeFolders(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString& part : parts) {
        current += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(current);
        int error = 0;
        if (::mkdir(native.constData(), 0700) == 0) {
            // The umask may have taken bits away; the folder is meant to be exactly 0700.
            if (::chmod(native.constData(), 0700) != 0)
                error = errno;
        } else if (errno != EEXIST) {
            error = errno;
        }
        if (error != 0) {
            FileError failure = FileError::fromErrno(error, current);
            const QString reason = QString::fromLocal8Bit(std::strerror(error));
            failure.description =
                current == path
                    ? QStringLiteral("The artwork folder “%1” can’t be created: %2.").arg(path, reason)
                    : QStringLiteral("The artwork folder “%1” can’t be created because “%2” can’t be made: %3.")
                          .arg(path, current, reason);
            return failure;
        }
    }
    return {};
}

} // namespace

Result<QString> DockArtwork::artworkDirectory()
{
    const QString path = MacRoot::temporaryDirectory() + QStringLiteral("/VarnokitArtwork");
    if (Result<void> made = makeFolders(path); !made)
        return made.error();
    // The folder sits in a shared temporary folder, so whatever is found there must be ours alone.
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        const int error = errno;
        FileError failure = FileError::fromErrno(error, path);
        failure.description =
            refused(path, QStringLiteral("it can’t be examined (%1)").arg(QString::fromLocal8Bit(std::strerror(error))))
                .description;
        return failure;
    }
    if (S_ISLNK(status.st_mode))
        return refused(path, QStringLiteral("it is a symbolic link, not a folder"));
    if (!S_ISDIR(status.st_mode))
        return refused(path, QStringLiteral("it is not a folder"));
    if (status.st_uid != ::getuid())
        return refused(path, QStringLiteral("it belongs to another user (user ID %1)").arg(status.st_uid));
    if ((status.st_mode & 077) != 0)
        return refused(path, QStringLiteral("other users have access to it (permissions %1, not 0700)")
                                 .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return path;
}

Result<QString> DockArtwork::fileURL() const
{
    Result<QString> folder = artworkDirectory();
    if (!folder)
        return folder.error();
    const QString path = *folder + QLatin1Char('/') + Sha256::hex(data) + QStringLiteral(".image");
    if (QFileInfo::exists(path))
        return path;
    AtomicFile::removeStaleTemporaryFiles(*folder, isFileName);
    if (Result<void> written = AtomicFile::write(path, data); !written)
        return written.error();
    return path;
}

bool DockArtwork::isFileName(QStringView name)
{
    constexpr qsizetype digits = 64;
    if (name.size() != digits + 6 || !name.endsWith(u".image"))
        return false;
    for (const QChar c : name.left(digits)) {
        if (!(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'f'))
            return false;
    }
    return true;
}

QJsonObject DockArtwork::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("data"), Json::base64(data));
    return object;
}

std::optional<DockArtwork> DockArtwork::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    DockArtwork artwork;
    artwork.name = reader.string("name");
    artwork.data = reader.base64("data");
    if (!reader.ok())
        return std::nullopt;
    return artwork;
}
