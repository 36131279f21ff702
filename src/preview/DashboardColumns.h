#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>

// Two columns of cards side by side, stacked into one column when the width is below two minimum columns and
// the gap between them. The geometry alone; DashboardColumnsLayout puts it to work on widgets.
class DashboardColumns
{
public:
    // A subview's height at the given width (its height left open).
    using HeightForWidth = std::function<double(double width)>;

    struct Placement
    {
        // Top-leading corner.
        QPointF origin;
        double width = 0;
        bool operator==(const Placement&) const = default;
    };

    DashboardColumns(double spacing, double minimumColumnWidth);

    double spacing() const { return m_spacing; }
    double minimumColumnWidth() const { return m_minimumColumnWidth; }

    // 2 × minimum column width + spacing: the narrowest width with two columns.
    double threshold() const;
    bool twoColumns(double width) const { return width >= threshold(); }
    double columnWidth(double width) const;

    // No proposed width counts as the threshold.
    QSizeF sizeThatFits(std::optional<double> proposedWidth, const QList<HeightForWidth>& subviews) const;
    QList<Placement> placeSubviews(const QRectF& bounds, const QList<HeightForWidth>& subviews) const;

private:
    double m_spacing;
    double m_minimumColumnWidth;
};
