/*
 * Draws the named symbols from a table that pairs each name with a drawing function. known() and
 * paint() both look names up through drawing(), so one entry in the table makes a symbol available
 * to both. paint() fits a square into the box and wraps it with the painter and colour in a Glyph,
 * whose helpers turn fractions of the side into painter coordinates. A drawing function calls
 * stroke() or fill() before its shapes, as these set the pen and brush that later calls use.
 */
#include "PageSymbol.h"

#include "SymbolPixmap.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A glyph's square of side s with its pen; coordinates are fractions of the side.
struct Glyph
{
    // A reference: a Glyph is valid only as long as the painter it was made with, which holds for
    // the temporary one in paint().
    QPainter& painter;
    QRectF box;
    double s;
    QColor color;

    // With a box at (10, 20) and s = 50, at(0.5, 0.1) is the point (35, 25).
    QPointF at(double x, double y) const { return QPointF(box.left() + x * s, box.top() + y * s); }
    QRectF rect(double left, double top, double right, double bottom) const
    {
        return QRectF(at(left, top), at(right, bottom));
    }
    void stroke() const
    {
        painter.setBrush(Qt::NoBrush);
        // Lines are 8.5 % of the side but at least 1 wide, so a symbol of side 10 gets 1 rather
        // than 0.85. Clearing the brush matters as well: drawPath() would otherwise fill the area
        // that an open line encloses.
        painter.setPen(QPen(color, std::max(1.0, s * 0.085), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    void fill() const
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
    }
    void rounded(const QRectF& rect, double radius) const { painter.drawRoundedRect(rect, s * radius, s * radius); }
    // Draws one open polyline. The list must not be empty, since its first point is read
    // unchecked.
    void lines(std::initializer_list<QPointF> points) const
    {
        QPainterPath path;
        path.moveTo(*points.begin());
        for (auto point = points.begin() + 1; point != points.end(); ++point)
            path.lineTo(*point);
        painter.drawPath(path);
    }
};

void house(const Glyph& g)
{
    g.stroke();
    g.lines({g.at(0.08, 0.5), g.at(0.5, 0.12), g.at(0.92, 0.5)});
    g.lines({g.at(0.2, 0.4), g.at(0.2, 0.88), g.at(0.8, 0.88), g.at(0.8, 0.4)});
    g.lines({g.at(0.42, 0.88), g.at(0.42, 0.64), g.at(0.58, 0.64), g.at(0.58, 0.88)});
}

void dockRectangle(const Glyph& g)
{
    g.stroke();
    g.rounded(g.rect(0.08, 0.16, 0.92, 0.84), 0.1);
    g.fill();
    g.rounded(g.rect(0.22, 0.64, 0.78, 0.74), 0.04);
}

// The handle is a stroked line and the tip a filled shape; they overlap near the middle, so no gap
// shows between them.
void paintbrush(const Glyph& g)
{
    g.stroke();
    g.lines({g.at(0.88, 0.12), g.at(0.44, 0.56)});
    g.fill();
    QPainterPath tip;
    tip.moveTo(g.at(0.46, 0.5));
    tip.cubicTo(g.at(0.3, 0.46), g.at(0.14, 0.6), g.at(0.12, 0.88));
    tip.cubicTo(g.at(0.4, 0.86), g.at(0.54, 0.7), g.at(0.5, 0.54));
    tip.closeSubpath();
    g.painter.drawPath(tip);
}

void grid(const Glyph& g, bool filled)
{
    if (filled)
        g.fill();
    else
        g.stroke();
    // Cells are 0.34 wide and start at 0.1 and 0.56, so they span 0.1 to 0.44 and 0.56 to 0.9,
    // with a gap of 0.12 and equal margins.
    for (double x : {0.1, 0.56})
        for (double y : {0.1, 0.56})
            g.rounded(g.rect(x, y, x + 0.34, y + 0.34), 0.07);
}

void macWindow(const Glyph& g)
{
    g.stroke();
    g.rounded(g.rect(0.08, 0.14, 0.92, 0.86), 0.1);
    g.lines({g.at(0.08, 0.34), g.at(0.92, 0.34)});
    g.fill();
    for (double x : {0.2, 0.32, 0.44})
        g.painter.drawEllipse(g.at(x, 0.24), g.s * 0.035, g.s * 0.035);
}

void rectangleOnRectangle(const Glyph& g)
{
    g.stroke();
    g.rounded(g.rect(0.26, 0.14, 0.92, 0.64), 0.08);
    // The rear rectangle is an open line that stops short of the front one, so the two outlines do
    // not cross and nothing needs erasing.
    g.lines({g.at(0.18, 0.3), g.at(0.08, 0.3), g.at(0.08, 0.86), g.at(0.74, 0.86), g.at(0.74, 0.74)});
}

QPainterPath shieldPath(const Glyph& g)
{
    QPainterPath path;
    path.moveTo(g.at(0.5, 0.08));
    path.lineTo(g.at(0.86, 0.22));
    path.cubicTo(g.at(0.86, 0.56), g.at(0.74, 0.78), g.at(0.5, 0.92));
    path.cubicTo(g.at(0.26, 0.78), g.at(0.14, 0.56), g.at(0.14, 0.22));
    path.closeSubpath();
    return path;
}

void shield(const Glyph& g)
{
    g.stroke();
    g.painter.drawPath(shieldPath(g));
}

void checkmarkShield(const Glyph& g)
{
    shield(g);
    // Uses the pen that shield() has just set through stroke().
    g.lines({g.at(0.34, 0.5), g.at(0.46, 0.62), g.at(0.67, 0.38)});
}

void gearshape(const Glyph& g)
{
    g.fill();
    const QPointF centre = g.at(0.5, 0.5);
    QPainterPath gear;
    const int teeth = 8;
    // Even steps are teeth at radius 0.44, odd ones the valleys at 0.34. Steps lie 22.5 degrees
    // apart, and each adds two points at its own radius, 0.22 of a step to either side. Step 0
    // thus runs from about -5 to +5 degrees, and the slanted flanks come from the lines between
    // steps. In all 32 points are joined.
    for (int i = 0; i < teeth * 2; ++i) {
        const double outer = i % 2 == 0 ? 0.44 : 0.34;
        for (double step : {-0.22, 0.22}) {
            const double angle = (i + step) * std::numbers::pi / teeth;
            const QPointF point(centre.x() + std::cos(angle) * outer * g.s, centre.y() + std::sin(angle) * outer * g.s);
            // The first point has to open the path; a lineTo() on an empty path would start from
            // the origin.
            if (gear.elementCount() == 0)
                gear.moveTo(point);
            else
                gear.lineTo(point);
        }
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, g.s * 0.14, g.s * 0.14);
    // Subtracting the hole leaves it unpainted, so the background shows through the hub.
    g.painter.drawPath(gear.subtracted(hole));
}

void infoCircle(const Glyph& g)
{
    g.stroke();
    g.painter.drawEllipse(g.rect(0.08, 0.08, 0.92, 0.92));
    g.lines({g.at(0.5, 0.44), g.at(0.5, 0.72)});
    g.fill();
    g.painter.drawEllipse(g.at(0.5, 0.3), g.s * 0.055, g.s * 0.055);
}

void squareOnSquare(const Glyph& g)
{
    g.stroke();
    g.rounded(g.rect(0.32, 0.1, 0.9, 0.68), 0.08);
    g.lines({g.at(0.2, 0.32), g.at(0.1, 0.32), g.at(0.1, 0.9), g.at(0.68, 0.9), g.at(0.68, 0.8)});
}

void plus(const Glyph& g)
{
    g.stroke();
    g.lines({g.at(0.5, 0.16), g.at(0.5, 0.84)});
    g.lines({g.at(0.16, 0.5), g.at(0.84, 0.5)});
}

void chevronRight(const Glyph& g)
{
    g.stroke();
    g.lines({g.at(0.36, 0.14), g.at(0.68, 0.5), g.at(0.36, 0.86)});
}

void checkmark(const Glyph& g)
{
    g.stroke();
    g.lines({g.at(0.14, 0.52), g.at(0.4, 0.78), g.at(0.86, 0.22)});
}

void listBullet(const Glyph& g)
{
    // Pen and brush are switched twice per row, because the dot is filled and its line is stroked.
    for (const double y : {0.24, 0.5, 0.76}) {
        g.fill();
        g.painter.drawEllipse(g.at(0.14, y), g.s * 0.07, g.s * 0.07);
        g.stroke();
        g.lines({g.at(0.34, y), g.at(0.9, y)});
    }
}

struct NamedGlyph
{
    QLatin1StringView name;
    void (*draw)(const Glyph&);
};

// The draw pointer takes only a Glyph, so grid() with its extra flag is wrapped in lambdas; they
// capture nothing and therefore convert to plain function pointers.
constexpr NamedGlyph glyphs[] = {
    {QLatin1StringView("house"), house},
    {QLatin1StringView("dock.rectangle"), dockRectangle},
    {QLatin1StringView("paintbrush"), paintbrush},
    {QLatin1StringView("square.grid.2x2"),
     [](const Glyph& g) {
         grid(g, false);
     }},
    {QLatin1StringView("square.grid.2x2.fill"),
     [](const Glyph& g) {
         grid(g, true);
     }},
    {QLatin1StringView("list.bullet"), listBullet},
    {QLatin1StringView("macwindow"), macWindow},
    {QLatin1StringView("rectangle.on.rectangle"), rectangleOnRectangle},
    {QLatin1StringView("checkmark.shield"), checkmarkShield},
    {QLatin1StringView("shield"), shield},
    {QLatin1StringView("gearshape"), gearshape},
    {QLatin1StringView("info.circle"), infoCircle},
    {QLatin1StringView("square.on.square"), squareOnSquare},
    {QLatin1StringView("plus"), plus},
    {QLatin1StringView("chevron.right"), chevronRight},
    {QLatin1StringView("checkmark"), checkmark},
};

// Returns the function for an exact, case-sensitive match of the name, or null when the table has
// none.
void (*drawing(const QString& name))(const Glyph&)
{
    for (const NamedGlyph& named : glyphs) {
        if (name == named.name)
            return named.draw;
    }
    return nullptr;
}

} // namespace

bool PageSymbol::known(const QString& name)
{
    return drawing(name) != nullptr;
}

void PageSymbol::paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color)
{
    void (*draw)(const Glyph&) = drawing(name);
    // Leaves before the painter is touched, so an unknown name changes neither the picture nor the
    // painter's state.
    if (!draw)
        return;
    const double side = std::min(box.width(), box.height());
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    draw(Glyph{painter, square, side, color});
    painter.restore();
}

QPixmap PageSymbol::pixmap(const QString& name, double side, const QColor& color, qreal ratio)
{
    return symbolPixmap(side, ratio, [&](QPainter& painter, const QRectF& box) { paint(painter, name, box, color); });
}
