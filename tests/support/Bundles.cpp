/*
 * Writes small app bundles to disk and builds matching Dock tile dictionaries, so that tests can
 * set up apps and a Dock that refers to them.
 */
#include "Bundles.h"

#include "platform/MacRoot.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QUrl>

void makeBundle(const QString& macPath, const QVariantMap& info, const QColor& iconColor)
{
    const QString contents = MacRoot::path(macPath) + QStringLiteral("/Contents");
    QDir().mkpath(contents + QStringLiteral("/Resources"));
    QVariantMap plist = info;
    // The icon name is put in after the caller's entries, so it replaces a CFBundleIconFile given
    // in info.
    if (iconColor.isValid()) {
        plist.insert(QStringLiteral("CFBundleIconFile"), QStringLiteral("AppIcon"));
        QImage icon(64, 64, QImage::Format_ARGB32);
        icon.fill(iconColor);
        icon.save(contents + QStringLiteral("/Resources/AppIcon.png"), "PNG");
    }
    QFile file(contents + QStringLiteral("/Info.plist"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(PropertyList::toXml(plist).value_or(QByteArray()));
}

// An empty argument leaves its key out of the tile, so tests can build tiles that lack a path, an
// identifier or a label.
QVariantMap dockTile(const QString& macPath, const QString& bundleIdentifier, const QString& label)
{
    QVariantMap tileData;
    if (!macPath.isEmpty()) {
        tileData.insert(
            QStringLiteral("file-data"),
            QVariantMap{{QStringLiteral("_CFURLString"), QUrl::fromLocalFile(macPath).toString() + QLatin1Char('/')},
                        {QStringLiteral("_CFURLStringType"), 15}});
    }
    if (!bundleIdentifier.isEmpty())
        tileData.insert(QStringLiteral("bundle-identifier"), bundleIdentifier);
    if (!label.isEmpty())
        tileData.insert(QStringLiteral("file-label"), label);
    return {{QStringLiteral("tile-type"), QStringLiteral("file-tile")}, {QStringLiteral("tile-data"), tileData}};
}
