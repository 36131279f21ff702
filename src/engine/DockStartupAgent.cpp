#include "DockStartupAgent.h"

#include "DockStartup.h"
#include "DockVantrelSetup.h"
#include "model/AppSettings.h"
#include "platform/AppBundle.h"
#include "platform/Numbers.h"
#include "platform/ProgramLibrary.h"
#include "platform/PropertyList.h"
#include "platform/RunningApplications.h"
#include "platform/Workspace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

qint64 monotonicNow()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// A bundle reached through a symbolic link is the same bundle: the listed path keeps the link it was opened through.
bool sameBundle(const QString& listed, const QString& own)
{
    if (QDir::cleanPath(listed) == QDir::cleanPath(own))
        return true;
    const QString canonical = QFileInfo(listed).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(own).canonicalFilePath();
}

} // namespace

double DockStartupAgent::pollInterval()
{
    return std::clamp(AppSettings::get(AppSettings::Key::agentPollInterval).toDouble(), 0.01, 3600.0);
}

void DockStartupAgent::run()
{
    if (DockStartup::agent().status() != AppService::Status::enabled)
        return;
    m_boot = DockStartup::bootID();
    m_lastSeen.reset();
    m_recent.clear();
    if (m_store.configured())
        startLoginAppIfNeeded();
    const double interval = pollInterval();
    for (;;) {
        if (!m_store.configured())
            return;
        const std::optional<qint32> pid = runningDock();
        if (pid && pid != m_lastSeen) {
            if (DockStartup::agent().status() != AppService::Status::enabled)
                return;
            const bool nativeAllowed = !DockVantrelSetup::read().featureBlock().has_value();
            const Result<Answer> answer = m_store.locked([&]() { return pass(nativeAllowed, *pid); });
            if (!answer || *answer == Answer::stop)
                return;
            startLoginAppIfNeeded();
        }
        sleep(interval);
    }
}

std::optional<qint32> DockStartupAgent::runningDock()
{
    for (const RunningApplications::Application& app : RunningApplications::list()) {
        if (app.bundleIdentifier == QStringLiteral("com.apple.dock") && !app.terminated)
            return static_cast<qint32>(app.processIdentifier);
    }
    return std::nullopt;
}

Result<DockStartupAgent::Answer> DockStartupAgent::pass(bool nativeAllowed, qint32 pid)
{
    if (!m_store.configured())
        return Answer::stop;
    Result<std::optional<DockStartupRecord>> read = m_store.read();
    if (!read)
        return read.error();
    if (!read->has_value())
        return Answer::stop;
    DockStartupRecord record = **read;
    const std::optional<DockStyle> native = record.nativeAppearance();
    if (!nativeAllowed || !record.shouldApply(pid, m_boot) || !native) {
        m_lastSeen = pid;
        return Answer::goOn;
    }
    const Result<void*> entry = ProgramLibrary::entry(dockCallsEntry);
    if (!entry) {
        ProgramLibrary::report(entry.error());
        return entry.error();
    }
    const DockCalls& dock = *reinterpret_cast<const DockCalls* (*)()>(*entry)();
    if (dock.currentDockPID() != pid)
        return Answer::goOn; // still starting; tried again on the next cycle

    m_lastSeen = pid;
    const qint64 now = monotonicNow();
    m_recent.removeIf([now](qint64 stamp) { return now - stamp > reapplyWindowMs; });
    if (m_recent.size() >= 2) {
        record.mark(m_boot, pid, severalRestarts);
    } else {
        m_recent.append(now);
        const ActionResult applied = dock.updateDock(*native);
        if (!applied.success) {
            record.mark(m_boot, pid, applied.message);
        } else if (const std::optional<qint32> restarted = dock.appliedDockPID(applied.message)) {
            m_lastSeen = restarted;
            record.mark(m_boot, restarted, std::nullopt);
        } else {
            record.mark(m_boot, pid, unverifiedRestart);
        }
    }
    if (Result<void> written = m_store.write(record); !written)
        return written.error();
    return Answer::goOn;
}

void DockStartupAgent::sleep(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(Numbers::clampedInteger(seconds * 1000, 1, 3'600'000)),
                       Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void DockStartupAgent::startLoginAppIfNeeded()
{
    const QString identifier = AppBundle::infoDictionary().value(QStringLiteral("CFBundleIdentifier")).toString();
    if (identifier.isEmpty())
        return;
    const QString bundle = QDir::cleanPath(AppBundle::bundlePath());
    for (const RunningApplications::Application& app : RunningApplications::list()) {
        if (app.bundleIdentifier != identifier || Workspace::hasTerminated(app) || app.processIdentifier == ::getpid())
            continue;
        if (app.bundlePath && sameBundle(*app.bundlePath, bundle))
            return;
    }
    const Result<RunningApplications::Application> opened =
        Workspace::openApplication(bundle, {DockStartup::backgroundAppArgument});
    if (!opened) {
        std::fprintf(stderr, "Dock Vantrel could not open its login app: %s\n",
                     opened.error().localizedDescription().toLocal8Bit().constData());
    }
}
