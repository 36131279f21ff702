#pragma once

#include "Callgrind.h"

#include <QCommandLineParser>
#include <QCoreApplication>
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

// One side of a comparison: setup runs untimed before each run (what a cold run needs new), run is timed.
struct TimedSide
{
    const char* name;
    std::function<void()> setup;
    std::function<void()> run;
};

// Runs the sides in turn, runs times each, and prints "<case> <median ms> <min ms>" for each; warm sides run once
// untimed first. Under callgrind every timed run is dumped on its own, named after its side, on every thread.
inline void timeInterleaved(const QList<TimedSide>& sides, int runs, bool warm)
{
    if (sides.isEmpty())
        return;
    if (warm) {
        for (const TimedSide& side : sides) {
            if (side.setup)
                side.setup();
            side.run();
        }
    }
    QList<QList<double>> times(sides.size());
    for (int i = 0; i < runs; ++i) {
        for (qsizetype s = 0; s < sides.size(); ++s) {
            if (sides.at(s).setup)
                sides.at(s).setup();
            QElapsedTimer timer;
            DV_CALLGRIND_ZERO();
            timer.start();
            sides.at(s).run();
            const qint64 elapsed = timer.nsecsElapsed();
            DV_CALLGRIND_DUMP(sides.at(s).name);
            times[s].append(double(elapsed) / 1e6);
        }
    }
    for (qsizetype s = 0; s < sides.size(); ++s) {
        QList<double>& sorted = times[s];
        std::sort(sorted.begin(), sorted.end());
        std::printf("%s %.3f %.3f\n", sides.at(s).name, sorted.at(sorted.size() / 2), sorted.first());
    }
    std::fflush(stdout);
}

// The cases' options: "--case <name>" runs only that case (given more than once, those cases), "--runs <n>" sets
// the runs of each.
class CaseOptions
{
public:
    explicit CaseOptions(const QCoreApplication& app)
    {
        m_parser.addOptions({m_only, m_runs});
        m_parser.process(app);
    }
    bool only() const { return m_parser.isSet(m_only); }
    bool skips(const char* name) const
    {
        return m_parser.isSet(m_only) && !m_parser.values(m_only).contains(QLatin1String(name));
    }
    int runs(int defaultRuns) const
    {
        return m_parser.isSet(m_runs) ? std::max(1, m_parser.value(m_runs).toInt()) : defaultRuns;
    }

private:
    QCommandLineParser m_parser;
    const QCommandLineOption m_only{QStringLiteral("case"), QStringLiteral("Run only this case."),
                                    QStringLiteral("name")};
    const QCommandLineOption m_runs{QStringLiteral("runs"), QStringLiteral("Runs per case."), QStringLiteral("n")};
};
