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

// The cases' options: "--case <name>" runs only that case, "--runs <n>" sets the runs of each.
class CaseOptions
{
public:
    explicit CaseOptions(const QCoreApplication& app)
    {
        m_parser.addOptions({m_only, m_runs});
        m_parser.process(app);
    }
    bool skips(const char* name) const { return m_parser.isSet(m_only) && m_parser.value(m_only) != QLatin1String(name); }
    int runs(int defaultRuns) const
    {
        return m_parser.isSet(m_runs) ? std::max(1, m_parser.value(m_runs).toInt()) : defaultRuns;
    }

private:
    QCommandLineParser m_parser;
    const QCommandLineOption m_only{QStringLiteral("case"), QStringLiteral("Run only this case."), QStringLiteral("name")};
    const QCommandLineOption m_runs{QStringLiteral("runs"), QStringLiteral("Runs per case."), QStringLiteral("n")};
};
