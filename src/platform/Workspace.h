#pragma once

#include "Result.h"
#include "RunningApplications.h"

#include <QStringList>
#include <optional>

// The workspace's operations on apps: quitting a running one and opening one again. On the stand-in Mac a running
// app is a real process that runs its bundle's executable, <bundle>/Contents/MacOS/<CFBundleExecutable>; the
// running-applications list names it by its process identifier.
class Workspace
{
public:
    using Application = RunningApplications::Application;

    // The polite quit request (SIGTERM, never a forced kill). It is sent only while the listed process still runs
    // the app's executable, so an identifier that now belongs to another process is never signalled.
    static bool terminate(const Application& app);
    // The entry says so, or its process is gone, has exited without being reaped, or now runs something else.
    static bool hasTerminated(const Application& app);
    // Starts the app at the bundle's Mac path (or this application's own bundle, or a helper app inside it, both
    // real paths) with exactly the given arguments, detached from this process in a session of its own with its
    // standard streams on /dev/null, without activating it or adding it to the recent items, and lists it among the
    // running applications in place of its terminated entries. Fails with "The application “<name>” can’t be
    // opened." when the bundle has no executable or it cannot be started.
    static Result<Application> openApplication(const QString& bundlePath, const QStringList& arguments = {});

    // The bundle's executable as a real path; nothing without a plain file name in CFBundleExecutable.
    static std::optional<QString> executablePath(const QString& bundlePath);
};
