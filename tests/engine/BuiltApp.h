#pragma once

#include "engine/NativeThemeBinaries.h"
#include "support/StandInMac.h"

#include <QFile>

// The build's bundle and dock-vantrel program stand for the app: DOCK_VANTREL_BUNDLE and DOCK_VANTREL_EXECUTABLE
// name them until the object goes away, and the native-theme binaries are looked up anew at both ends.
class BuiltApp
{
public:
    BuiltApp()
    {
        qputenv("DOCK_VANTREL_BUNDLE", QFile::encodeName(builtBundle()));
        qputenv("DOCK_VANTREL_EXECUTABLE", QFile::encodeName(binDirectory() + QStringLiteral("/dock-vantrel")));
        NativeThemeBinaries::resetCurrentForTesting();
    }
    ~BuiltApp()
    {
        qunsetenv("DOCK_VANTREL_BUNDLE");
        qunsetenv("DOCK_VANTREL_EXECUTABLE");
        NativeThemeBinaries::resetCurrentForTesting();
    }
    BuiltApp(const BuiltApp&) = delete;
    BuiltApp& operator=(const BuiltApp&) = delete;
};
