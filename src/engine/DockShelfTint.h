#pragma once

#include "platform/AXUIElement.h"
#include "platform/Screens.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

class DockShelfTintPanel;
class QTimer;

// The tint overlay: a click-through panel of the application's own kept over the Dock's shelf, which the
// Dock's Accessibility tree gives, and hidden while the shelf is not wholly on a screen.
class DockShelfTint
{
public:
    static inline const QString permissionCheckArgument = QStringLiteral("--check-dock-access");
    static constexpr int trackerIntervalMs = 180;

    // Made on first use and never destroyed.
    static DockShelfTint& shared();

    // Runs this application's executable with permissionCheckArgument, by its absolute path and in "/", and waits
    // for it to end: true only when it exits with status 0. Any thread; it blocks its caller.
    static bool canReadDock();
    static bool canReadDock(const QString& executable);
    // Whether this process is trusted for Accessibility and the running Dock's children can be read.
    static bool probeDockAccess();

    // Main thread. A colour shows the overlay and keeps it on the shelf; no colour removes it. No radius means
    // automatic corners.
    void set(const std::optional<QColor>& color, std::optional<double> radius);

    // The shelf's rectangle in AppKit coordinates when it lies wholly on one of the screens; nothing otherwise.
    static std::optional<QRectF> shelfFrame(const AXUIElement& dock, const QList<Screens::Screen>& screens);
    // Half the shorter side at most; a third of it when no radius is asked for.
    static double cornerRadius(const QRectF& frame, std::optional<double> radius);

    bool isTracking() const { return m_tracker != nullptr; }
    // The panel, once a pass has found the shelf; null again after set with no colour.
    const DockShelfTintPanel* panel() const { return m_panel.get(); }

    DockShelfTint(const DockShelfTint&) = delete;
    DockShelfTint& operator=(const DockShelfTint&) = delete;

private:
    DockShelfTint();
    ~DockShelfTint();

    void refresh();
    void hide();

    std::unique_ptr<DockShelfTintPanel> m_panel;
    std::unique_ptr<QTimer> m_tracker;
    std::optional<AXUIElement> m_dock;
    std::optional<qint32> m_pid;
    std::optional<double> m_radius;
    std::optional<QColor> m_color;
};
