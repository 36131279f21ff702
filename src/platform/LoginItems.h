#pragma once

#include <QString>

// The login items of the helper apps inside the application's bundle (the system's login-item services, one per
// bundle identifier). An item exists when Contents/Library/LoginItems of the application's bundle holds an app
// whose CFBundleIdentifier is the identifier; otherwise it is not found. What the system keeps of the items is
// the property list <root>/private/var/stand-in/login-items.plist: a dictionary from bundle identifier to
// "enabled" or "requiresApproval" (registered, waiting for the user's approval in the Login Items settings). An
// identifier it lacks, any other value and a missing or unreadable file mean not registered.
class LoginItems
{
public:
    enum class Status
    {
        notRegistered,
        enabled,
        requiresApproval,
        notFound,
    };

    static QString registryPath();
    static Status status(const QString& bundleIdentifier);
};
