/*
 * Shows one sample window at a fixed size. display() stores the name and highlight and repaints
 * when either differs, and paintEvent() builds a painter from the current palette each time, so
 * palette changes need no extra handling.
 */
#include "SampleWindowView.h"

#include <QPainter>

SampleWindowView::SampleWindowView(const DemonstrationMedia& media, const QSize& size, QWidget* parent)
    : QWidget(parent), m_media(media)
{
    setFixedSize(size);
}

void SampleWindowView::display(const QString& name, bool highlighted)
{
    if (name == m_name && highlighted == m_highlighted)
        return;
    m_name = name;
    m_highlighted = highlighted;
    setAccessibleName(name);
    update();
}

void SampleWindowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    SampleWindowPainter(palette(), m_media).paint(painter, QRectF(rect()), m_name, m_highlighted);
}
