/*
 * Shows one icon and has a DockIconRenderer alter it when a shape or effect asks for that. The
 * setters store their value and call keyChanged(), which compares request() with the key of the
 * last start; a hidden widget waits until showEvent() makes the same comparison. A result arrives
 * through the rendered signal into m_image, which paintEvent() prefers to the plain icon.
 */
#include "SampleIconArtwork.h"

#include "model/DockIconItem.h"
#include "preview/MacPreviewMedia.h"
#include "preview/PreviewSymbol.h"

#include <QPainter>

namespace {

const QString renderID = QStringLiteral("sample");

} // namespace

SampleIconArtwork::SampleIconArtwork(QWidget* parent) : SampleIconArtwork(0, std::nullopt, std::nullopt, parent) {}

SampleIconArtwork::SampleIconArtwork(int shape, const std::optional<IconTheme>& effect,
                                     const std::optional<Source>& source, QWidget* parent)
    : QWidget(parent), m_shape(shape), m_effect(effect), m_source(source)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_renderer, &DockIconRenderer::rendered, this,
            [this](const QHash<QString, DockArtwork>&, const QHash<QString, QImage>& images) {
                const auto found = images.constFind(renderID);
                // Results are looked up by the ID given to the job; without one for it the plain
                // icon shows.
                m_image = found != images.constEnd() ? std::optional<QImage>(*found) : std::nullopt;
                update();
            });
}

const std::optional<QImage>& SampleIconArtwork::original()
{
    // The lookup runs on the first call and its result is kept, even when no icon was found.
    static const std::optional<QImage> photos = [] {
        const QHash<QString, QImage>& icons = MacPreviewMedia::dockAppIcons();
        const auto found = icons.constFind(QStringLiteral("com.apple.Photos"));
        return found != icons.constEnd() ? std::optional<QImage>(*found) : std::nullopt;
    }();
    return photos;
}

void SampleIconArtwork::setShape(int shape)
{
    m_shape = shape;
    keyChanged();
}

void SampleIconArtwork::setEffect(const std::optional<IconTheme>& effect)
{
    m_effect = effect;
    keyChanged();
}

void SampleIconArtwork::setSource(const std::optional<Source>& source)
{
    m_source = source;
    keyChanged();
}

void SampleIconArtwork::setDarkIcons(bool dark)
{
    m_darkIcons = dark;
    keyChanged();
}

SampleIconArtwork::Request SampleIconArtwork::request() const
{
    Request request;
    request.shape = m_shape;
    request.effect = m_effect;
    // The key holds the source's id, not its image or name, so a different image needs a different
    // id to be rendered anew.
    if (m_source)
        request.sourceID = m_source->id;
    request.darkIcons = m_darkIcons;
    return request;
}

std::optional<QImage> SampleIconArtwork::icon() const
{
    // A source without a usable image yields nothing here instead of falling back to the default
    // icon, so the placeholder symbol is painted.
    if (m_source)
        return m_source->image && !m_source->image->isNull() ? m_source->image : std::nullopt;
    return original();
}

void SampleIconArtwork::keyChanged()
{
    if (isVisible() && m_started != request())
        startRendering();
    update();
}

void SampleIconArtwork::startRendering()
{
    // Recorded before the early returns below, so a key that needs no rendering, or cannot have
    // one, is not tried again at each show.
    m_started = request();
    m_renderer.cancel();
    // Drops the image of the old key, so the plain icon shows in the meantime.
    m_image.reset();
    if (m_shape == 0 && (!m_effect || m_effect->effect == IconTheme::Effect::original))
        return;
    const std::optional<QImage> source = icon();
    if (!source)
        return;
    const QString name = m_source ? m_source->name : QStringLiteral("Photos");
    const std::optional<DockArtwork> artwork = DockIconItem::artwork(*source, name, m_darkIcons);
    if (!artwork)
        return;
    ++m_renderRuns;
    m_renderer.start({DockPreview::RenderJob{renderID, *artwork, m_shape, m_effect}});
}

void SampleIconArtwork::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started != request())
        startRendering();
}

void SampleIconArtwork::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<QImage> shown = m_image ? m_image : icon();
    const QRectF bounds(rect());
    if (!shown) {
        // The placeholder takes 60 % of the shorter side: 21 in a widget of 35 by 35.
        const double side = std::min(bounds.width(), bounds.height()) * 0.6;
        PreviewSymbol::paint(painter, QStringLiteral("app"), bounds.center(), side,
                             palette().color(QPalette::WindowText));
        return;
    }
    // Keeps the proportions: an image of 200 by 100 in 35 by 35 is drawn 35 by 17.5, with its top
    // at 8.75.
    QSizeF size = QSizeF(shown->size()).scaled(bounds.size(), Qt::KeepAspectRatio);
    const QRectF target(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.drawImage(target, *shown);
}
