/*
 * Does all measuring in the constructor and keeps the resulting font, text and size, so draw()
 * only paints.
 */
#include "FittedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

FittedText::FittedText(const QString& text, const QFont& font, double width, double minimumScale,
                       const QPaintDevice* device)
    : m_text(text), m_font(font)
{
    const double natural = QFontMetricsF(font, device).horizontalAdvance(text);
    if (natural > width && natural > 0) {
        // Text does not grow quite in step with its font size, so the first guess is narrowed until it fits.
        m_scale = std::max(minimumScale, width / natural);
        while (true) {
            m_font.setPointSizeF(font.pointSizeF() * m_scale);
            if (m_scale <= minimumScale || QFontMetricsF(m_font, device).horizontalAdvance(text) <= width)
                break;
            m_scale = std::max(minimumScale, m_scale * 0.98);
        }
    }
    const QFontMetricsF metrics(m_font, device);
    // Cuts with the font already shrunk, so no more text is lost than the smallest scale requires.
    if (metrics.horizontalAdvance(m_text) > width)
        m_text = metrics.elidedText(m_text, Qt::ElideRight, width);
    m_width = std::min(width, metrics.horizontalAdvance(m_text));
    m_height = metrics.height();
}

void FittedText::draw(QPainter& painter, const QRectF& box, const QColor& color) const
{
    painter.save();
    painter.setFont(m_font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_text);
    painter.restore();
}
