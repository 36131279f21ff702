#pragma once

#include "Result.h"

#include <QString>

// A helper of the application's bundle that the system starts for the user: a launch agent made from a property
// list in the bundle's Contents/Library/LaunchAgents, or a login item, an app bundle in Contents/Library/LoginItems
// known by its bundle identifier. On the stand-in Mac each registration is a property list under
// <root>/private/var/stand-in/service-management/ (agents/<plist name>, login-items/<identifier>.plist) whose
// "status" is "enabled" or "requiresApproval"; the file "policy" there says how the system answers a
// registration: "allow" (also when missing), "approve" (the user must approve it first), "refuse" (registering
// and unregistering fail) or "ignore" (accepted, yet nothing is registered).
class AppService
{
public:
    enum class Status
    {
        notRegistered,
        enabled,
        requiresApproval,
        notFound,
    };

    static AppService agent(const QString& plistName);
    static AppService loginItem(const QString& identifier);

    Status status() const;
    Result<void> registerService() const;
    Result<void> unregisterService() const;

    // Opens the Login Items pane of System Settings; the stand-in appends the pane's address to
    // <root>/private/var/stand-in/system-settings.log.
    static void openSystemSettingsLoginItems();

    QString recordPath() const;
    static QString policyPath();

private:
    enum class Kind
    {
        agent,
        loginItem,
    };
    AppService(Kind kind, QString name) : m_kind(kind), m_name(std::move(name)) {}

    // The bundle's property list or app for this service; empty when the bundle has none.
    QString bundleItem() const;

    Kind m_kind;
    QString m_name;
};
