#include "DockShelfTint.h"

#include <cstdio>

bool DockShelfTint::probeDockAccess()
{
    // This build has no reader of the Dock's Accessibility tree, so the Dock counts as unreadable.
    std::fputs("Dock Vantrel can’t read the Dock’s Accessibility tree in this build.\n", stderr);
    return false;
}
