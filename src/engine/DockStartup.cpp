#include "DockStartup.h"

#include <cstdio>

// Reapplying at login is not part of this build: there is no login record and no saved look.
DockStartup::State DockStartup::state()
{
    return State();
}

ActionResult DockStartup::reapplySaved()
{
    return {false, QStringLiteral("There’s no saved Dock look to reapply. Apply one from Dock Vantrel first.")};
}

void DockStartup::runAgent()
{
    std::fputs("Dock Vantrel has no Dock look to reapply at login.\n", stderr);
}
