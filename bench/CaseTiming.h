#pragma once

#include "Callgrind.h"

#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <functional>

// Runs one case once to warm up (first-use costs are not the case's), then runs times under callgrind's counters
// of their own, and prints "<case> <median ms> <min ms>".
inline void timeCase(const char* name, int runs, const std::function<void()>& run)
{
    run();
    QList<double> times;
    DV_CALLGRIND_ZERO();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    DV_CALLGRIND_DUMP(name);
    std::sort(times.begin(), times.end());
    std::printf("%s %.3f %.3f\n", name, times.at(times.size() / 2), times.first());
    std::fflush(stdout);
}
