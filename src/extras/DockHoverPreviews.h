#pragma once

#include "DockHoverLocation.h"
#include "DockHoverTile.h"
#include "DockPreviewWindow.h"
#include "DockTileHitTest.h"
#include "model/DockLayout.h"
#include "platform/Result.h"
#include "platform/RunningApplications.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class DockWindowGallery;
class DockWindowPreviewPanel;
class DockWindowCapture;
class DockWindowRaise;

// The engine of the window previews shown while the pointer rests on an app's Dock tile. It is idle until
// turned on; while on, its sampling timer ticks eight times a second: it keeps the permissions fresh, asks the
// Dock which app tile is under the pointer, and after a dwell shows that app's windows in the gallery panel.
// Main thread only.
class DockHoverPreviews : public QObject
{
    Q_OBJECT

public:
    enum class Status
    {
        ready,
        noApplication,
        starting,
        noWindow,
        showing,
        failed,
        focusFailed,
    };

    static constexpr int sampleIntervalMilliseconds = 125;
    // How long the pointer rests on one tile before the previews open, and how long a lost tile is kept.
    static constexpr double dwellSeconds = 0.45;
    static constexpr double graceSeconds = 0.45;
    // A pointer standing still is hit-tested again only after this long.
    static constexpr double hitReuseSeconds = 0.25;
    static constexpr double permissionPeriodSeconds = 2;
    // The tile's frame grows by this much on every side while the tile is briefly not found.
    static constexpr double boundsSlack = 3;
    static constexpr int activeMonitorMilliseconds = 3000;
    static constexpr int inactiveMonitorMilliseconds = 6000;

    // System uptime in seconds.
    using Clock = std::function<double()>;
    // Whether the Dock's Accessibility tree can be read; runs on the thread pool.
    using AccessibilityProbe = std::function<bool()>;

    // The status line the Window Previews page shows.
    static QString text(Status status);
    // The status whose text this is exactly; nothing for any other text.
    static std::optional<Status> status(const QString& text);

    explicit DockHoverPreviews(QObject* parent = nullptr);
    ~DockHoverPreviews() override;

    // The probe of the program's Accessibility check; without one, Accessibility counts as missing.
    void setAccessibilityProbe(AccessibilityProbe probe) { m_probe = std::move(probe); }
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // An app's previewable windows (DockWindowListing::windows unless set): runs on the thread pool and gives up
    // with an empty list once cancelled() says so; fails when the window server cannot be asked.
    using WindowLister = std::function<Result<QList<DockPreviewWindow>>(qint32 processIdentifier,
                                                                        const std::function<bool()>& cancelled)>;
    void setWindowLister(WindowLister lister) { m_lister = std::move(lister); }

    bool hasAccessibility() const { return m_hasAccessibility; }
    bool hasScreenRecording() const { return m_hasScreenRecording; }
    bool hasPermissions() const { return m_hasAccessibility && m_hasScreenRecording; }
    Status status() const { return m_status; }
    DockEdge dockEdge() const { return m_dockEdge; }
    // The outcome of an Accessibility probe, published on the main thread; announced when it changes.
    void setHasAccessibility(bool readable);

    // On: the status is ready and the sampling timer runs (once, however often it is turned on). Off: the timer
    // is stopped and released, and any hover ends.
    void setEnabled(bool enabled);
    // The sampling timer while on, else none.
    const QTimer* samplingTimer() const { return m_timer; }

    // Permissions. refreshPermissions reads Screen Recording and the Dock's edge at once and starts an
    // Accessibility check without waiting for it; refreshAccessibility hands its answer to done, and callers that
    // ask while a check runs share it (one probe).
    void refreshPermissions();
    void refreshAccessibility(std::function<void(bool)> done = {});
    // Checks Accessibility now and again 3 s (active) or 6 s (inactive) after each answer, until stopped.
    void monitorAccessibility(bool isActive);
    void stopMonitoringAccessibility();
    bool isMonitoringAccessibility() const { return m_monitoring; }
    void requestAccessibility();
    void openAccessibilitySettings();
    void requestScreenRecording();

    // The tile the current hover is about, and what it shows.
    std::optional<DockHoverTile::Identity> hoveredTile() const { return m_hoveredTile; }
    DockWindowGallery* gallery() const { return m_gallery; }
    DockWindowPreviewPanel* previewPanel() const { return m_previewPanel; }

Q_SIGNALS:
    void statusChanged(DockHoverPreviews::Status status);
    void hasAccessibilityChanged(bool readable);
    void hasScreenRecordingChanged(bool allowed);
    // A capture begins for the running app behind the hovered tile (after the dwell).
    void captureStarted(const RunningApplications::Application& app);

private:
    void setStatus(Status status);
    void setHasScreenRecording(bool allowed);
    void checkHover();
    void endHover();
    void openPrivacySettings(const QString& anchor);
    void startCapture(const RunningApplications::Application& app, const QRectF& iconFrame,
                      const DockHoverLocation& location);
    void showGallery(const RunningApplications::Application& app, QList<DockPreviewWindow> windows,
                     const QRectF& iconFrame, const DockHoverLocation& location);
    void captureVisibleWindows();
    void stopPage();
    void open(const DockPreviewWindow& window, const RunningApplications::Application& app,
              const std::optional<DockPreviewTab>& tab);
    void monitorTick();
    double now() const;
    std::optional<QPointF> pointerOnScreen() const;

    bool m_hasAccessibility = false;
    bool m_hasScreenRecording = false;
    Status m_status = Status::ready;
    QTimer* m_timer = nullptr;
    AccessibilityProbe m_probe;
    Clock m_clock;

    double m_nextPermissionCheck = 0;
    bool m_accessibilityCheckRunning = false;
    QList<std::function<void(bool)>> m_accessibilityWaiters;
    bool m_monitoring = false;
    bool m_monitorActive = true;
    QTimer* m_monitor = nullptr;
    DockEdge m_dockEdge = DockEdge::bottom;

    DockTileHitTest m_hitTest;
    std::optional<QPointF> m_lastPoint;
    std::optional<DockHoverTile> m_lastHit;
    double m_lastHitTime = 0;
    std::optional<DockHoverTile::Identity> m_hoveredTile;
    std::optional<QRectF> m_hoveredBounds;
    double m_hoverBegan = 0;
    std::optional<double> m_hitMissingSince;
    std::optional<QPointF> m_captureOrigin;
    bool m_triedPreview = false;
    // Set to true to cancel the running capture or raise; each is replaced by a new one for the next.
    std::shared_ptr<std::atomic_bool> m_captureCancelled;
    QPointer<DockWindowRaise> m_focus;
    DockWindowGallery* m_gallery = nullptr;
    DockWindowPreviewPanel* m_previewPanel = nullptr;
    WindowLister m_lister;
    // The live pictures of the visible page's cards.
    QList<DockWindowCapture*> m_streams;
};
