/*
 * Saves images as PNG files beside the executable, whose folder Qt knows only once the application
 * object exists.
 */
#include "Screenshots.h"

#include <QCoreApplication>
#include <QDir>

QString Screenshots::folder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
}

bool Screenshots::save(const QImage& image, const QString& name)
{
    const QString path = folder();
    // mkpath() also succeeds for a folder that is already there.
    if (!QDir().mkpath(path))
        return false;
    return image.save(path + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG");
}
