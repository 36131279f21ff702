#pragma once

#include "engine/NativeThemeBinaries.h"
#include "support/EnvironmentVariable.h"
#include "support/StandInMac.h"

// The build's bundle and dock-vantrel program stand for the app: DOCK_VANTREL_BUNDLE and DOCK_VANTREL_EXECUTABLE
// name them until the object goes away, and the native-theme binaries are looked up anew at both ends.
class BuiltApp
{
public:
    BuiltApp() { NativeThemeBinaries::resetCurrentForTesting(); }
    ~BuiltApp() { NativeThemeBinaries::resetCurrentForTesting(); }
    BuiltApp(const BuiltApp&) = delete;
    BuiltApp& operator=(const BuiltApp&) = delete;

private:
    EnvironmentVariable m_bundle{"DOCK_VANTREL_BUNDLE", builtBundle()};
    EnvironmentVariable m_executable{"DOCK_VANTREL_EXECUTABLE", binDirectory() + QStringLiteral("/dock-vantrel")};
};
