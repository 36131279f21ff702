#include "DockStartup.h"

#include <cstdio>

void DockStartup::runAgent()
{
    // Reapplying at login is not part of this build: there is no login record to act on.
    std::fputs("Dock Vantrel has no Dock look to reapply at login.\n", stderr);
}
