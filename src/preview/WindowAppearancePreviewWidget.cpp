/*
 * Hosts the painter in a widget, holding the preview and a palette snapshot that paintEvent()
 * hands over on each repaint. The height is fixed from the caption font, so it is worked out again
 * when the font changes.
 */
#include "WindowAppearancePreviewWidget.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

WindowAppearancePreviewWidget::WindowAppearancePreviewWidget(const WindowAppearancePreview& preview, QWidget* parent)
    : QWidget(parent), m_preview(preview), m_palette(PreviewPalette::fromPalette(palette()))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(std::ceil(WindowAppearancePreviewPainter::height(this))));
    setAccessibleName(m_preview.accessibilityLabel());
}

void WindowAppearancePreviewWidget::setPreview(const WindowAppearancePreview& preview)
{
    m_preview = preview;
    setAccessibleName(m_preview.accessibilityLabel());
    update();
}

QSize WindowAppearancePreviewWidget::sizeHint() const
{
    return QSize(480, int(std::ceil(WindowAppearancePreviewPainter::height(this))));
}

void WindowAppearancePreviewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_painter.paint(painter, QRectF(rect()), m_preview, m_palette);
}

void WindowAppearancePreviewWidget::changeEvent(QEvent* event)
{
    // The palette is a stored copy, so it has to be read again here or the old colours would stay.
    // The base handler called at the end schedules the repaint.
    if (event->type() == QEvent::PaletteChange)
        m_palette = PreviewPalette::fromPalette(palette());
    else if (event->type() == QEvent::FontChange)
        setFixedHeight(int(std::ceil(WindowAppearancePreviewPainter::height(this))));
    QWidget::changeEvent(event);
}
