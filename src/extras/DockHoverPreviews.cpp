/*
 * Samples the pointer on a timer and moves one hover through its stages: a tile is found, the
 * dwell passes, its app is looked up and startCapture takes over. checkHover drives this, and
 * endHover undoes it from whatever stage it has reached, whether the pointer left, a permission
 * went missing, the Dock moved or the engine was turned off. m_hoveredTile marks a hover as alive,
 * so it has to be set before the rest of the hover state: endHover returns at once without it.
 * Accessibility is probed in the background, so decisions here use the last answer received.
 */
#include "DockHoverPreviews.h"

#include "DockPreviewLog.h"
#include "DockWindowGallery.h"
#include "DockWindowListing.h"
#include "DockWindowPreviewPanel.h"
#include "DockWindowRaise.h"
#include "platform/Accessibility.h"
#include "platform/Background.h"
#include "platform/Pointer.h"
#include "platform/PreferenceDomain.h"
#include "platform/ScreenCaptureAccess.h"
#include "platform/SystemSettings.h"

#include <QTimer>
#include <QUrl>
#include <chrono>

Q_LOGGING_CATEGORY(dockPreviewLog, "local.varnokit.DockPreview")

namespace {

struct StatusText
{
    DockHoverPreviews::Status status;
    const char16_t* text;
};

// Read in both directions, by text() and by status(), so each text must stay unique: status()
// returns the first match.
constexpr StatusText statusTexts[] = {
    {DockHoverPreviews::Status::ready, u"Ready. Hover over an app with an open window."},
    {DockHoverPreviews::Status::noApplication, u"Open an app window to preview it."},
    {DockHoverPreviews::Status::starting, u"Opening the live preview\u2026"},
    {DockHoverPreviews::Status::noWindow, u"This app has no open windows available to preview."},
    {DockHoverPreviews::Status::showing, u"Showing the app\u2019s open windows."},
    {DockHoverPreviews::Status::failed, u"macOS couldn\u2019t preview this window. Move off the icon and try again."},
    {DockHoverPreviews::Status::focusFailed, u"macOS couldn\u2019t bring the selected window forward."},
};

// Monotonic, so a change of the wall clock cannot stretch or cut short the dwell and grace times.
double systemUptime()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DockEdge currentDockEdge()
{
    const QVariant value = PreferenceDomain(QStringLiteral("com.apple.dock")).value(QStringLiteral("orientation"));
    if (value.typeId() != QMetaType::QString)
        return DockEdge::bottom;
    return DockEdges::fromRawValue(value.toString()).value_or(DockEdge::bottom);
}

QRectF grown(const QRectF& frame, double by)
{
    return frame.adjusted(-by, -by, by, by);
}

bool holds(const QRectF& frame, QPointF p)
{
    return p.x() >= frame.left() && p.x() <= frame.right() && p.y() >= frame.top() && p.y() <= frame.bottom();
}

} // namespace

QString DockHoverPreviews::text(Status status)
{
    for (const StatusText& entry : statusTexts) {
        if (entry.status == status)
            return QString::fromUtf16(entry.text);
    }
    return {};
}

std::optional<DockHoverPreviews::Status> DockHoverPreviews::status(const QString& text)
{
    for (const StatusText& entry : statusTexts) {
        if (text == QString::fromUtf16(entry.text))
            return entry.status;
    }
    return std::nullopt;
}

DockHoverPreviews::DockHoverPreviews(QObject* parent)
    : QObject(parent), m_clock(systemUptime), m_lister(&DockWindowListing::windows)
{
}

DockHoverPreviews::~DockHoverPreviews()
{
    // The listing job holds its own reference to the flag, so it can still read it after the
    // engine is gone.
    if (m_captureCancelled)
        *m_captureCancelled = true;
    if (m_focus)
        m_focus->cancel();
    stopPage();
    // Deleted directly, because deleteLater would wait for an event loop that may no longer run at
    // shutdown.
    delete m_previewPanel;
}

double DockHoverPreviews::now() const
{
    return m_clock();
}

void DockHoverPreviews::setHasAccessibility(bool readable)
{
    if (m_hasAccessibility == readable)
        return;
    m_hasAccessibility = readable;
    Q_EMIT hasAccessibilityChanged(readable);
}

void DockHoverPreviews::setHasScreenRecording(bool allowed)
{
    if (m_hasScreenRecording == allowed)
        return;
    m_hasScreenRecording = allowed;
    Q_EMIT hasScreenRecordingChanged(allowed);
}

void DockHoverPreviews::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
}

