/*
 * Adapts the column geometry to Qt's layout protocol: items are wrapped as height functions,
 * DashboardColumns works in fractional units, and the results are rounded to whole pixels here.
 * The layout owns its items until takeAt() hands one to the caller.
 */
#include "DashboardColumnsLayout.h"

#include <QWidget>
#include <cmath>

namespace {

double itemHeight(const QLayoutItem* item, double width)
{
    if (item->isEmpty())
        return 0;
    // Rounded down as in setGeometry(), so wrapped text is measured at the width it will get.
    if (item->hasHeightForWidth())
        return item->heightForWidth(int(std::floor(width)));
    return item->sizeHint().height();
}

} // namespace

DashboardColumnsLayout::DashboardColumnsLayout(double spacing, double minimumColumnWidth, QWidget* parent)
    : QLayout(parent), m_columns(spacing, minimumColumnWidth)
{
    setContentsMargins(0, 0, 0, 0);
}

DashboardColumnsLayout::~DashboardColumnsLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void DashboardColumnsLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

int DashboardColumnsLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* DashboardColumnsLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* DashboardColumnsLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

QList<DashboardColumns::HeightForWidth> DashboardColumnsLayout::heights() const
{
    QList<DashboardColumns::HeightForWidth> list;
    // The functions hold plain item pointers, so the list must not outlive the items.
    for (const QLayoutItem* item : m_items)
        list.append([item](double width) { return itemHeight(item, width); });
    return list;
}

QSize DashboardColumnsLayout::sizeHint() const
{
    // With no width proposed, the hint is the narrowest width that still has two columns.
    const QSizeF size = m_columns.sizeThatFits(std::nullopt, heights());
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

QSize DashboardColumnsLayout::minimumSize() const
{
    int width = 0;
    for (const QLayoutItem* item : m_items)
        width = std::max(width, item->minimumSize().width());
    // Stacking needs room for the widest item alone; the height is left to heightForWidth().
    return QSize(width, 0);
}

int DashboardColumnsLayout::heightForWidth(int width) const
{
    return int(std::ceil(m_columns.sizeThatFits(double(width), heights()).height()));
}

void DashboardColumnsLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QList<DashboardColumns::HeightForWidth> list = heights();
    const QList<DashboardColumns::Placement> placements = m_columns.placeSubviews(QRectF(rect), list);
    for (qsizetype i = 0; i < placements.size(); ++i) {
        const DashboardColumns::Placement& place = placements.at(i);
        const double height = list.at(i)(place.width);
        // With two columns, width 621 and spacing 20 give columns of 300.5. The second starts at
        // 320.5, rounded to 321, and its width of 300 ends exactly at 621.
        m_items.at(i)->setGeometry(QRect(int(std::round(place.origin.x())), int(std::round(place.origin.y())),
                                         int(std::floor(place.width)), int(std::ceil(height))));
    }
}
