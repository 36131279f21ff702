#pragma once

#include "DockPreviewWindow.h"
#include "platform/ShareableWindow.h"

#include <QList>
#include <functional>

// Joins the shareable windows, the window server's stacking order and the app's Accessibility windows into the
// list of windows a gallery shows: on-screen windows first, frontmost first, then windows without a capture
// source (minimized, elsewhere, too small). No state; runs on the caller's thread and blocks on Accessibility.
class DockWindowCatalog
{
public:
    // Tells whether the caller gave up; the catalog then answers with an empty list.
    using Cancelled = std::function<bool()>;

    static constexpr double messagingTimeout = 0.15;
    static constexpr double minimumWidth = 48;
    static constexpr double minimumHeight = 36;
    // How far a capture's frame and an Accessibility window's bounds may differ and still match, in points.
    static constexpr double frameTolerance = 4;

    // captures may hold other apps' windows; ordering holds window numbers frontmost first.
    static QList<DockPreviewWindow> windows(qint32 processIdentifier, const QList<ShareableWindow>& captures,
                                            const QList<quint32>& ordering, const Cancelled& cancelled = {});

    // The Accessibility title when present and not empty, else the capture's, else "Untitled Window".
    static QString title(const std::optional<QString>& accessibilityTitle, const std::optional<QString>& captureTitle);
    // The window's tabs from the first tab group of two or more tabs within four levels; empty otherwise.
    static QList<DockPreviewTab> tabs(const AXUIElement& window, const Cancelled& cancelled = {});
};
