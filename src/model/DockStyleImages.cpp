// DockStyle's check, which decodes the look's images and so needs Qt Gui; the rest is in DockStyle.cpp.
#include "DockStyle.h"

bool DockStyle::valid() const
{
    if (radius && (*radius < 0 || *radius > maximumRadius))
        return false;
    if (layout) {
        if (layout->size < minimumTileSize || layout->size > maximumTileSize)
            return false;
        if (layout->behavior && !layout->behavior->valid())
            return false;
    }
    return !details || details->valid();
}
