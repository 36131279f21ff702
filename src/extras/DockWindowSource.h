#pragma once

#include "DockPreviewWindow.h"
#include "platform/RunningApplications.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <functional>
#include <optional>

// What the window previews need of the window system: an app's windows as the gallery lists them, a picture of
// one window, and bringing a window to the front. The calls block and run on the thread pool.
class DockWindowSource
{
public:
    virtual ~DockWindowSource() = default;

    // The app's previewable windows, on-screen ones first in stacking order, ids 0, 1, 2, …; empty when the app
    // has none. Gives up with an empty list once cancelled() says so.
    virtual QList<DockPreviewWindow> windows(qint64 processIdentifier, const std::function<bool()>& cancelled) = 0;
    // A picture of the window scaled to size; nothing when it cannot be had.
    virtual std::optional<QImage> capture(const DockCaptureWindow& window, const QSize& size) = 0;
    // Un-minimizes and raises the window, brings its app forward and selects the tab; true when the window is in
    // front afterwards.
    virtual bool raise(const DockPreviewWindow& window, const RunningApplications::Application& app,
                       const std::optional<DockPreviewTab>& tab) = 0;
};