void DockHoverPreviews::setEnabled(bool enabled)
{
    if (!enabled) {
        delete m_timer;
        m_timer = nullptr;
        // A raise is cancelled here and not in endHover, since open() ends the hover just before
        // it starts one.
        if (m_focus)
            m_focus->cancel();
        m_focus = nullptr;
        m_hitTest.forget();
        m_lastPoint.reset();
        m_lastHit.reset();
        endHover();
        return;
    }
    // Turning on twice must not reset the status of a hover in progress.
    if (m_timer)
        return;
    setStatus(Status::ready);
    refreshPermissions();
    // A child of the engine: the timer goes when the engine goes. Coarse timing lets the system coalesce it.
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::CoarseTimer);
    m_timer->setInterval(sampleIntervalMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &DockHoverPreviews::checkHover);
    m_timer->start();
}

void DockHoverPreviews::endHover()
{
    if (!m_hoveredTile)
        return;
    m_hoveredTile.reset();
    m_hoveredBounds.reset();
    m_hitMissingSince.reset();
    m_captureOrigin.reset();
    m_triedPreview = false;
    // Only these two describe a live hover. Outcomes such as noWindow or failed stay readable
    // after the pointer has left.
    if (m_status == Status::starting || m_status == Status::showing)
        setStatus(Status::ready);
    // Dropping the pointer alone would cancel nothing, as the running job keeps its own reference.
    if (m_captureCancelled)
        *m_captureCancelled = true;
    m_captureCancelled.reset();
    stopPage();
    if (m_previewPanel) {
        m_previewPanel->dismissPeek();
        // Hidden now and deleted later: a click on a card reaches this through the panel's own
        // callback, which must not lose its panel while it runs.
        m_previewPanel->hide();
        m_previewPanel->deleteLater();
        m_previewPanel = nullptr;
    }
    if (m_gallery) {
        m_gallery->deleteLater();
        m_gallery = nullptr;
    }
}

std::optional<QPointF> DockHoverPreviews::pointerOnScreen() const
{
    const QList<Screens::Screen> screens = Screens::list();
    if (screens.isEmpty())
        return std::nullopt;
    const QRectF primary = screens.first().frame;
    const QPointF pointer = Pointer::location();
    // Flips y within the primary screen, whichever screen the pointer is on: with a frame from 0
    // to 1080, a pointer at y 1000 becomes 80.
    return QPointF(pointer.x(), primary.y() + primary.height() - pointer.y());
}

void DockHoverPreviews::checkHover()
{
    const double time = now();
    if (time >= m_nextPermissionCheck)
        refreshPermissions();

    if (hasPermissions() && m_previewPanel) {
        const std::optional<QPointF> pointer = pointerOnScreen();
        // The hover stays while the pointer is over the panel or the bridge between icon and panel.
        if (pointer && m_previewPanel->containsPointer(*pointer))
            return;
    }

    // A pressed button counts as no location, so a click or drag on the Dock ends the hover. A
    // press over the panel has already returned above.
    const std::optional<DockHoverLocation> location =
        hasPermissions() && !Pointer::anyButtonPressed() ? DockHoverLocation::current(m_dockEdge) : std::nullopt;
    if (!location) {
        m_lastPoint.reset();
        endHover();
        return;
    }

    const QPointF point = location->quartzPoint;
    // Misses are reused like hits. For a still pointer, a hit test at 0 s serves the tick at 0.125
    // s, and the one at 0.25 s asks again. An empty m_lastPoint equals no point, so resetting it
    // forces a new test.
    if (!(m_lastPoint == point && time - m_lastHitTime < hitReuseSeconds)) {
        m_lastHit = m_hitTest.applicationTile(point);
        m_lastPoint = point;
        m_lastHitTime = time;
    }

    if (!m_lastHit) {
        // Losing the tile is forgiven only near its last known frame; farther out the hover ends
        // without grace.
        if (!m_hoveredBounds || !holds(grown(*m_hoveredBounds, boundsSlack), point)) {
            endHover();
            return;
        }
        // A pointer that has not moved since the capture began keeps its hover however long the
        // tile stays missing.
        if (m_captureOrigin == point)
            return;
        if (!m_hitMissingSince)
            m_hitMissingSince = time;
        // Counted from the first miss: one at 10.0 s ends the hover on the first tick from 10.45 s
        // on, unless the tile is found again before that.
        if (time - *m_hitMissingSince < graceSeconds)
            return;
        endHover();
        return;
    }

    m_hitMissingSince.reset();
    // endHover leaves m_lastHit alone, and must, because this reference into it is used after the
    // call below.
    const DockHoverTile& tile = *m_lastHit;
    if (m_hoveredTile != tile.identity) {
        endHover();
        m_hoveredTile = tile.identity;
        m_hoverBegan = time;
        // Without bounds, a 12-point square around the pointer stands in: a pointer at (100, 50)
        // gives 94 to 106 across and 44 to 56 down.
        m_hoveredBounds = tile.element.bounds().value_or(QRectF(point - QPointF(6, 6), QSizeF(12, 12)));
        return;
    }

    // One attempt per hover, so a failed or empty listing is not repeated every tick; leaving the
    // tile allows another.
    if (time - m_hoverBegan < dwellSeconds || m_triedPreview)
        return;
    m_triedPreview = true;
    const std::optional<RunningApplications::Application> app = DockTileHitTest::runningApplication(tile);
    if (!app) {
        setStatus(Status::noApplication);
        return;
    }
    setStatus(Status::starting);
    qCInfo(dockPreviewLog, "Dock app identified. Looking for its open windows.");
    // Read again because the tile may have moved during the dwell; if that fails, the earlier
    // frame still anchors the panel.
    if (const std::optional<QRectF> bounds = tile.element.bounds())
        m_hoveredBounds = bounds;
    m_captureOrigin = point;
    const QRectF iconFrame = location->anchor(m_hoveredBounds);
    startCapture(*app, iconFrame, *location);
}

