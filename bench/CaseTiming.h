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

// Runs several cases in turn, one run of each a round after one warm-up round, and prints each case's line as
// timeCase does: cases compared side by side see the same load of the machine.
inline void timeInterleaved(const QList<const char*>& names, int runs, const QList<std::function<void()>>& cases)
{
    for (const std::function<void()>& run : cases)
        run();
    QList<QList<double>> times(cases.size());
    for (int i = 0; i < runs; ++i) {
        for (qsizetype c = 0; c < cases.size(); ++c) {
            QElapsedTimer timer;
            timer.start();
            cases.at(c)();
            times[c].append(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    for (qsizetype c = 0; c < cases.size(); ++c) {
        std::sort(times[c].begin(), times[c].end());
        std::printf("%s %.3f %.3f\n", names.at(c), times[c].at(times[c].size() / 2), times[c].first());
    }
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
    bool only() const { return m_parser.isSet(m_only); }
    bool skips(const char* name) const
    {
        return m_parser.isSet(m_only) && m_parser.value(m_only) != QLatin1String(name);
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
