#pragma once

#include "Result.h"
#include "ShareableWindow.h"
#include "StreamConfiguration.h"

#include <QImage>

// One still picture of a single window, scaled to the configuration's size.
class ScreenshotManager
{
public:
    // Fails without an X server, for a window that is gone or not viewable, and without Screen Recording.
    static Result<QImage> captureImage(const ShareableWindow& window, const StreamConfiguration& configuration);
};
