#include "DockHoverLocation.h"

#include "platform/Pointer.h"

#include <algorithm>

namespace {

double maxX(const QRectF& r)
{
    return r.x() + r.width();
}

double maxY(const QRectF& r)
{
    return r.y() + r.height();
}

bool holds(const QRectF& frame, QPointF p)
{
    return p.x() >= frame.x() && p.x() <= maxX(frame) && p.y() >= frame.y() && p.y() <= maxY(frame);
}

} // namespace

std::optional<DockHoverLocation> DockHoverLocation::current(DockEdge edge)
{
    const QList<Screens::Screen> screens = Screens::list();
    if (screens.isEmpty())
        return std::nullopt;
    const double top = maxY(screens.first().frame);
    const QPointF pointer = Pointer::location();
    return at(edge, QPointF(pointer.x(), top - pointer.y()), screens);
}

std::optional<DockHoverLocation> DockHoverLocation::at(DockEdge edge, QPointF p, const QList<Screens::Screen>& screens)
{
    if (screens.isEmpty())
        return std::nullopt;
    const auto screen = std::find_if(screens.begin(), screens.end(),
                                     [p](const Screens::Screen& candidate) { return holds(candidate.frame, p); });
    if (screen == screens.end())
        return std::nullopt;
    const QRectF frame = screen->frame;
    double distance = 0;
    switch (edge) {
    case DockEdge::left:
        distance = p.x() - frame.x();
        break;
    case DockEdge::bottom:
        distance = p.y() - frame.y();
        break;
    case DockEdge::right:
        distance = maxX(frame) - p.x();
        break;
    }
    if (distance > band)
        return std::nullopt;
    const double top = maxY(screens.first().frame);
    return DockHoverLocation{edge, frame, QPointF(p.x(), top - p.y()), top};
}

QRectF DockHoverLocation::appKitFrame(const QRectF& frame) const
{
    return QRectF(frame.x(), globalTop - maxY(frame), frame.width(), frame.height());
}

QRectF DockHoverLocation::topLeftFrame(const QRectF& frame) const
{
    // The conversion is its own inverse.
    return appKitFrame(frame);
}

QRectF DockHoverLocation::anchor(const std::optional<QRectF>& frame) const
{
    return appKitFrame(frame.value_or(QRectF(quartzPoint, QSizeF(0, 0))));
}

QRectF DockHoverLocation::panelFrame(const QSizeF& size, const QRectF& icon) const
{
    const double width = size.width();
    const double height = size.height();
    double x = 0;
    double y = 0;
    switch (edge) {
    case DockEdge::bottom:
        x = icon.center().x() - width / 2;
        y = maxY(icon) + panelGap;
        break;
    case DockEdge::left:
        x = maxX(icon) + panelGap;
        y = icon.center().y() - height / 2;
        break;
    case DockEdge::right:
        x = icon.x() - width - panelGap;
        y = icon.center().y() - height / 2;
        break;
    }
    const QRectF bounds = screenFrame.adjusted(panelMargin, panelMargin, -panelMargin, -panelMargin);
    x = std::max(bounds.x(), std::min(maxX(bounds) - width, x));
    y = std::max(bounds.y(), std::min(maxY(bounds) - height, y));
    return QRectF(x, y, width, height);
}

QRectF DockHoverLocation::bridge(const QRectF& icon, const QRectF& panel) const
{
    switch (edge) {
    case DockEdge::bottom: {
        const double x = std::min(icon.x(), panel.x());
        return QRectF(x, maxY(icon), std::max(maxX(icon), maxX(panel)) - x, std::max(0.0, panel.y() - maxY(icon)));
    }
    case DockEdge::left: {
        const double y = std::min(icon.y(), panel.y());
        return QRectF(maxX(icon), y, std::max(0.0, panel.x() - maxX(icon)), std::max(maxY(icon), maxY(panel)) - y);
    }
    case DockEdge::right: {
        const double y = std::min(icon.y(), panel.y());
        return QRectF(maxX(panel), y, std::max(0.0, icon.x() - maxX(panel)), std::max(maxY(icon), maxY(panel)) - y);
    }
    }
    return {};
}
