#pragma once

#include <QList>
#include <QString>
#include <optional>

// The workspace's list of running applications. On the stand-in Mac it is the property list
// <root>/private/var/stand-in/running-applications.plist: an array of dictionaries with "bundleIdentifier",
// "bundlePath" (a Mac path), "localizedName", "activationPolicy" ("regular", "accessory", "prohibited"),
// "terminated" and "processIdentifier". A missing or unreadable file lists nothing. The running Dock
// (com.apple.dock, with the identifier the stand-in launchd keeps, see DockProcess) is added at the end while
// the file does not list one itself.
class RunningApplications
{
public:
    enum class ActivationPolicy
    {
        regular,
        accessory,
        prohibited,
    };

    struct Application
    {
        std::optional<QString> bundleIdentifier;
        // The bundle's Mac path.
        std::optional<QString> bundlePath;
        std::optional<QString> localizedName;
        ActivationPolicy activationPolicy = ActivationPolicy::regular;
        bool terminated = false;
        qint64 processIdentifier = 0;

        bool operator==(const Application&) const = default;
    };

    static QString listPath();
    // In the order the workspace lists them.
    static QList<Application> list();
    // The file's own entries, without the running Dock that list() adds.
    static QList<Application> listed();
    // Replaces the file's entries (the stand-in's own bookkeeping and tests).
    static bool write(const QList<Application>& applications);
};
