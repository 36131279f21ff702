#include "DockIconRenderer.h"

#include "SharedImages.h"
#include "model/DockIconItem.h"
#include "model/ImageCodec.h"
#include "platform/ParallelWork.h"

#include <QMetaObject>
#include <QMutex>
#include <QScopeGuard>
#include <algorithm>
#include <vector>

namespace {

// Source artwork of recent runs, in the form the colour effects read: a new shape or theme renders the same
// sources again. Kept by the artwork's bytes or by the system image drawn into it. Shared by every thread; bounded
// by size, emptied when full and once no run has started for a while.
class SourceImages
{
public:
    std::optional<QImage> image(const QByteArray& bytes)
    {
        return kept(m_decoded, bytes, [&]() -> std::optional<QImage> {
            std::optional<QImage> image = ImageCodec::decode(bytes, ImageCodec::Orientation::stored);
            if (image)
                *image = image->convertToFormat(QImage::Format_RGBA8888);
            return image;
        });
    }

    // The pixels the artwork's PNG bytes decode to: unpremultiplied, 8 bits a channel.
    std::optional<QImage> image(const QImage& source)
    {
        return kept(m_drawn, source.cacheKey(), [&]() -> std::optional<QImage> {
            const QImage image = DockIconItem::artworkBitmap(source).convertToFormat(QImage::Format_RGBA8888);
            return image.isNull() ? std::nullopt : std::optional<QImage>(image);
        });
    }

    qint64 bytes()
    {
        const QMutexLocker lock(&m_mutex);
        return m_bytes;
    }

    void clear()
    {
        const QMutexLocker lock(&m_mutex);
        m_decoded.clear();
        m_drawn.clear();
        m_bytes = 0;
    }

private:
    static constexpr qint64 maximumBytes = 48LL * 1024 * 1024;

    template <typename Key, typename Make>
    std::optional<QImage> kept(QHash<Key, QImage>& images, const Key& key, const Make& make)
    {
        {
            const QMutexLocker lock(&m_mutex);
            const auto found = images.constFind(key);
            if (found != images.constEnd())
                return *found;
        }
        std::optional<QImage> image = make();
        if (!image)
            return std::nullopt;
        const QMutexLocker lock(&m_mutex);
        if (m_bytes + image->sizeInBytes() > maximumBytes) {
            m_decoded.clear();
            m_drawn.clear();
            m_bytes = 0;
        }
        if (!images.contains(key)) {
            images.insert(key, *image);
            m_bytes += image->sizeInBytes();
        }
        return image;
    }

    QMutex m_mutex;
    QHash<QByteArray, QImage> m_decoded;
    QHash<qint64, QImage> m_drawn;
    qint64 m_bytes = 0;
};

SourceImages& sourceImages()
{
    static SourceImages images;
    return images;
}

// The runs of every renderer not yet ended on their pool threads.
std::atomic<int> runsInFlight{0};

} // namespace

DockIconRenderer::DockIconRenderer(QObject* parent) : QObject(parent)
{
    // A cancelled run may still finish its current tiles while the next one starts.
    m_pool.setMaxThreadCount(2);
    // The steps of a drag reuse the sources; an editor left alone does not keep them.
    m_release.setSingleShot(true);
    m_release.setInterval(sourceKeepMilliseconds);
    connect(&m_release, &QTimer::timeout, this, [this] {
        // Another renderer's run still reads them: try again once it may have ended.
        if (runsInFlight.load() != 0) {
            m_release.start();
            return;
        }
        sourceImages().clear();
        SharedImages::instance().sweep();
    });
}

DockIconRenderer::~DockIconRenderer()
{
    cancel();
    m_pool.waitForDone();
    // The pictures of the sample this rendered for go with it, after its other members.
    QTimer::singleShot(0, [] { SharedImages::instance().sweep(); });
}

