#include "ProcessUsage.h"
#include "platform/DockTile.h"
#include "support/StandInDockTree.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>

// A widget app while it shows its tile: a stand-in Mac with a Dock and the widget selected, the host of the built
// bundle started on it. Once its tile is drawn and a settling time has passed, its resident memory and its processor
// time (all its threads, in nanoseconds) are read over the measured time, which takes in the redraws at the whole
// minutes. Beside it, over the same seconds, bench_plain_widget_tile draws a clock tile with a plain QGuiApplication.
// Prints "widgethost-resident <median MB> <min MB>" and "widgethost-cpu <median> <min percent of a core>" over the
// runs, and the same for "widgethostQt", the plain drawing.
//     bench_widgethost [-settle <s>] [-seconds <s>] [-runs <n>] [-widget <raw value>]

using ProcessUsage::option;
using ProcessUsage::residentKilobytes;
using ProcessUsage::runNanoseconds;

namespace {

QString bundleName(const QString& widget)
{
    if (widget == QStringLiteral("analog-clock"))
        return QStringLiteral("Dock Vantrel Analog Clock.app");
    if (widget == QStringLiteral("calendar"))
        return QStringLiteral("Dock Vantrel Calendar.app");
    if (widget == QStringLiteral("battery"))
        return QStringLiteral("Dock Vantrel Battery.app");
    return QStringLiteral("Dock Vantrel Clock.app");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const double settle = option(arguments, QStringLiteral("-settle"), 3);
    const double seconds = option(arguments, QStringLiteral("-seconds"), 60);
    const int runs = std::max(1, static_cast<int>(option(arguments, QStringLiteral("-runs"), 1)));
    const qsizetype widgetAt = arguments.indexOf(QStringLiteral("-widget"));
    const QString widget = widgetAt > 0 ? arguments.value(widgetAt + 1) : QStringLiteral("clock");

    TestRoot root;
    root.writePreferences(QStringLiteral("local.varnokit"),
                          {{QStringLiteral("dockVantrelStandaloneWidgets"), QStringList{widget}}});
    StandInDockTree::write(root, StandInDockTree::dockWithTiles(
                                     QRectF(400, 1000, 64, 64),
                                     {StandInDockTree::appTile(QStringLiteral("Finder"), QRectF(400, 1000, 64, 64))}));
    const QString bundle =
        QStringLiteral(DOCK_VANTREL_BIN_DIR "/Dock Vantrel.app/Contents/Library/LoginItems/") + bundleName(widget);
    const DockTile tile(QStringLiteral("local.varnokit.widget.") + widget, bundle, QString());

    const QString plainTile = root.path(QStringLiteral("plain-tile/tile.png"));
    QList<double> resident[2], cpu[2];
    for (int run = 0; run < runs; ++run) {
        QFile::remove(tile.imagePath());
        QFile::remove(plainTile);
        // The host and the plain drawing run side by side over the same seconds.
        QProcess children[2];
        const QString programs[2] = {bundle + QStringLiteral("/Contents/MacOS/dock-vantrel-widget"),
                                     QStringLiteral(DOCK_VANTREL_BENCH_DIR "/bench_plain_widget_tile")};
        const QStringList childArguments[2] = {{}, {plainTile}};
        const QString tiles[2] = {tile.imagePath(), plainTile};
        for (int kind = 0; kind < 2; ++kind) {
            children[kind].setProcessChannelMode(QProcess::ForwardedErrorChannel);
            children[kind].start(programs[kind], childArguments[kind]);
            if (!children[kind].waitForStarted())
                return 1;
        }
        for (int kind = 0; kind < 2; ++kind) {
            for (int wait = 0; wait < 200 && !QFile::exists(tiles[kind]); ++wait)
                QThread::msleep(50);
            if (!QFile::exists(tiles[kind])) {
                std::fprintf(stderr, "%s drew no tile\n", kind == 0 ? "the widget host" : "the plain drawing");
                return 1;
            }
        }
        QThread::msleep(static_cast<unsigned long>(settle * 1000));
        std::optional<qint64> before[2], after[2];
        for (int kind = 0; kind < 2; ++kind)
            before[kind] = runNanoseconds(children[kind].processId());
        QThread::msleep(static_cast<unsigned long>(seconds * 1000));
        for (int kind = 0; kind < 2; ++kind) {
            after[kind] = runNanoseconds(children[kind].processId());
            const qint64 kilobytes = residentKilobytes(children[kind].processId());
            const bool running = !children[kind].waitForFinished(1);
            children[kind].terminate();
            children[kind].waitForFinished(5000);
            if (!before[kind] || !after[kind] || !running) {
                std::fprintf(stderr, "a child ended before the measurement did\n");
                return 1;
            }
            resident[kind].append(double(kilobytes) / 1024.0);
            cpu[kind].append(double(*after[kind] - *before[kind]) / (seconds * 1e9) * 100.0);
        }
    }
    for (int kind = 0; kind < 2; ++kind) {
        std::sort(resident[kind].begin(), resident[kind].end());
        std::sort(cpu[kind].begin(), cpu[kind].end());
        const char* name = kind == 0 ? "widgethost" : "widgethostQt";
        std::printf("%s-resident %.1f %.1f\n", name, resident[kind].at(runs / 2), resident[kind].first());
        std::printf("%s-cpu %.4f %.4f\n", name, cpu[kind].at(runs / 2), cpu[kind].first());
    }
    return 0;
}
