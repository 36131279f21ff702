/*
 * Places items in equal columns whose number follows from the width. Measuring and placing share
 * one routine, arrange, so the height reported for a width is the height the items then take.
 * Nothing is cached; each call measures the items afresh.
 */
#include "AdaptiveGridLayout.h"

#include <QWidget>

AdaptiveGridLayout::AdaptiveGridLayout(int minimumColumnWidth, int spacing, QWidget* parent)
    : QLayout(parent), m_minimumColumnWidth(minimumColumnWidth), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

AdaptiveGridLayout::~AdaptiveGridLayout()
{
    // The layout owns its items, though not the widgets they point to.
    qDeleteAll(m_items);
}

int AdaptiveGridLayout::columns(int width, int minimumColumnWidth, int spacing)
{
    // A row of n columns has n - 1 gaps, so one spacing is added to the width before dividing: 500
    // wide with columns of 150 and gaps of 10 gives 510 / 160 = 3.
    return qMax(1, (width + spacing) / (minimumColumnWidth + spacing));
}

void AdaptiveGridLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* AdaptiveGridLayout::takeAt(int index)
{
    // The caller takes over the item; a wrong index gives null, which ends Qt's usual take loops.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize AdaptiveGridLayout::sizeHint() const
{
    // Prefers room for two columns.
    const int width = 2 * m_minimumColumnWidth + m_spacing;
    return QSize(width, heightForWidth(width));
}

QSize AdaptiveGridLayout::minimumSize() const
{
    return QSize(m_minimumColumnWidth, heightForWidth(m_minimumColumnWidth));
}

int AdaptiveGridLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

void AdaptiveGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int AdaptiveGridLayout::arrange(const QRect& rect, bool apply) const
{
    const int columnCount = columns(rect.width());
    // Shares the width left after the gaps: (500 - 20) / 3 = 160. Any remainder stays empty at the
    // right.
    const int columnWidth = qMax(0, (rect.width() - (columnCount - 1) * m_spacing) / columnCount);
    int y = rect.top();
    for (qsizetype first = 0; first < m_items.size(); first += columnCount) {
        const qsizetype last = qMin(first + columnCount, m_items.size());
        int rowHeight = 0;
        for (qsizetype i = first; i < last; ++i) {
            const QLayoutItem* item = m_items[i];
            const int height =
                item->hasHeightForWidth() ? item->heightForWidth(columnWidth) : item->sizeHint().height();
            rowHeight = qMax(rowHeight, height);
        }
        // Placing waits until the whole row is measured, since its items share the greatest
        // height.
        if (apply) {
            for (qsizetype i = first; i < last; ++i) {
                const int x = rect.left() + int(i - first) * (columnWidth + m_spacing);
                m_items[i]->setGeometry(QRect(x, y, columnWidth, rowHeight));
            }
        }
        // No gap follows the last row, and an empty layout has height 0.
        y += rowHeight + (last < m_items.size() ? m_spacing : 0);
    }
    return y - rect.top();
}
