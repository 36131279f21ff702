#include "ProfileLibrary.h"

#include "Json.h"
#include "platform/AtomicFile.h"
#include "platform/MacRoot.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace {

// Looks carry their artwork inline, so the file may be large; beyond this it is not read at all.
constexpr qint64 maximumFileSize = 512 * 1024 * 1024;

// Keeps the bytes of a profile file that the list would replace although it could not be read as one.
Result<void> keepUnreadableFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    Result<QByteArray> bytes = AtomicFile::read(path, maximumFileSize);
    if (bytes && ProfileLibrary::decode(*bytes))
        return {};
    if (Result<QString> kept = AtomicFile::keepUnreadable(path, QStringLiteral("Dock Themes"), QStringLiteral("json"));
        !kept)
        return kept.error();
    return {};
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
    // The profiles are the user's own, as every other file of the support folder is.
    return AtomicFile::write(*url, *bytes, 0600);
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
