#pragma once

#include <QStringList>
#include <QUrl>
#include <optional>

// The workspace's lookup of an application by its bundle identifier. The stand-in searches the app bundles
// directly inside searchFolders(), in that order, and takes the first whose Info.plist carries the identifier
// (compared without case, as Launch Services does).
class BundleLookup
{
public:
    // "/Applications", "~/Applications", "/System/Applications", "/System/Applications/Utilities",
    // "/System/Library/CoreServices", as Mac paths.
    static QStringList searchFolders();

    // The file URL of the bundle's Mac path.
    static std::optional<QUrl> urlForApplication(const QString& bundleIdentifier);
};
