#pragma once

#include "ActionResult.h"
#include "TimeLimits.h"
#include "model/DockIconItem.h"
#include "model/DockStyle.h"

#include <QList>
#include <QStringList>
#include <optional>

// The operations that change the Dock, Finder and app windows. Each is synchronous on its caller's thread and
// keeps no state between calls.
class Backend
{
public:
    // Runs the executable at path (a real file-system path) with stdout and stderr combined; success is exit
    // status 0 and the message is the trimmed output, or the launch error. A child that outlives the time
    // limit or prints more than ChildProcess::outputLimit is killed with its whole process group, and whatever
    // it started is ended when the run ends.
    static ActionResult runProcess(const QString& path, const QStringList& arguments, double timeLimitSeconds);
    static ActionResult runProcess(const QString& path, const QStringList& arguments)
    {
        return runProcess(path, arguments, TimeLimits::tool());
    }

    // Runs the bundle's appearance helper "dock.py" with /usr/bin/python3.
    static ActionResult run(const QStringList& arguments);
    // Restarts the launchd agent label of the user's GUI session; name is the word of the success sentence.
    static ActionResult restart(const QString& label, const QString& name);

    // Applies a look to the running Dock, step by step (DockApplySteps): checks it, prepares the icon catalog and
    // the helper's command line, writes the Dock's preferences with a snapshot for rollback and runs the
    // appearance helper or restarts the Dock. DockStartup's applyManually and reapplySaved (the recovery sheet's
    // Dock restore, Reapply Now) and the login agent's reapply come here. Callers hold the store lock.
    static ActionResult updateDock(const DockStyle& style, const QList<DockSpacer>& spacers = {},
                                   bool removeSpacers = false, const QStringList& resetPreferences = {},
                                   bool restartWithoutPreferences = true);
    // Stores Finder's sidebar radius (none removes it; restoringDefaults also removes Finder's own window radius)
    // with rollback, then runs the appearance helper for the file-selection radius, or restarts Finder when
    // there is none.
    static ActionResult updateFinder(std::optional<int> sidebar, std::optional<int> selection,
                                     bool restoringDefaults = false);

    // The Dock's process identifier as launchd reports it.
    static std::optional<qint32> currentDockPID();
    // The identifier a successful helper run names as "(PID n)" at the end of its message.
    static std::optional<qint32> appliedDockPID(const QString& message);
};
