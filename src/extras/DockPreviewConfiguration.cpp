/*
 * Sets the fixed stream limits, then fits the window's size into the allowed dimension without
 * enlarging it.
 */
#include "DockPreviewConfiguration.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncated, rounded down to even, at least 2.
int evenSide(double length)
{
    if (!std::isfinite(length) || length < 4)
        return 2;
    // Capped before the cast, since converting a double beyond int's range is undefined. A length
    // of 301.7 becomes 301, then 300.
    const double truncated = std::min(std::trunc(length), 1.0e6);
    const int side = static_cast<int>(truncated);
    return std::max(2, side - side % 2);
}

} // namespace

StreamConfiguration dockPreviewConfiguration(QSizeF size, double maximumDimension)
{
    StreamConfiguration configuration;
    configuration.minimumFrameInterval = 1.0 / 8.0;
    configuration.queueDepth = 3;
    configuration.showsCursor = false;
    configuration.capturesAudio = false;
    configuration.includesChildWindows = false;
    configuration.ignoresShadowsSingleWindow = true;
    const double width = size.width();
    const double height = size.height();
    const double longer = std::max(width, height);
    // Has to precede the division by the longer side, which could be zero.
    if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(height > 0) ||
        !std::isfinite(maximumDimension) || !(maximumDimension > 0)) {
        configuration.width = 2;
        configuration.height = 2;
        return configuration;
    }
    // At a maximum of 400, a 1600 × 1000 window scales by 0.25 to 400 × 250, while 300 × 200 keeps
    // its size.
    const double scale = std::min(maximumDimension / longer, 1.0);
    configuration.width = evenSide(width * scale);
    configuration.height = evenSide(height * scale);
    return configuration;
}
