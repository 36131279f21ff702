#pragma once

#include "engine/ActionResult.h"
#include "engine/DockStartup.h"
#include "engine/DockVantrelSetup.h"
#include "engine/OpenAppRelauncher.h"
#include "model/DockIconItem.h"
#include "model/DockStyle.h"
#include "platform/RunningApplications.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The engine calls the editor seeds itself from and reapplies with. standard() calls the engine; tests hand in
// their own to drive the editor without the system tools.
struct VarnokitServices
{
    using Relaunch = std::function<void(const QList<RunningApplications::Application>& apps,
                                        std::function<void(const OpenAppRelauncher::Outcome& outcome)> done)>;

    std::function<DockStartup::State()> startupState;
    // The look saved at the last successful Apply.
    std::function<std::optional<DockStyle>()> lastAppliedAppearance;
    std::function<DockVantrelSetup()> readSetup;
    // Whether reapplying needs no administrator's password.
    std::function<bool()> developerAccessAllowed;
    // Blocking; run off the main thread.
    std::function<ActionResult()> reapplySaved;
    // Quits and reopens the apps, then calls done on the main thread with the summary sentence. Without one,
    // the runner relaunches nothing.
    Relaunch relaunch;

    using ApplyDock = std::function<ActionResult(const DockStyle& style, const QList<DockSpacer>& spacers,
                                                 bool removeSpacers, bool preserveNativeAppearance,
                                                 const QStringList& resetPreferences, bool useStandardSettings)>;
    // Blocking, under the store lock; run off the main thread.
    ApplyDock applyDock;
    // Turns reapply at login on or off; blocking, under the store lock; run off the main thread.
    std::function<ActionResult(bool on, const DockStyle& appearance)> setStartupEnabled;
    // The Accessibility probe: whether the Dock's tree can be read. Blocking.
    std::function<bool()> canReadDock;
    // Removes the artwork files that none of the looks given (with the applied and login looks) name; blocking,
    // under the store lock; run off the main thread.
    std::function<void(const QList<DockStyle>& kept)> pruneArtwork;
    // Main thread: shows the tint overlay in the colour, or removes it without one.
    std::function<void(const std::optional<QColor>& color, std::optional<double> radius)> setTint;

    static VarnokitServices standard();
};
