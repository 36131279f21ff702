/*
 * Finds an app by scanning the search folders and opening each bundle's Info.plist until an
 * identifier matches. There is no index, so each lookup reads the disk again and sees newly
 * installed apps.
 */
#include "BundleLookup.h"

#include "BundleInfo.h"
#include "MacPath.h"
#include "MacRoot.h"

#include <QDir>

QStringList BundleLookup::searchFolders()
{
    return {QStringLiteral("/Applications"), MacPath::homePath() + QStringLiteral("/Applications"),
            QStringLiteral("/System/Applications"), QStringLiteral("/System/Applications/Utilities"),
            QStringLiteral("/System/Library/CoreServices")};
}

std::optional<QUrl> BundleLookup::urlForApplication(const QString& bundleIdentifier)
{
    if (bundleIdentifier.isEmpty())
        return std::nullopt;
    for (const QString& folder : searchFolders()) {
        // Sorted by name, so two copies in one folder give the same winner each time. A missing
        // folder gives an empty list.
        const QStringList names =
            QDir(MacRoot::path(folder))
                .entryList({QStringLiteral("*.app")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : names) {
            // Stays a Mac path, as BundleInfo::open() maps it to the root itself; only the listing
            // above needs the real path.
            const QString path = folder + QLatin1Char('/') + name;
            const std::optional<BundleInfo> bundle = BundleInfo::open(path);
            if (!bundle)
                continue;
            const std::optional<QString> identifier = bundle->bundleIdentifier();
            if (identifier && identifier->compare(bundleIdentifier, Qt::CaseInsensitive) == 0)
                return QUrl::fromLocalFile(path);
        }
    }
    return std::nullopt;
}
