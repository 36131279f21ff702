#include "DockIconRenderer.h"

#include <QMetaObject>

DockIconRenderer::DockIconRenderer(QObject* parent) : QObject(parent), m_jobRenderer(&DockIconRenderer::renderJob)
{
    // A cancelled run may still finish its current tile while the next one starts.
    m_pool.setMaxThreadCount(2);
}

DockIconRenderer::~DockIconRenderer()
{
    cancel();
    m_pool.waitForDone();
}

void DockIconRenderer::start(const QList<DockPreview::RenderJob>& jobs)
{
    cancel();
    auto run = std::make_shared<Run>();
    m_current = run;
    const JobRenderer renderer = m_jobRenderer;
    m_pool.start(
        [this, run, jobs, renderer] {
            const QHash<QString, DockArtwork> artwork = renderAll(jobs, run->cancelled, renderer);
            if (run->cancelled.load())
                return;
            // The destructor waits for this task, so the object is alive when the call is queued.
            QMetaObject::invokeMethod(
                this, [this, run, artwork] { finish(run, artwork); }, Qt::QueuedConnection);
        },
        QThread::HighPriority);
}

void DockIconRenderer::cancel()
{
    if (m_current)
        m_current->cancelled.store(true);
    m_current.reset();
}

void DockIconRenderer::finish(const std::shared_ptr<Run>& run, const QHash<QString, DockArtwork>& artwork)
{
    // A run cancelled after its last tile still reaches here; only the current one counts.
    if (run != m_current || run->cancelled.load())
        return;
    m_current.reset();
    Q_EMIT rendered(artwork);
}

std::optional<DockArtwork> DockIconRenderer::renderJob(const DockPreview::RenderJob& job)
{
    DockArtwork artwork = job.artwork;
    if (job.theme) {
        Result<DockArtwork> themed = job.theme->render(artwork);
        if (!themed)
            return std::nullopt;
        artwork = std::move(themed).value();
    }
    Result<DockArtwork> shaped = artwork.shaped(job.shape);
    if (!shaped)
        return std::nullopt;
    return std::move(shaped).value();
}

QHash<QString, DockArtwork> DockIconRenderer::renderAll(const QList<DockPreview::RenderJob>& jobs,
                                                        const std::atomic<bool>& cancelled, const JobRenderer& renderer)
{
    QHash<QString, DockArtwork> artwork;
    for (const DockPreview::RenderJob& job : jobs) {
        if (cancelled.load())
            return artwork;
        if (std::optional<DockArtwork> result = renderer(job))
            artwork.insert(job.id, std::move(*result));
    }
    return artwork;
}
