#pragma once

// How a window stream or a still capture delivers the window's picture.
struct StreamConfiguration
{
    // Pixel size of each delivered image.
    int width = 2;
    int height = 2;
    // The shortest time between two frames, in seconds.
    double minimumFrameInterval = 1.0 / 60.0;
    // Frames that may wait for the output before new ones are dropped.
    int queueDepth = 3;
    bool showsCursor = false;
    bool capturesAudio = false;
    bool includesChildWindows = false;
    bool ignoresShadowsSingleWindow = true;

    bool operator==(const StreamConfiguration&) const = default;
};
