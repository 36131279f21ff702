#pragma once

#include "ActionResult.h"

#include <QStringList>

// The operations that change the Dock, Finder and app windows. Each is synchronous on its caller's thread and
// keeps no state between calls.
class Backend
{
public:
    // Runs the executable at path (a real file-system path) with stdout and stderr combined; success is exit
    // status 0 and the message is the trimmed output, or the launch error. A child that outlives the time
    // limit is killed with its whole process group.
    static ActionResult runProcess(const QString& path, const QStringList& arguments, double timeLimitSeconds);
    static ActionResult runProcess(const QString& path, const QStringList& arguments)
    {
        return runProcess(path, arguments, toolTimeLimit());
    }

    // Runs the bundle's appearance helper "dock.py" with /usr/bin/python3.
    static ActionResult run(const QStringList& arguments);
    // Restarts the launchd agent label of the user's GUI session; name is the word of the success sentence.
    static ActionResult restart(const QString& label, const QString& name);

    // Time limits in seconds, from the settings "dockVantrelHelperTimeLimit" (120) and
    // "dockVantrelToolTimeLimit" (30).
    static double helperTimeLimit();
    static double toolTimeLimit();
};
