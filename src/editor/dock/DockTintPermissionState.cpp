/*
 * Looks at the tint first, so access matters only for a draft that uses one.
 */
#include "DockTintPermissionState.h"

DockTintPermissionState DockTintPermissionStates::from(bool useTint, bool hasAccessibility)
{
    if (!useTint)
        return DockTintPermissionState::hidden;
    return hasAccessibility ? DockTintPermissionState::granted : DockTintPermissionState::needsAccess;
}
