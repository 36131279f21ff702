#include "Callgrind.h"
#include "extras/DockWindowCapture.h"
#include "platform/ShareableContent.h"
#include "support/ScreenCapturePermission.h"
#include "support/TestRoot.h"
#include "support/TestWindows.h"
#include "support/XvfbServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

// The live card previews' costs on a private Xvfb, one line per case:
//   "<case> <frames per second per preview> <CPU ms per preview per second> <X server CPU ms per preview per second>"
//   windows2   two 1120 × 700 windows of one app, each streamed to its card (560 × 350) for the run's seconds
//   windows8   the same with eight windows
// The CPU time is this process's (grabbing, scaling, converting, handing frames to the main thread) and the X
// server's (reading the windows' pixels), both divided by the previews and the seconds; each figure is the median
// of the runs, which follow each other on the same streams. Options: --case NAME, --seconds N (default 5), --runs N
// (default 3). Under callgrind each case's runs are dumped on their own, named after the case.
namespace {

double processSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// utime + stime of another process, in seconds.
double childSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void runCase(const char* name, int count, double seconds, int runs)
{
    XvfbServer server;
    if (!server.isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return;
    }
    TestRoot root;
    ScreenCapturePermission::write(root, true);
    QList<TestWindows::Window> toOpen;
    for (int i = 0; i < count; ++i) {
        const QRgb colour = qRgb(40 + 25 * i, 200 - 20 * i, 90);
        toOpen.append({QStringLiteral("Window %1").arg(i + 1), colour, QRect(10 * i, 12 * i, 1120, 700)});
    }
    const TestWindows windows(toOpen);
    const Result<QList<ShareableWindow>> shareable = ShareableContent::current(true, true);
    if (!windows.isReady() || !shareable) {
        std::fprintf(stderr, "the test windows did not open\n");
        return;
    }
    std::vector<std::unique_ptr<DockWindowCapture>> captures;
    QList<int> frames(count, 0);
    for (const ShareableWindow& window : *shareable) {
        const qsizetype index = windows.ids().indexOf(window.windowID);
        if (index < 0)
            continue;
        captures.push_back(std::make_unique<DockWindowCapture>(window));
        QObject::connect(captures.back().get(), &DockWindowCapture::imageChanged,
                         [&frames, index](const QImage&) { ++frames[index]; });
    }
    if (captures.size() != size_t(count)) {
        std::fprintf(stderr, "the test windows are not all shareable\n");
        return;
    }
    // The first frames pay for first use; the measured runs start after them.
    QEventLoop loop;
    for (auto& capture : captures)
        capture->start();
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    QList<double> rates, cpus, serverCpus;
    const double previews = double(captures.size());
    DV_CALLGRIND_ZERO();
    for (int run = 0; run < runs; ++run) {
        frames.fill(0);
        const double cpuStart = processSeconds();
        const double serverStart = childSeconds(server.processIdentifier());
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        const double elapsed = double(clock.nsecsElapsed()) / 1e9;
        const double cpu = processSeconds() - cpuStart;
        const double serverCpu = childSeconds(server.processIdentifier()) - serverStart;
        int total = 0;
        for (int n : frames)
            total += n;
        rates.append(double(total) / previews / elapsed);
        cpus.append(cpu * 1000 / previews / elapsed);
        serverCpus.append(serverCpu * 1000 / previews / elapsed);
    }
    DV_CALLGRIND_DUMP(name);
    for (auto& capture : captures)
        capture->stop();
    std::printf("%s %.2f %.2f %.2f\n", name, median(rates), median(cpus), median(serverCpus));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("case"), QStringLiteral("Only this case."), QStringLiteral("name")});
    parser.addOption({QStringLiteral("seconds"), QStringLiteral("Seconds each run streams."), QStringLiteral("n"),
                      QStringLiteral("5")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Measured runs of each case."), QStringLiteral("n"),
                      QStringLiteral("3")});
    parser.process(app);
    const QString only = parser.value(QStringLiteral("case"));
    const double seconds = std::max(0.5, parser.value(QStringLiteral("seconds")).toDouble());
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());
    const struct
    {
        const char* name;
        int count;
    } cases[] = {{"windows2", 2}, {"windows8", 8}};
    for (const auto& entry : cases) {
        if (only.isEmpty() || only == QLatin1String(entry.name))
            runCase(entry.name, entry.count, seconds, runs);
    }
    return 0;
}
