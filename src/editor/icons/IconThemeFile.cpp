#include "IconThemeFile.h"

#include "platform/AtomicFile.h"

QString IconThemeFile::suggestedName(const QString& themeName)
{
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
    const Result<QByteArray> bytes = theme.encoded();
    if (!bytes || !AtomicFile::write(path, *bytes))
        return notSaved;
    return QStringLiteral("Exported “%1”.").arg(theme.name);
}
