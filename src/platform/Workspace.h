#pragma once

#include "RunningApplications.h"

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
    // Starts the app at the bundle's Mac path, detached from this process, without activating it or adding it to
    // the recent items, and lists it among the running applications in place of its terminated entries. Nothing
    // when the bundle has no executable or it cannot be started.
    static std::optional<Application> openApplication(const QString& bundlePath);

    // The bundle's executable as a real path; nothing without a plain file name in CFBundleExecutable.
    static std::optional<QString> executablePath(const QString& bundlePath);
};
