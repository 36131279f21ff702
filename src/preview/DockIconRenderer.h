#pragma once

#include "DockPreview.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

// Renders the sample Dock's tile artwork (icon theme, then shape) off the main thread. One run is current at a
// time: starting another cancels the one in flight, which stops before its next tile and whose result is never
// delivered. Only a run that completed uncancelled emits rendered(), on the thread that owns this object.
class DockIconRenderer : public QObject
{
    Q_OBJECT

public:
    // The work for one job; nothing skips the tile. Runs on a pool thread.
    using JobRenderer = std::function<std::optional<DockArtwork>(const DockPreview::RenderJob&)>;

    explicit DockIconRenderer(QObject* parent = nullptr);
    // Cancels the run in flight and waits for the pool thread to let go of it.
    ~DockIconRenderer() override;

    void start(const QList<DockPreview::RenderJob>& jobs);
    void cancel();
    bool isRunning() const { return m_current != nullptr; }

    // Replaces the theme-and-shape step, for tests that need to hold a run in place.
    void setJobRenderer(JobRenderer renderer) { m_jobRenderer = std::move(renderer); }

    // The theme applied (when the job has one), then the shape; nothing when either step fails.
    static std::optional<DockArtwork> renderJob(const DockPreview::RenderJob& job);
    // The jobs in order, checking for cancellation before each; a later job with the same id replaces an
    // earlier one.
    static QHash<QString, DockArtwork> renderAll(const QList<DockPreview::RenderJob>& jobs,
                                                 const std::atomic<bool>& cancelled, const JobRenderer& renderer);

Q_SIGNALS:
    void rendered(const QHash<QString, DockArtwork>& artwork);

private:
    struct Run
    {
        std::atomic<bool> cancelled{false};
    };

    void finish(const std::shared_ptr<Run>& run, const QHash<QString, DockArtwork>& artwork);

    QThreadPool m_pool;
    std::shared_ptr<Run> m_current;
    JobRenderer m_jobRenderer;
};
