#pragma once

#include "platform/RunningApplications.h"

#include <QString>

// Stand-in apps as real processes: /Applications/<name>.app whose executable is a shell script that appends its
// process identifier to <root>/started-<name> once it is ready, then runs until it quits or its executable is gone.
namespace StandInApps {

enum class OnQuit
{
    Quits,
    Refuses,       // ignores the polite quit request
    RemovesItself, // deletes its executable as it quits, so it cannot be opened again
};

QString bundlePath(const QString& name);
QString identifier(const QString& name);
void makeApp(const QString& name, OnQuit onQuit = OnQuit::Quits);
// How often the app has started (each instance once it is ready).
int starts(const QString& name);
// Opens one instance through the workspace; an entry with processIdentifier 0 when it could not be started.
RunningApplications::Application open(const QString& name);
// Kills every listed app that still runs its executable when it goes away; made after the test's root. (An app
// also ends by itself once its executable is gone.)
struct KillListedApps
{
    KillListedApps() = default;
    KillListedApps(const KillListedApps&) = delete;
    KillListedApps& operator=(const KillListedApps&) = delete;
    ~KillListedApps();
};

} // namespace StandInApps