void DockIconRenderer::start(const QList<DockPreview::RenderJob>& jobs)
{
    cancel();
    m_release.stop();
    auto run = std::make_shared<Run>();
    m_current = run;
    const JobRenderer renderer = m_jobRenderer;
    ++runsInFlight;
    m_pool.start(
        [this, run, jobs, renderer] {
            const auto ended = qScopeGuard([] { --runsInFlight; });
            Rendered result;
            if (renderer)
                result.artwork = renderAll(jobs, run->cancelled, renderer);
            else
                result = renderImages(jobs, run->cancelled);
            if (run->cancelled.load())
                return;
            // The destructor waits for this task, so the object is alive when the call is queued.
            QMetaObject::invokeMethod(
                this, [this, run, result] { finish(run, result); }, Qt::QueuedConnection);
        },
        QThread::HighPriority);
}

void DockIconRenderer::cancel()
{
    if (!m_current)
        return;
    m_current->cancelled.store(true);
    m_current.reset();
    // A cancelled run never finishes, so its sources are let go from here.
    m_release.start();
}

qint64 DockIconRenderer::keptSourceBytes()
{
    return sourceImages().bytes();
}

void DockIconRenderer::finish(const std::shared_ptr<Run>& run, const Rendered& result)
{
    // A run cancelled after its last tile still reaches here; only the current one counts.
    if (run != m_current || run->cancelled.load())
        return;
    m_current.reset();
    m_release.start();
    Q_EMIT rendered(result.artwork, result.images);
    // The pictures the receivers replaced.
    SharedImages::instance().sweep();
}

std::optional<QImage> DockIconRenderer::renderImage(const DockPreview::RenderJob& job)
{
    if (job.source.isNull() && !job.artwork.valid())
        return std::nullopt;
    std::optional<QImage> image =
        job.source.isNull() ? sourceImages().image(job.artwork.data) : sourceImages().image(job.source);
    if (!image)
        return std::nullopt;
    if (job.theme) {
        Result<QImage> themed = job.theme->renderImage(*image);
        if (!themed)
            return std::nullopt;
        image = std::move(themed).value();
    }
    Result<std::optional<QImage>> shaped = DockArtwork::shapedImage(*image, job.shape);
    if (!shaped)
        return std::nullopt;
    if (shaped->has_value())
        return std::move(**shaped);
    return image;
}

std::optional<DockArtwork> DockIconRenderer::renderJob(const DockPreview::RenderJob& job)
{
    const std::optional<QImage> image = renderImage(job);
    if (!image)
        return std::nullopt;
    const std::optional<QByteArray> png = ImageCodec::encodeFastPng(*image);
    if (!png)
        return std::nullopt;
    return DockArtwork{job.theme ? job.theme->renderedName(job.artwork.name) : job.artwork.name, *png};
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

DockIconRenderer::Rendered DockIconRenderer::renderImages(const QList<DockPreview::RenderJob>& jobs,
                                                          const std::atomic<bool>& cancelled)
{
    const qsizetype count = jobs.size();
    std::vector<std::optional<QImage>> images(static_cast<std::size_t>(count));
    ParallelWork::forEach(count, [&](qsizetype i) {
        if (cancelled.load())
            return;
        // Premultiplied pixels in the order the painter draws, which it would otherwise reorder on its thread.
        std::optional<QImage> image = renderImage(jobs.at(i));
        if (image && image->format() == QImage::Format_RGBA8888_Premultiplied)
            image = image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Samples showing the same tiles keep one copy of each.
        if (image)
            image = SharedImages::instance().shared(*image);
        images[std::size_t(i)] = std::move(image);
    });

    Rendered result;
    if (cancelled.load())
        return result;
    for (qsizetype i = 0; i < count; ++i) {
        const DockPreview::RenderJob& job = jobs.at(i);
        if (!images[std::size_t(i)])
            continue;
        const QString name = job.theme ? job.theme->renderedName(job.artwork.name) : job.artwork.name;
        result.artwork.insert(job.id, DockArtwork{name, QByteArray()});
        result.images.insert(job.id, std::move(*images[std::size_t(i)]));
    }
    return result;
}
