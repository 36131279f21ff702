#pragma once

#include "Result.h"

#include <QString>
#include <QStringList>

// Opens applications as the workspace does. On the stand-in Mac opening an app bundle starts its executable as
// a process of its own (a new session, standard streams on /dev/null) with exactly the given arguments; it is
// never activated or added to recent items, and nothing prompts. The application's own bundle runs
// AppBundle::executablePath(), any other bundle Contents/MacOS/<CFBundleExecutable>.
class Workspace
{
public:
    // The new process's identifier, or why it could not start.
    static Result<qint64> openApplication(const QString& bundlePath, const QStringList& arguments);
};
