#pragma once

#include "DockPreview.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

// Renders the sample Dock's tile artwork (icon theme, then shape) off the main thread. One run is current at a
// time: starting another cancels the one in flight, which starts no further tile and whose result is never
// delivered. Only a run that completed uncancelled emits rendered(), on the thread that owns this object.
// Tiles are rendered in memory, several at once on the global thread pool; nothing is encoded.
class DockIconRenderer : public QObject
{
    Q_OBJECT

public:
    // How long after a renderer's last delivered run the decoded sources of every renderer are kept, unless a run
    // has started since.
    static constexpr int sourceKeepMilliseconds = 500;
    // The work for one job, giving artwork bytes; nothing skips the tile. Runs on a pool thread.
    using JobRenderer = std::function<std::optional<DockArtwork>(const DockPreview::RenderJob&)>;

    // A run's tiles by id: their artwork names (bytes only from a JobRenderer) and their pictures.
    struct Rendered
    {
        QHash<QString, DockArtwork> artwork;
        QHash<QString, QImage> images;
    };

    explicit DockIconRenderer(QObject* parent = nullptr);
    // Cancels the run in flight and waits for the pool thread to let go of it.
    ~DockIconRenderer() override;

    void start(const QList<DockPreview::RenderJob>& jobs);
    void cancel();
    bool isRunning() const { return m_current != nullptr; }

    // Replaces the in-memory theme-and-shape step, for tests that need to hold a run in place. The replacement
    // runs the jobs one at a time in order, so a run held at one job has started no later one.
    void setJobRenderer(JobRenderer renderer) { m_jobRenderer = std::move(renderer); }

    // The theme applied (when the job has one), then the shape; nothing when either step fails.
    static std::optional<QImage> renderImage(const DockPreview::RenderJob& job);
    // renderImage() as PNG bytes (encoded once, quickly), named as the theme names its artwork.
    static std::optional<DockArtwork> renderJob(const DockPreview::RenderJob& job);
    // The jobs in order, checking for cancellation before each; a later job with the same id replaces an
    // earlier one.
    static QHash<QString, DockArtwork> renderAll(const QList<DockPreview::RenderJob>& jobs,
                                                 const std::atomic<bool>& cancelled, const JobRenderer& renderer);
    // renderImage() for every job (premultiplied pixels as ARGB32, as the painter draws them), several at once on
    // the global thread pool and on the calling thread; no job starts once cancelled is set. A later job with the
    // same id replaces an earlier one.
    static Rendered renderImages(const QList<DockPreview::RenderJob>& jobs, const std::atomic<bool>& cancelled);
    // The bytes of decoded sources kept for the next run.
    static qint64 keptSourceBytes();

Q_SIGNALS:
    void rendered(const QHash<QString, DockArtwork>& artwork, const QHash<QString, QImage>& images);

private:
    struct Run
    {
        std::atomic<bool> cancelled{false};
    };

    void finish(const std::shared_ptr<Run>& run, const Rendered& result);

    QThreadPool m_pool;
    std::shared_ptr<Run> m_current;
    JobRenderer m_jobRenderer;
    QTimer m_release;
};
