/*
 * Works out the page layout once in the constructor and then only moves m_page; size, page count
 * and visible windows are derived from these values on request.
 */
#include "DockWindowGallery.h"

#include "DockWindowThumbnail.h"

#include <algorithm>

DockWindowGallery::DockWindowGallery(QString title, QList<DockPreviewWindow> windows, double screenWidth,
                                     QObject* parent)
    : QObject(parent), m_title(std::move(title)), m_windows(std::move(windows))
{
    // One slot per window in the same order, so a window's id also finds its thumbnail.
    for (qsizetype i = 0; i < m_windows.size(); ++i)
        m_thumbnails.append(new DockWindowThumbnail(this));
    const int fit = static_cast<int>((screenWidth - 36) / 198);
    // At least one card, since the count is a divisor below. For a width of 500 and five windows,
    // fit is 2, the cards are 223 wide and size() gives 480.
    m_itemsPerPage = std::max(1, std::min({static_cast<int>(m_windows.size()), fit, 3}));
    const double raw = (screenWidth - 44 - cardSpacing * (m_itemsPerPage - 1)) / m_itemsPerPage;
    m_cardWidth = std::min(std::max(raw, minimumCardWidth), maximumCardWidth);
    m_hasTabs = std::any_of(m_windows.begin(), m_windows.end(),
                            [](const DockPreviewWindow& window) { return !window.tabs.isEmpty(); });
}

QSizeF DockWindowGallery::size() const
{
    return QSizeF(m_itemsPerPage * m_cardWidth + 24 + cardSpacing * (m_itemsPerPage - 1),
                  m_hasTabs ? heightWithTabs : heightWithoutTabs);
}

int DockWindowGallery::pageCount() const
{
    // Rounds up: 7 windows at 3 a page make 3 pages, the last holding one.
    return static_cast<int>((m_windows.size() + m_itemsPerPage - 1) / m_itemsPerPage);
}

QList<DockPreviewWindow> DockWindowGallery::visibleWindows() const
{
    const qsizetype first = qsizetype(m_itemsPerPage) * m_page;
    const qsizetype end = std::min(m_windows.size(), qsizetype(m_itemsPerPage) * (m_page + 1));
    return first < end ? m_windows.mid(first, end - first) : QList<DockPreviewWindow>();
}

void DockWindowGallery::turnPage(int step)
{
    const int page = std::min(std::max(m_page + step, 0), std::max(pageCount() - 1, 0));
    if (page == m_page)
        return;
    // Set before the signal, so that receivers asking for visibleWindows() get the new page.
    m_page = page;
    Q_EMIT pageChanged(page);
}
