/*
 * Maps each reset area to the look fields it clears, the Dock keys it puts back and whether
 * spacers go. reset changes its own copy of the style, so the caller has to take the returned one.
 */
#include "DockResetArea.h"

DockStyle DockResetAreas::reset(DockStyle style, DockResetArea area)
{
    switch (area) {
    case DockResetArea::appearance:
        style.radius.reset();
        style.glass = Glass::system;
        style.runningIndicators.reset();
        // A look without details stays without them.
        if (style.details)
            style.details->restoreDockAppearance();
        break;
    case DockResetArea::settings:
        style.layout.reset();
        style.runningIndicators.reset();
        break;
    case DockResetArea::iconStyle:
        if (style.details)
            style.details->restoreDockIconStyle();
        break;
    case DockResetArea::iconArtwork:
        if (style.details)
            style.details->restoreIconArtwork();
        break;
    }
    return style;
}

QStringList DockResetAreas::keys(DockResetArea area)
{
    switch (area) {
    case DockResetArea::appearance:
        return {QStringLiteral("show-process-indicators")};
    case DockResetArea::settings:
        return DockLayout::resetKeys();
    case DockResetArea::iconStyle:
    case DockResetArea::iconArtwork:
        break;
    }
    // The icon areas live in the look alone, so no Dock key is put back for them.
    return {};
}

bool DockResetAreas::removesSpacers(DockResetArea area)
{
    return area == DockResetArea::settings;
}
