#include "DockWidgetHost.h"

#include "WidgetHost.h"
#include "platform/AtomicFile.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int quitPipe[2] = {-1, -1};

void requestQuit(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(quitPipe[1], &byte, 1);
}

QVariantMap infoDictionary(const QString& bundlePath)
{
    Result<QByteArray> bytes = AtomicFile::read(bundlePath + QStringLiteral("/Contents/Info.plist"), 1 << 20);
    const std::optional<QVariant> root = bytes ? PropertyList::fromXml(*bytes) : std::nullopt;
    return root && root->typeId() == QMetaType::QVariantMap ? root->toMap() : QVariantMap();
}

QString text(const QVariantMap& info, const QString& key, const QString& fallback)
{
    const QVariant value = info.value(key);
    return value.typeId() == QMetaType::QString && !value.toString().isEmpty() ? value.toString() : fallback;
}

} // namespace

QString DockWidgetHost::bundlePath(const QString& executable)
{
    return QDir::cleanPath(QFileInfo(executable).absolutePath() + QStringLiteral("/../.."));
}

std::optional<DockWidget> DockWidgetHost::widget(const QString& bundlePath)
{
    const QVariant value = infoDictionary(bundlePath).value(widgetKey);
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
    QGuiApplication app(argc, argv);

    // The workspace's quit request (SIGTERM) ends the event loop, so the tile leaves the Dock.
    if (::pipe2(quitPipe, O_CLOEXEC) == 0) {
        auto* notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        struct sigaction action = {};
        action.sa_handler = requestQuit;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    }

    const QVariantMap info = infoDictionary(bundle);
    const QString title = text(info, QStringLiteral("CFBundleName"), QFileInfo(bundle).completeBaseName());
    WidgetHost host(
        *shown, DockTile(text(info, QStringLiteral("CFBundleIdentifier"), shown->bundleIdentifier()), bundle, title));
    if (!host.start())
        return 0;
    app.exec();
    host.stop();
    return 0;
}
