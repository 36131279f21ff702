#include "PreviewSymbol.h"

#include <QPainter>
#include <QPainterPath>

void PreviewSymbol::paint(QPainter& painter, const QString& name, const QPointF& center, double size,
                          const QColor& color)
{
    const double s = size;
    const QRectF box(center.x() - s / 2, center.y() - s / 2, s, s);
    const auto at = [&](double x, double y) {
        return QPointF(box.left() + x * s, box.top() + y * s);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    QPen line(color, std::max(1.0, s * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    if (name == QStringLiteral("folder.fill")) {
        painter.drawRoundedRect(QRectF(at(0.05, 0.18), at(0.48, 0.36)), s * 0.05, s * 0.05);
        painter.drawRoundedRect(QRectF(at(0.05, 0.28), at(0.95, 0.84)), s * 0.08, s * 0.08);
    } else if (name == QStringLiteral("safari.fill")) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(line);
        painter.drawEllipse(box.adjusted(s * 0.08, s * 0.08, -s * 0.08, -s * 0.08));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        QPainterPath needle;
        needle.moveTo(at(0.72, 0.28));
        needle.lineTo(at(0.56, 0.56));
        needle.lineTo(at(0.28, 0.72));
        needle.lineTo(at(0.44, 0.44));
        needle.closeSubpath();
        painter.drawPath(needle);
    } else if (name == QStringLiteral("photo.on.rectangle") || name == QStringLiteral("photo")) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(line);
        painter.drawRoundedRect(QRectF(at(0.08, 0.2), at(0.92, 0.8)), s * 0.08, s * 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        QPainterPath hill;
        hill.moveTo(at(0.16, 0.74));
        hill.lineTo(at(0.4, 0.46));
        hill.lineTo(at(0.58, 0.62));
        hill.lineTo(at(0.68, 0.54));
        hill.lineTo(at(0.84, 0.74));
        hill.closeSubpath();
        painter.drawPath(hill);
        painter.drawEllipse(at(0.68, 0.36), s * 0.06, s * 0.06);
    } else if (name == QStringLiteral("music.note")) {
        painter.drawEllipse(at(0.36, 0.76), s * 0.16, s * 0.12);
        painter.drawRect(QRectF(at(0.46, 0.12), at(0.54, 0.76)));
        painter.drawRect(QRectF(at(0.46, 0.12), at(0.76, 0.24)));
    } else if (name == QStringLiteral("trash.fill")) {
        painter.drawRoundedRect(QRectF(at(0.12, 0.14), at(0.88, 0.24)), s * 0.03, s * 0.03);
        QPainterPath can;
        can.moveTo(at(0.2, 0.3));
        can.lineTo(at(0.8, 0.3));
        can.lineTo(at(0.74, 0.94));
        can.lineTo(at(0.26, 0.94));
        can.closeSubpath();
        painter.drawPath(can);
    } else if (name == QStringLiteral("rectangle.split.1x2.fill")) {
        painter.drawRoundedRect(QRectF(at(0.08, 0.14), at(0.92, 0.46)), s * 0.06, s * 0.06);
        painter.drawRoundedRect(QRectF(at(0.08, 0.54), at(0.92, 0.86)), s * 0.06, s * 0.06);
    } else if (name == QStringLiteral("clock")) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(line);
        painter.drawEllipse(box.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1));
        painter.drawLine(at(0.5, 0.5), at(0.5, 0.26));
        painter.drawLine(at(0.5, 0.5), at(0.68, 0.6));
    } else if (name == QStringLiteral("doc")) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(line);
        painter.drawRoundedRect(QRectF(at(0.22, 0.08), at(0.78, 0.92)), s * 0.06, s * 0.06);
    } else if (name == QStringLiteral("arrow.down.circle")) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(line);
        painter.drawEllipse(box.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1));
        painter.drawLine(at(0.5, 0.3), at(0.5, 0.68));
        painter.drawLine(at(0.36, 0.54), at(0.5, 0.68));
        painter.drawLine(at(0.64, 0.54), at(0.5, 0.68));
    } else if (name == QStringLiteral("menubar.dock.rectangle")) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(line);
        painter.drawRoundedRect(QRectF(at(0.08, 0.16), at(0.92, 0.84)), s * 0.08, s * 0.08);
        painter.drawLine(at(0.3, 0.7), at(0.7, 0.7));
    } else {
        // "app" and every symbol without a glyph of its own.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(line);
        painter.drawRoundedRect(box.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1), s * 0.22, s * 0.22);
    }
    painter.restore();
}
