/*
 * Measures and places subviews by one rule: at or above the threshold they stand side by side,
 * below it they are stacked at full width. Sizing and placing both go through twoColumns() and
 * columnWidth(), so they agree for the same width.
 */
#include "DashboardColumns.h"

#include <algorithm>

DashboardColumns::DashboardColumns(double spacing, double minimumColumnWidth)
    : m_spacing(spacing), m_minimumColumnWidth(minimumColumnWidth)
{
}

double DashboardColumns::threshold() const
{
    return 2 * m_minimumColumnWidth + m_spacing;
}

double DashboardColumns::columnWidth(double width) const
{
    // With spacing 20 and a minimum of 300 the threshold is 620: a width of 620 gives two columns
    // of 300, while 619 gives one of 619.
    return twoColumns(width) ? (width - m_spacing) * 0.5 : width;
}

QSizeF DashboardColumns::sizeThatFits(std::optional<double> proposedWidth, const QList<HeightForWidth>& subviews) const
{
    const double width = proposedWidth.value_or(threshold());
    const double column = columnWidth(width);
    double total = 0;
    double tallest = 0;
    for (const HeightForWidth& height : subviews) {
        const double h = height(column);
        total += h;
        tallest = std::max(tallest, h);
    }
    if (twoColumns(width))
        return QSizeF(width, tallest);
    // Three stacked subviews have two gaps.
    if (subviews.size() > 1)
        total += m_spacing * double(subviews.size() - 1);
    return QSizeF(width, total);
}

QList<DashboardColumns::Placement> DashboardColumns::placeSubviews(const QRectF& bounds,
                                                                   const QList<HeightForWidth>& subviews) const
{
    const double width = bounds.width();
    const bool two = twoColumns(width);
    const double column = columnWidth(width);
    QList<Placement> placements;
    double y = bounds.top();
    for (qsizetype i = 0; i < subviews.size(); ++i) {
        const double x = two ? bounds.left() + double(i) * (column + m_spacing) : bounds.left();
        placements.append(Placement{QPointF(x, y), column});
        // Side by side, the top stays the same and heights are not asked for.
        if (!two)
            y += subviews.at(i)(column) + m_spacing;
    }
    return placements;
}
