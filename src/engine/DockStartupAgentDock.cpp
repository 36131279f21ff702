// The login agent's Dock calls, in the program's library with Backend and everything an apply needs.
#include "Backend.h"
#include "DockStartupAgent.h"

extern "C" const DockStartupAgent::DockCalls* dockVantrelAgentDockCalls()
{
    static const DockStartupAgent::DockCalls calls{
        &Backend::currentDockPID,
        [](const DockStyle& look) { return Backend::updateDock(look, {}, false, {}, true); },
        &Backend::appliedDockPID,
    };
    return &calls;
}
