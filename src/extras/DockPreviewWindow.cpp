#include "DockPreviewWindow.h"

#include "DockWindowRaise.h"

#include <QTimer>

DockWindowRaise* DockPreviewWindow::open(const RunningApplications::Application& app,
                                         const std::optional<DockPreviewTab>& tab, QObject* parent) const
{
    auto* raise = new DockWindowRaise(app, element, tab, parent);
    // Started from the event loop, so that the caller connects to finished() first.
    QTimer::singleShot(0, raise, &DockWindowRaise::start);
    return raise;
}
