/*
 * Finds the bundle around the running executable, reads which widget it shows and runs a
 * WidgetHost in an offscreen Qt application. Signals travel through a pipe into the event loop,
 * whose end leads to stop(). A missing widget or bundle, or a refused start, returns before the
 * loop runs.
 */
#include "DockWidgetHost.h"

#include "WidgetHost.h"
#include "platform/BundleInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int quitPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write are allowed; quitting
// Qt from here isn't.
void requestQuit(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(quitPipe[1], &byte, 1);
}

} // namespace

QString DockWidgetHost::bundlePath(const QString& executable)
{
    // "/Apps/Clock.app/Contents/MacOS/Clock" gives "/Apps/Clock.app".
    return QDir::cleanPath(QFileInfo(executable).absolutePath() + QStringLiteral("/../.."));
}

std::optional<DockWidget> DockWidgetHost::widget(const QString& bundlePath)
{
    const std::optional<BundleInfo> bundle = BundleInfo::openAtRealPath(bundlePath);
    // No bundle gives an invalid QVariant, which the type test below turns away like a missing
    // key.
    const QVariant value = bundle ? bundle->infoDictionary().value(widgetKey) : QVariant();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return DockWidget::fromRawValue(value.toString());
}

int DockWidgetHost::run(int argc, char** argv)
{
    const QString bundle = bundlePath(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    const std::optional<DockWidget> shown = widget(bundle);
    if (!shown)
        return 0;

    // The tile is the host's only face and is drawn off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen here, so the variable must be set first.
    QGuiApplication app(argc, argv);

    // The workspace's quit request (SIGTERM) ends the event loop, so the tile leaves the Dock.
    if (::pipe2(quitPipe, O_CLOEXEC) == 0) {
        auto* notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        struct sigaction action = {};
        action.sa_handler = requestQuit;
        sigemptyset(&action.sa_mask);
        // Installed only once the pipe exists. A signal during start-up leaves its byte there
        // until exec() runs.
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    }

    const std::optional<BundleInfo> info = BundleInfo::openAtRealPath(bundle);
    if (!info)
        return 0;
    const QString title = info->string(QStringLiteral("CFBundleName")).value_or(QFileInfo(bundle).completeBaseName());
    WidgetHost host(*shown, DockTile(info->bundleIdentifier().value_or(shown->bundleIdentifier()), bundle, title));
    if (!host.start())
        return 0;
    app.exec();
    host.stop();
    return 0;
}
