#include "ProfileLibrary.h"

#include "Json.h"
#include "platform/AtomicFile.h"
#include "platform/MacRoot.h"
#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Looks carry their artwork inline, so the file may be large; beyond this it is not read at all.
constexpr qint64 maximumFileSize = 512 * 1024 * 1024;

// Renames from to to, never replacing a file at to (EEXIST then).
int renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing name just as well.
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    if (::unlink(source.constData()) != 0) {
        const int error = errno;
        ::unlink(target.constData());
        return error;
    }
    return 0;
}

// "Dock Themes (unreadable <stamp>).json", then " 2", " 3"… after the stamp for more copies within one second.
QString keptCopyName(const QString& stamp, int copy)
{
    const QString suffix = copy > 1 ? QStringLiteral(" %1").arg(copy) : QString();
    return QStringLiteral("Dock Themes (unreadable %1%2).json").arg(stamp, suffix);
}

// Keeps the bytes of a profile file that the list would replace although it could not be read as one.
Result<void> keepUnreadableFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    Result<QByteArray> bytes = AtomicFile::read(path, maximumFileSize);
    if (bytes && ProfileLibrary::decode(*bytes))
        return {};
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    for (int copy = 1;; ++copy) {
        const QString target = folder + keptCopyName(stamp, copy);
        const int error = renameWithoutReplacing(path, target);
        if (error == 0)
            return {};
        if (error != EEXIST)
            return FileError::fromErrno(error, path);
    }
}

} // namespace

Result<QString> ProfileLibrary::libraryURL()
{
    const QString support = MacRoot::applicationSupportDirectory();
    if (support.isEmpty())
        return FileError::system(QStringLiteral("The Application Support folder could not be found."));
    return support + QStringLiteral("/Varnokit/Dock Themes.json");
}

QList<DockProfile> ProfileLibrary::load()
{
    std::optional<QByteArray> bytes;
    if (Result<QString> url = libraryURL(); url) {
        if (Result<QByteArray> read = AtomicFile::read(*url, maximumFileSize); read)
            bytes = *read;
    }
    if (!bytes)
        bytes = UserDefaults::standard().data(settingsKey());
    if (!bytes)
        return {};
    return decode(*bytes).value_or(QList<DockProfile>());
}

Result<void> ProfileLibrary::save(const QList<DockProfile>& profiles)
{
    Result<QString> url = libraryURL();
    if (!url)
        return url.error();
    const QString folder = QFileInfo(*url).absolutePath();
    if (!QDir().mkpath(folder))
        return FileError::fromErrno(errno, folder);
    const std::optional<QByteArray> bytes = encode(profiles);
    if (!bytes)
        return FileError::writeUnknown();
    if (Result<void> kept = keepUnreadableFile(*url); !kept)
        return kept;
    return AtomicFile::write(*url, *bytes);
}

std::optional<QByteArray> ProfileLibrary::encode(const QList<DockProfile>& profiles)
{
    QJsonArray array;
    for (const DockProfile& profile : profiles)
        array.append(profile.toJson());
    return Json::encode(array);
}

std::optional<QList<DockProfile>> ProfileLibrary::decode(const QByteArray& bytes)
{
    const std::optional<QJsonArray> array = Json::parseArray(bytes);
    if (!array)
        return std::nullopt;
    QList<DockProfile> profiles;
    profiles.reserve(array->size());
    for (const QJsonValue& item : *array) {
        std::optional<DockProfile> profile = DockProfile::fromJson(item);
        if (!profile)
            return std::nullopt;
        profiles.append(std::move(*profile));
    }
    return profiles;
}
