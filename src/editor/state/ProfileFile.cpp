/*
 * Reads and writes one profile as JSON; read passes from size to bytes, object, profile and final
 * checks, and stops at the first failure.
 */
#include "ProfileFile.h"

#include "ProfileNames.h"
#include "model/Json.h"
#include "platform/AtomicFile.h"

#include <QFileInfo>

Result<DockProfile> ProfileFile::read(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.size() > largestImport)
        return FileError::readTooLarge();
    // The limit is passed again because the file can grow after its size was taken.
    Result<QByteArray> bytes = AtomicFile::read(path, largestImport);
    if (!bytes)
        return bytes.error();
    const std::optional<QJsonObject> object = Json::parseObject(*bytes);
    if (!object)
        return FileError::readCorruptFile();
    std::optional<DockProfile> profile = DockProfile::fromJson(*object);
    if (!profile)
        return FileError::readCorruptFile();
    // Trimming comes before the empty test, so a name of spaces alone is refused.
    profile->name = ProfileNames::trimmed(profile->name);
    if (profile->name.isEmpty() || !profile->style.valid())
        return FileError::readCorruptFile();
    return std::move(*profile);
}

Result<void> ProfileFile::write(const QString& path, const DockProfile& profile)
{
    const std::optional<QByteArray> bytes = Json::encode(profile.toJson());
    if (!bytes)
        return FileError::writeUnknown();
    return AtomicFile::write(path, *bytes);
}

QString ProfileFile::suggestedFileName(const QString& name)
{
    QString fileName = name;
    // A name is never a path: a slash would lead the panel into another folder.
    fileName.replace(QLatin1Char('/'), QLatin1Char('-'));
    // The name "A/B" ends as "A-B.json".
    fileName.replace(QChar(u'\0'), QLatin1Char('-'));
    return fileName + QStringLiteral(".json");
}
