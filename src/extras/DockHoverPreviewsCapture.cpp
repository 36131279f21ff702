// The capture half of DockHoverPreviews: listing the hovered app's windows, the gallery panel, the live pictures
// of the visible cards and the raise of a clicked card.
#include "DockHoverPreviews.h"
#include "DockPreviewLog.h"
#include "DockWindowGallery.h"
#include "DockWindowPreviewPanel.h"
#include "DockWindowSource.h"
#include "DockWindowThumbnail.h"
#include "platform/Background.h"

#include <QPointer>
#include <QTimer>
#include <cmath>

namespace {

int evenSide(double side)
{
    if (!std::isfinite(side) || side < 4)
        return 2;
    return std::max(2, static_cast<int>(side) / 2 * 2);
}

} // namespace

QSize DockHoverPreviews::previewSize(const QSizeF& frame, double maximum)
{
    if (!std::isfinite(frame.width()) || !std::isfinite(frame.height()))
        return QSize(2, 2);
    const double longer = std::max(frame.width(), frame.height());
    const double scale = longer > 0 ? std::min(maximum / longer, 1.0) : 1.0;
    return QSize(evenSide(frame.width() * scale), evenSide(frame.height() * scale));
}

void DockHoverPreviews::startCapture(const RunningApplications::Application& app, const QRectF& iconFrame,
                                     const DockHoverLocation& location)
{
    Q_EMIT captureStarted(app);
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_captureCancelled = cancelled;
    std::shared_ptr<DockWindowSource> source = m_source;
    if (!source) {
        setStatus(Status::failed);
        qCWarning(dockPreviewLog, "Could not list preview windows: %s %ld", "DockWindowSource", 0L);
        return;
    }
    const qint64 pid = app.processIdentifier;
    inBackground(
        this, [source, pid, cancelled] { return source->windows(pid, [cancelled] { return cancelled->load(); }); },
        [this, cancelled, app, iconFrame, location](QList<DockPreviewWindow> windows) {
            if (cancelled->load())
                return;
            if (windows.isEmpty()) {
                setStatus(Status::noWindow);
                return;
            }
            showGallery(app, std::move(windows), iconFrame, location);
        });
}

void DockHoverPreviews::showGallery(const RunningApplications::Application& app, QList<DockPreviewWindow> windows,
                                    const QRectF& iconFrame, const DockHoverLocation& location)
{
    const QString title = app.localizedName.value_or(QStringLiteral("Open Windows"));
    const qsizetype count = windows.size();
    m_gallery = new DockWindowGallery(title, std::move(windows), location.screenFrame.width(), this);
    QPointer<DockHoverPreviews> engine(this);
    m_previewPanel = new DockWindowPreviewPanel(
        m_gallery, iconFrame, location,
        [engine](int step) {
            if (!engine || !engine->m_gallery)
                return;
            engine->m_previewPanel->dismissPeek();
            engine->stopPage();
            engine->m_gallery->turnPage(step);
            engine->captureVisibleWindows();
        },
        [engine, app](const DockPreviewWindow& window, const std::optional<DockPreviewTab>& tab) {
            if (engine)
                engine->open(window, app, tab);
        });
    setStatus(Status::showing);
    m_previewPanel->present();
    qCInfo(dockPreviewLog, "Presented a Dock window gallery with %ld items.", long(count));
    captureVisibleWindows();
}

void DockHoverPreviews::captureVisibleWindows()
{
    if (!m_gallery)
        return;
    auto stopped = std::make_shared<std::atomic_bool>(false);
    m_pageStopped = stopped;
    for (const DockPreviewWindow& window : m_gallery->visibleWindows()) {
        if (!window.window)
            continue;
        DockWindowThumbnail* thumbnail = m_gallery->thumbnail(window.id);
        thumbnail->setUnavailable(false);
        thumbnail->setImage(QImage());
        // At most eight pictures a second, and never a second capture of a card while one runs.
        auto* stream = new QTimer(this);
        stream->setInterval(frameIntervalMilliseconds);
        auto busy = std::make_shared<bool>(false);
        connect(stream, &QTimer::timeout, this, [this, window, stopped, busy, stream] {
            if (!*busy)
                captureFrame(window, stopped, busy, stream);
        });
        m_streams.append(stream);
        stream->start();
        captureFrame(window, stopped, busy, stream);
    }
}

void DockHoverPreviews::captureFrame(const DockPreviewWindow& window, const std::shared_ptr<std::atomic_bool>& stopped,
                                     const std::shared_ptr<bool>& busy, QTimer* stream)
{
    *busy = true;
    std::shared_ptr<DockWindowSource> source = m_source;
    const DockCaptureWindow capture = *window.window;
    const QSize size = previewSize(capture.frame.size(), thumbnailMaximum);
    const int id = window.id;
    inBackground(
        this, [source, capture, size] { return source->capture(capture, size); },
        [this, stopped, busy, stream, id](std::optional<QImage> image) {
            *busy = false;
            if (stopped->load() || !m_gallery)
                return;
            DockWindowThumbnail* thumbnail = m_gallery->thumbnail(id);
            if (image) {
                thumbnail->setImage(*image);
                return;
            }
            thumbnail->setUnavailable(thumbnail->image().isNull());
            qCWarning(dockPreviewLog, "Window preview failed: %s %ld", "DockWindowSource", 0L);
            m_streams.removeOne(stream);
            stream->deleteLater();
        });
}

void DockHoverPreviews::stopPage()
{
    if (m_pageStopped)
        *m_pageStopped = true;
    m_pageStopped.reset();
    for (QTimer* stream : std::as_const(m_streams))
        delete stream;
    m_streams.clear();
}

void DockHoverPreviews::open(const DockPreviewWindow& window, const RunningApplications::Application& app,
                             const std::optional<DockPreviewTab>& tab)
{
    qCInfo(dockPreviewLog, "Dock preview selection clicked.");
    endHover();
    if (m_focusCancelled)
        *m_focusCancelled = true;
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_focusCancelled = cancelled;
    std::shared_ptr<DockWindowSource> source = m_source;
    inBackground(
        this, [source, window, app, tab] { return source && window.element && source->raise(window, app, tab); },
        [this, cancelled](bool raised) {
            if (cancelled->load())
                return;
            if (raised) {
                qCInfo(dockPreviewLog, "Activated the selected app and raised its window.");
                return;
            }
            if (m_status == Status::ready)
                setStatus(Status::focusFailed);
            qCWarning(dockPreviewLog, "Could not activate the selected app window.");
        });
}
