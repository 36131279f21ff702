#pragma once

#include "DockPreviewWindow.h"
#include "platform/Result.h"

#include <QList>
#include <functional>

// Lists one app's previewable windows for a hover: the window server's shareable windows and stacking order,
// joined by the window catalog. Runs on any thread.
class DockWindowListing
{
public:
    // Gives up with an empty list once cancelled() says so; fails when the shareable windows cannot be had.
    static Result<QList<DockPreviewWindow>> windows(qint32 processIdentifier, const std::function<bool()>& cancelled);
};
