#pragma once

#include <functional>

// Runs drawing on one kept thread of the global thread pool while the caller waits. Qt's raster engine splits
// every fill of many rows into parts for the global pool unless it already runs on a pool thread, and waking
// those threads costs more than the fill itself. The thread stays while paints follow each other (it leaves after
// a second without one), so what the drawing reads stays in one core's caches. The drawing must not need the
// caller's thread to go on: it may use what only the caller uses, since the caller is blocked until it returns.
// On a pool thread, without an application, with a pool of one thread or with no pool thread free, the drawing
// runs at once on the caller's thread.
class PaintingThread
{
public:
    static void run(const std::function<void()>& draw);
};
