#include "DockShelfTintPanel.h"

#include "platform/Numbers.h"

#include <QPainter>
#include <QSurfaceFormat>
#include <cmath>

namespace {

int screenCoordinate(double value)
{
    constexpr int limit = 1 << 24;
    return Numbers::clampedInt(std::round(value), -limit, limit);
}

} // namespace

DockShelfTintPanel::DockShelfTintPanel()
{
    setFlags(Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus | Qt::Tool);
    QSurfaceFormat translucent = format();
    translucent.setAlphaBufferSize(8);
    setFormat(translucent);
    setTitle(QStringLiteral("Dock Vantrel Tint"));
}

void DockShelfTintPanel::setFrame(const QRectF& frame, double globalTop)
{
    m_frame = frame;
    const int left = screenCoordinate(frame.x());
    const int top = screenCoordinate(globalTop - (frame.y() + frame.height()));
    const int right = screenCoordinate(frame.x() + frame.width());
    const int bottom = screenCoordinate(globalTop - frame.y());
    setGeometry(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

void DockShelfTintPanel::setTint(const QColor& color, double cornerRadius)
{
    if (color == m_color && cornerRadius == m_cornerRadius)
        return;
    m_color = color;
    m_cornerRadius = cornerRadius;
    update();
}

void DockShelfTintPanel::paint(QPainter& painter, const QSizeF& size, const QColor& color, double cornerRadius)
{
    const QRectF area(QPointF(0, 0), size);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const double radius = std::isfinite(cornerRadius) && cornerRadius > 0 ? cornerRadius : 0;
    painter.drawRoundedRect(area, radius, radius);
}

void DockShelfTintPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, size(), m_color, m_cornerRadius);
}
