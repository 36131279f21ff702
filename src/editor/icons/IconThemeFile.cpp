/*
 * Turns failures of reading, encoding and writing into fixed sentences, so callers get text to
 * show and no error to handle.
 */
#include "IconThemeFile.h"

#include "model/ProfileLibrary.h"
#include "platform/AtomicFile.h"

#include <QFileInfo>

QString IconThemeFile::suggestedName(const QString& themeName)
{
    // Trimming comes first, so " Night/Day " gives "Night-Day" before the extension.
    QString name = themeName.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char(':'), QLatin1Char('-'));
    return name + extension;
}

IconThemeFile::Imported IconThemeFile::read(const QString& path, std::optional<int> currentShape)
{
    const Result<IconTheme> read = IconTheme::read(path);
    if (!read)
        return {std::nullopt, unsupported};
    IconTheme theme = *read;
    if (!theme.shape)
        theme.shape = currentShape;
    return {theme, QStringLiteral("Imported “%1”.").arg(theme.name)};
}

QString IconThemeFile::write(const IconTheme& theme, const QString& path)
{
    // A theme written over the profile file would leave every profile unreadable at the next launch.
    const Result<QString> library = ProfileLibrary::libraryURL();
    // Canonical paths resolve symbolic links, so a link to the profile file is caught as well.
    // They are empty for a missing file, hence the test that path exists: two missing files would
    // otherwise compare equal.
    if (library && QFileInfo::exists(path) &&
        QFileInfo(path).canonicalFilePath() == QFileInfo(*library).canonicalFilePath())
        return notSaved;
    const Result<QByteArray> bytes = theme.encoded();
    if (!bytes || !AtomicFile::write(path, *bytes))
        return notSaved;
    return QStringLiteral("Exported “%1”.").arg(theme.name);
}
