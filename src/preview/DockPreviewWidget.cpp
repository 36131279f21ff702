/*
 * Shows the sample Dock in a widget and keeps its model, icon renderer, painter and hover
 * animation in step. Edits go through change(), which alters m_preview and then calls refresh() to
 * fit the height, ask for icons and schedule a repaint. Icons, the desktop photo and animation
 * ticks arrive later through callbacks that store their result and call update(), so drawing
 * itself happens only in paintEvent(). Rendering runs for a visible widget: showEvent() starts it
 * and hideEvent() cancels it.
 */
#include "DockPreviewWidget.h"

#include "MacPreviewMedia.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

DockPreviewWidget::DockPreviewWidget(const DockStyle& style, const DockLayout& layout, bool indicators, QWidget* parent)
    : QWidget(parent), m_preview(style, layout, indicators)
{
    // Without tracking, Qt sends move events only while a button is held, and plain hovering would
    // go unnoticed.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Dock preview"));
    m_painter.setPalette(PreviewPalette::fromPalette(palette()));

    m_hoverAnimation.setStartValue(0.0);
    m_hoverAnimation.setEndValue(1.0);
    m_hoverAnimation.setDuration(int(std::lround(DockPreview::hoverAnimationSeconds * 1000)));
    connect(&m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_preview.setHoverProgress(value.toDouble());
        update();
    });
    connect(&m_renderer, &DockIconRenderer::rendered, this,
            [this](const QHash<QString, DockArtwork>& artwork, const QHash<QString, QImage>& images) {
                m_preview.setRenderedArtwork(artwork, images);
                update();
            });
    MacPreviewMedia::whenDesktopPhotoRead(this, [this](const std::optional<QImage>& photo) {
        m_painter.setPhoto(photo);
        m_photoReady = true;
        update();
        Q_EMIT photoArrived();
    });
    // The widget is not visible yet, so this sets the height but starts no rendering; showEvent()
    // does that.
    refresh();
}

void DockPreviewWidget::change(const std::function<void(DockPreview&)>& edit)
{
    edit(m_preview);
    refresh();
}

void DockPreviewWidget::setStyle(const DockStyle& style)
{
    change([&](DockPreview& preview) { preview.setStyle(style); });
}

void DockPreviewWidget::setDockLayout(const DockLayout& layout)
{
    change([&](DockPreview& preview) { preview.setLayout(layout); });
}

QSize DockPreviewWidget::sizeHint() const
{
    return QSize(480, int(std::ceil(m_preview.previewHeight())));
}

void DockPreviewWidget::refresh()
{
    // Rounded up so a fractional height is not cut off: 80.2 gives 81 pixels.
    setFixedHeight(int(std::ceil(m_preview.previewHeight())));
    if (isVisible())
        restartRendering();
    update();
}

void DockPreviewWidget::restartRendering()
{
    const DockPreview::RenderRequest request = m_preview.request();
    // An edit that leaves the request equal neither restarts a running render nor repeats a
    // finished one.
    if (m_request == request)
        return;
    m_request = request;
    m_renderer.start(m_preview.renderJobs());
}

void DockPreviewWidget::setHovered(const std::optional<QString>& id)
{
    // Moves within one tile end here; otherwise each would restart the animation from 0.
    if (id == m_preview.hoveredIcon())
        return;
    m_preview.setHoveredIcon(id);
    // start() does nothing on a running animation, so it is stopped first to begin again at 0 for
    // the new tile.
    m_hoverAnimation.stop();
    if (!m_preview.reduceMotion())
        m_hoverAnimation.start();
    update();
}

void DockPreviewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_painter.paint(painter, QRectF(rect()), m_preview);
}

void DockPreviewWidget::mouseMoveEvent(QMouseEvent* event)
{
    const DockPreviewGeometry geometry = DockPreviewGeometry::compute(m_preview, QRectF(rect()));
    const std::optional<int> index = geometry.tileAt(event->position(), m_preview);
    setHovered(index ? std::optional(m_preview.tiles().at(*index).id) : std::nullopt);
    QWidget::mouseMoveEvent(event);
}

void DockPreviewWidget::leaveEvent(QEvent* event)
{
    setHovered(std::nullopt);
    QWidget::leaveEvent(event);
}

void DockPreviewWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    restartRendering();
}

void DockPreviewWidget::hideEvent(QHideEvent* event)
{
    // A hidden sample renders nothing: a run it cancels starts again when shown, a finished one is kept.
    if (m_renderer.isRunning()) {
        m_renderer.cancel();
        // Were the request kept, restartRendering() would find it unchanged on the next show and
        // return without starting the cancelled run again.
        m_request.reset();
    }
    QWidget::hideEvent(event);
}

void DockPreviewWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        m_painter.setPalette(PreviewPalette::fromPalette(palette()));
    QWidget::changeEvent(event);
}
