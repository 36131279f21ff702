/*
 * Finds the application's bundle and executable, each from an environment variable first and
 * otherwise from the running program's location. Resource and Info.plist paths are built on
 * bundlePath(), so one override moves them all. Nothing is cached.
 */
#include "AppBundle.h"

#include "AtomicFile.h"
#include "PropertyList.h"

#include <QCoreApplication>
#include <QFileInfo>

QString AppBundle::bundlePath()
{
    const QString configured = qEnvironmentVariable("DOCK_VANTREL_BUNDLE");
    // A variable that is set but empty counts as not set.
    if (!configured.isEmpty())
        return configured;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Dock Vantrel.app");
}

QString AppBundle::resourcesPath()
{
    return bundlePath() + QStringLiteral("/Contents/Resources");
}

std::optional<QString> AppBundle::resource(const QString& name, const QString& type)
{
    const QString path = resourcesPath() + QLatin1Char('/') + name + QLatin1Char('.') + type;
    // A folder of that name doesn't count as a resource.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

QVariantMap AppBundle::infoDictionary()
{
    Result<QByteArray> bytes = AtomicFile::read(bundlePath() + QStringLiteral("/Contents/Info.plist"), 1 << 20);
    if (!bytes)
        return {};
    std::optional<QVariant> root = PropertyList::fromXml(*bytes);
    // A root that isn't a dictionary also ends as an empty map.
    return root ? root->toMap() : QVariantMap();
}

QString AppBundle::executablePath()
{
    const QString configured = qEnvironmentVariable("DOCK_VANTREL_EXECUTABLE");
    if (!configured.isEmpty())
        return configured;
    return QCoreApplication::applicationFilePath();
}
