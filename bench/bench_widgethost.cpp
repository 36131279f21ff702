#include "ProcessUsage.h"
#include "platform/DockTile.h"
#include "support/StandInDockTree.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <optional>

// A widget app while it shows its tile: a stand-in Mac with a Dock and the widget selected, the host of the built
// bundle started on it. Once its tile is drawn and a settling time has passed, its resident memory and its processor
// time (all its threads, in nanoseconds) are read over the measured time, which takes in the redraws at the whole
// minutes. Prints "widgethost-resident <MB>" and "widgethost-cpu <percent of a core>".
//     bench_widgethost [-settle <s>] [-seconds <s>] [-widget <raw value>]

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

    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(bundle + QStringLiteral("/Contents/MacOS/dock-vantrel-widget"), {});
    if (!host.waitForStarted())
        return 1;
    const qint64 pid = host.processId();
    for (int wait = 0; wait < 200 && !QFile::exists(tile.imagePath()); ++wait)
        QThread::msleep(50);
    if (!QFile::exists(tile.imagePath())) {
        std::fprintf(stderr, "the widget host drew no tile\n");
        host.kill();
        host.waitForFinished(5000);
        return 1;
    }
    QThread::msleep(static_cast<unsigned long>(settle * 1000));
    const std::optional<qint64> before = runNanoseconds(pid);
    QThread::msleep(static_cast<unsigned long>(seconds * 1000));
    const std::optional<qint64> after = runNanoseconds(pid);
    const qint64 resident = residentKilobytes(pid);
    const bool running = !host.waitForFinished(1);
    host.terminate();
    host.waitForFinished(5000);
    if (!before || !after || !running) {
        std::fprintf(stderr, "the widget host ended before the measurement did\n");
        return 1;
    }
    std::printf("widgethost-resident %.1f\n", static_cast<double>(resident) / 1024.0);
    std::printf("widgethost-cpu %.4f\n", static_cast<double>(*after - *before) / (seconds * 1e9) * 100.0);
    return 0;
}
