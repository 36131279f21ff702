#include "Callgrind.h"
#include "extras/DockPreviewConfiguration.h"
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
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

// The live card previews' costs on a private Xvfb, one line per case:
//   "<case> <frames per second per preview> <CPU ms per preview per second> <X server CPU ms per preview per second>"
//   windows2   two 1120 × 700 windows of one app, each streamed to its card (560 × 350) for the run's seconds
//   windows8   the same with eight windows
// The CPU time is this process's (grabbing, scaling, converting, handing frames to the main thread) and the X
// server's (reading the windows' pixels), both divided by the previews and the seconds; each figure is the median
// of the runs, which follow each other on the same streams. Options: --case NAME, --seconds N (default 5), --runs N
// (default 3). Each case's runs alternate with runs of "<case>Qt", plain Qt streaming the same windows: a thread for
// each that reads the window with xcb_get_image as often as the previews do, scales it smoothly with
// QImage::scaled to the card's size and hands it to the main thread. Under callgrind each case's runs are dumped on
// their own, named after the case.
namespace {

// Plain Qt's stream of one window.
class PlainStream
{
public:
    PlainStream(quint32 window, QSize size, QSize card, int* frames)
        : m_window(window), m_size(size), m_card(card), m_frames(frames)
    {
    }
    ~PlainStream() { stop(); }

    void start()
    {
        m_stopping = false;
        m_thread = std::thread([this] { run(); });
    }
    void stop()
    {
        m_stopping = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void run()
    {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const auto interval = std::chrono::microseconds(1000000 / 8);
        auto next = std::chrono::steady_clock::now();
        while (!m_stopping) {
            std::this_thread::sleep_until(next);
            next = std::max(next + interval, std::chrono::steady_clock::now());
            xcb_get_image_reply_t* reply =
                xcb_get_image_reply(connection,
                                    xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, 0, 0,
                                                  quint16(m_size.width()), quint16(m_size.height()), ~0u),
                                    nullptr);
            if (!reply)
                continue;
            const QImage picture(
                xcb_get_image_data(reply), m_size.width(), m_size.height(), m_size.width() * 4, QImage::Format_RGB32,
                [](void* owned) { std::free(owned); }, reply);
            const QImage card = picture.scaled(m_card, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QMetaObject::invokeMethod(
                qApp, [frames = m_frames, card] { ++*frames; }, Qt::QueuedConnection);
        }
        xcb_disconnect(connection);
    }

    const quint32 m_window;
    const QSize m_size;
    const QSize m_card;
    int* m_frames;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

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
    const StreamConfiguration configuration = dockPreviewConfiguration(QSizeF(1120, 700), 560);
    QList<int> plainFrames(count, 0);
    std::vector<std::unique_ptr<PlainStream>> plain;
    for (int i = 0; i < count; ++i) {
        plain.push_back(std::make_unique<PlainStream>(
            windows.ids().at(i), QSize(1120, 700), QSize(configuration.width, configuration.height), &plainFrames[i]));
    }
    QEventLoop loop;
    const double previews = double(captures.size());
    // One measured run: what the streams do in the run's seconds, after half a second that pays for first use.
    const auto measure = [&](QList<int>& counted, QList<double>& rates, QList<double>& cpus,
                             QList<double>& serverCpus) {
        QTimer::singleShot(500, &loop, &QEventLoop::quit);
        loop.exec();
        counted.fill(0);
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
        for (int n : counted)
            total += n;
        rates.append(double(total) / previews / elapsed);
        cpus.append(cpu * 1000 / previews / elapsed);
        serverCpus.append(serverCpu * 1000 / previews / elapsed);
    };
    QList<double> rates, cpus, serverCpus;
    QList<double> plainRates, plainCpus, plainServerCpus;
    for (int run = 0; run < runs; ++run) {
        for (auto& capture : captures)
            capture->start();
        DV_CALLGRIND_ZERO();
        measure(frames, rates, cpus, serverCpus);
        DV_CALLGRIND_DUMP(name);
        for (auto& capture : captures)
            capture->stop();
        for (auto& stream : plain)
            stream->start();
        DV_CALLGRIND_ZERO();
        measure(plainFrames, plainRates, plainCpus, plainServerCpus);
        DV_CALLGRIND_DUMP((QByteArray(name) + "Qt").constData());
        for (auto& stream : plain)
            stream->stop();
        // Frames handed over after the run has ended.
        QCoreApplication::processEvents();
    }
    std::printf("%s %.2f %.2f %.2f\n", name, median(rates), median(cpus), median(serverCpus));
    std::printf("%sQt %.2f %.2f %.2f\n", name, median(plainRates), median(plainCpus), median(plainServerCpus));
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