void DockHoverPreviews::refreshPermissions()
{
    refreshAccessibility();
    setHasScreenRecording(ScreenCaptureAccess::preflight());
    const DockEdge edge = currentDockEdge();
    if (edge != m_dockEdge) {
        m_dockEdge = edge;
        m_lastPoint.reset();
        endHover();
    }
    m_nextPermissionCheck = now() + permissionPeriodSeconds;
    // The check started above has usually not answered yet, so this goes by the previous answer; a
    // later refusal ends the hover in its own callback.
    if (!m_hasAccessibility || !m_hasScreenRecording)
        endHover();
}

void DockHoverPreviews::refreshAccessibility(std::function<void(bool)> done)
{
    if (done)
        m_accessibilityWaiters.append(std::move(done));
    if (m_accessibilityCheckRunning)
        return;
    m_accessibilityCheckRunning = true;
    AccessibilityProbe probe = m_probe;
    inBackground(
        this, [probe] { return probe ? probe() : false; },
        [this](bool readable) {
            setHasAccessibility(readable);
            if (!readable)
                endHover();
            // Cleared, and the list emptied, before the waiters run: a waiter that asks again then
            // starts a new probe and does not alter the list being walked.
            m_accessibilityCheckRunning = false;
            const QList<std::function<void(bool)>> waiters = std::exchange(m_accessibilityWaiters, {});
            for (const std::function<void(bool)>& waiter : waiters)
                waiter(readable);
        });
}

void DockHoverPreviews::monitorAccessibility(bool isActive)
{
    // Stored even when monitoring already runs; the new pace applies from the next time the timer
    // is started.
    m_monitorActive = isActive;
    if (m_monitoring)
        return;
    m_monitoring = true;
    if (!m_monitor) {
        m_monitor = new QTimer(this);
        m_monitor->setSingleShot(true);
        connect(m_monitor, &QTimer::timeout, this, &DockHoverPreviews::monitorTick);
    }
    monitorTick();
}

void DockHoverPreviews::monitorTick()
{
    refreshAccessibility([this](bool) {
        // Stopping and restarting during one check leaves two waiters on the same answer; the
        // first starts the timer and the second finds it active.
        if (m_monitoring && !m_monitor->isActive())
            m_monitor->start(m_monitorActive ? activeMonitorMilliseconds : inactiveMonitorMilliseconds);
    });
}

void DockHoverPreviews::stopMonitoringAccessibility()
{
    m_monitoring = false;
    if (m_monitor)
        m_monitor->stop();
}

void DockHoverPreviews::requestAccessibility()
{
    const bool trusted = Accessibility::isProcessTrustedWithPrompt();
    // Being trusted is not enough: if the last probe could not read the Dock, the settings open as
    // well.
    if (!(trusted && m_hasAccessibility))
        openPrivacySettings(QStringLiteral("Privacy_Accessibility"));
    refreshPermissions();
}

void DockHoverPreviews::openAccessibilitySettings()
{
    openPrivacySettings(QStringLiteral("Privacy_Accessibility"));
}

void DockHoverPreviews::requestScreenRecording()
{
    if (!ScreenCaptureAccess::request())
        openPrivacySettings(QStringLiteral("Privacy_ScreenCapture"));
    refreshPermissions();
}

void DockHoverPreviews::openPrivacySettings(const QString& anchor)
{
    const QUrl url(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?") + anchor);
    if (url.isValid())
        SystemSettings::open(url);
}
