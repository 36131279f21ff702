#pragma once

#include "engine/ActionResult.h"
#include "engine/DockStartup.h"
#include "engine/DockVantrelSetup.h"
#include "platform/RunningApplications.h"

#include <QList>
#include <QString>
#include <functional>

// The engine calls the editor seeds itself from and reapplies with. standard() calls the engine; tests hand in
// their own to drive the editor without the system tools.
struct VarnokitServices
{
    using Relaunch = std::function<void(const QList<RunningApplications::Application>& apps,
                                        std::function<void(const QString& summary)> done)>;

    std::function<DockStartup::State()> startupState;
    std::function<DockVantrelSetup()> readSetup;
    // Whether reapplying needs no administrator's password.
    std::function<bool()> developerAccessAllowed;
    // Blocking; run off the main thread.
    std::function<ActionResult()> reapplySaved;
    // Quits and reopens the apps, then calls done on the main thread with one summary sentence. Without one,
    // the runner relaunches nothing.
    Relaunch relaunch;

    static VarnokitServices standard();
};
