/*
 * Draws a named symbol as a small vector glyph. paint() looks the name up in a table of draw
 * functions, puts a square around the centre and hands both to the function found, between saving
 * and restoring the painter. The draw functions place their points as fractions of that square, so
 * one description serves every size. They start in fill mode, and those that need lines switch to
 * strokes themselves.
 */
#include "PreviewSymbol.h"

#include <QPainter>
#include <QPainterPath>
#include <initializer_list>

namespace {

// The square a glyph is drawn in, with its side s, and the painter's two modes: filled shapes and stroked lines.
struct Glyph
{
    QPainter& painter;
    QRectF box;
    double s;
    QColor color;
    QPen line;

    // Fractions run from the top left corner, y downwards: with the box at (10, 20) and s = 20,
    // at(0.5, 0.25) is (20, 25).
    QPointF at(double x, double y) const { return QPointF(box.left() + x * s, box.top() + y * s); }
    QRectF rect(double left, double top, double right, double bottom) const
    {
        return QRectF(at(left, top), at(right, bottom));
    }
    // The fraction is taken off on all four sides, so 0.1 of a side of 20 leaves a square of 16.
    QRectF inset(double fraction) const
    {
        return box.adjusted(s * fraction, s * fraction, -s * fraction, -s * fraction);
    }
    void roundedRect(const QRectF& rect, double radius) const { painter.drawRoundedRect(rect, s * radius, s * radius); }
    // Each mode sets both pen and brush, so nothing of the other mode remains when a glyph
    // switches between them.
    void stroke() const
    {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(line);
    }
    void fill() const
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
    }
    // Needs at least one corner, since the first is read unconditionally; the last is joined back
    // to it.
    void polygon(std::initializer_list<QPointF> corners) const
    {
        QPainterPath path;
        path.moveTo(*corners.begin());
        for (auto corner = corners.begin() + 1; corner != corners.end(); ++corner)
            path.lineTo(*corner);
        path.closeSubpath();
        painter.drawPath(path);
    }
};

// Tab and body overlap between 0.28 and 0.36, which leaves no gap under the tab's rounded corners.
void folder(const Glyph& g)
{
    g.roundedRect(g.rect(0.05, 0.18, 0.48, 0.36), 0.05);
    g.roundedRect(g.rect(0.05, 0.28, 0.95, 0.84), 0.08);
}

void compass(const Glyph& g)
{
    g.stroke();
    g.painter.drawEllipse(g.inset(0.08));
    // Switched only after the ring is drawn; filled, the ring would be a solid disc hiding the
    // needle.
    g.fill();
    g.polygon({g.at(0.72, 0.28), g.at(0.56, 0.56), g.at(0.28, 0.72), g.at(0.44, 0.44)});
}

void photo(const Glyph& g)
{
    g.stroke();
    g.roundedRect(g.rect(0.08, 0.2, 0.92, 0.8), 0.08);
    g.fill();
    g.polygon({g.at(0.16, 0.74), g.at(0.4, 0.46), g.at(0.58, 0.62), g.at(0.68, 0.54), g.at(0.84, 0.74)});
    // These are radii, so the sun is 0.12 of the side across.
    g.painter.drawEllipse(g.at(0.68, 0.36), g.s * 0.06, g.s * 0.06);
}

void musicNote(const Glyph& g)
{
    g.painter.drawEllipse(g.at(0.36, 0.76), g.s * 0.16, g.s * 0.12);
    // The stem ends at the height of the head's centre and reaches 0.54, just past the head's
    // right edge at 0.52, so the two join.
    g.painter.drawRect(g.rect(0.46, 0.12, 0.54, 0.76));
    g.painter.drawRect(g.rect(0.46, 0.12, 0.76, 0.24));
}

void trash(const Glyph& g)
{
    g.roundedRect(g.rect(0.12, 0.14, 0.88, 0.24), 0.03);
    g.polygon({g.at(0.2, 0.3), g.at(0.8, 0.3), g.at(0.74, 0.94), g.at(0.26, 0.94)});
}

void splitRectangle(const Glyph& g)
{
    g.roundedRect(g.rect(0.08, 0.14, 0.92, 0.46), 0.06);
    g.roundedRect(g.rect(0.08, 0.54, 0.92, 0.86), 0.06);
}

void clock(const Glyph& g)
{
    g.stroke();
    g.painter.drawEllipse(g.inset(0.1));
    g.painter.drawLine(g.at(0.5, 0.5), g.at(0.5, 0.26));
    g.painter.drawLine(g.at(0.5, 0.5), g.at(0.68, 0.6));
}

void document(const Glyph& g)
{
    g.stroke();
    g.roundedRect(g.rect(0.22, 0.08, 0.78, 0.92), 0.06);
}

void downloadArrow(const Glyph& g)
{
    g.stroke();
    g.painter.drawEllipse(g.inset(0.1));
    // The shaft and both strokes of the head end at the same point, (0.5, 0.68), where the round
    // caps merge them.
    g.painter.drawLine(g.at(0.5, 0.3), g.at(0.5, 0.68));
    g.painter.drawLine(g.at(0.36, 0.54), g.at(0.5, 0.68));
    g.painter.drawLine(g.at(0.64, 0.54), g.at(0.5, 0.68));
}

void menuBarAndDock(const Glyph& g)
{
    g.stroke();
    g.roundedRect(g.rect(0.08, 0.16, 0.92, 0.84), 0.08);
    g.painter.drawLine(g.at(0.3, 0.7), g.at(0.7, 0.7));
}

// "app" and every symbol without a glyph of its own.
void application(const Glyph& g)
{
    g.stroke();
    g.roundedRect(g.inset(0.1), 0.22);
}

struct NamedGlyph
{
    QLatin1StringView name;
    void (*draw)(const Glyph&);
};

// Names are compared whole, so "photo" does not catch "photo.on.rectangle" and the order is free
// while the names stay unique.
constexpr NamedGlyph glyphs[] = {
    {QLatin1StringView("folder.fill"), folder},
    {QLatin1StringView("safari.fill"), compass},
    {QLatin1StringView("photo.on.rectangle"), photo},
    {QLatin1StringView("photo"), photo},
    {QLatin1StringView("music.note"), musicNote},
    {QLatin1StringView("trash.fill"), trash},
    {QLatin1StringView("rectangle.split.1x2.fill"), splitRectangle},
    {QLatin1StringView("clock"), clock},
    {QLatin1StringView("doc"), document},
    {QLatin1StringView("arrow.down.circle"), downloadArrow},
    {QLatin1StringView("menubar.dock.rectangle"), menuBarAndDock},
};

} // namespace

void PreviewSymbol::paint(QPainter& painter, const QString& name, const QPointF& center, double size,
                          const QColor& color)
{
    const double s = size;
    // The line width follows the size, 1.8 for a size of 20, but stays at 1 for sizes below about
    // 11.
    const Glyph glyph{painter, QRectF(center.x() - s / 2, center.y() - s / 2, s, s), s, color,
                      QPen(color, std::max(1.0, s * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)};
    void (*draw)(const Glyph&) = application;
    for (const NamedGlyph& named : glyphs) {
        if (name == named.name)
            draw = named.draw;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Glyphs such as folder() and trash() set no mode of their own and rely on this one.
    glyph.fill();
    draw(glyph);
    painter.restore();
}
