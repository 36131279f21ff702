#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The system symbols of the App Icons page drawn as simple glyphs of the same meaning: "app", "arrow.clockwise",
// "arrow.right", "checkmark.circle.fill", "clock", "clock.fill", "dock.rectangle", "exclamationmark.circle",
// "folder.badge.plus", "info.circle", "lock", "magnifyingglass", "person.badge.key", "shield", "square.grid.2x2",
// "trash" and "xmark.circle.fill" ("checkmark.circle.fill" and "info.circle" are the extras' glyphs,
// "dock.rectangle", "shield" and "square.grid.2x2" the navigation's). A symbol fills the largest square centred in
// its box; an unknown name draws nothing.
namespace AppIconSymbol {

void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color);
QPixmap pixmap(const QString& name, double side, const QColor& color, qreal ratio);

} // namespace AppIconSymbol
