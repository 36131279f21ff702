/*
 * Keeps one card's picture and unavailable flag, emitting changed() only when a stored value
 * really differs.
 */
#include "DockWindowThumbnail.h"

void DockWindowThumbnail::setImage(const QImage& image)
{
    // Equal cache keys settle it at once; pixels are compared only when the keys differ.
    const bool same = image.isNull() ? m_image.isNull() : image.cacheKey() == m_image.cacheKey() || image == m_image;
    m_image = image;
    if (!same)
        Q_EMIT changed();
}

void DockWindowThumbnail::setUnavailable(bool unavailable)
{
    if (unavailable == m_unavailable)
        return;
    m_unavailable = unavailable;
    Q_EMIT changed();
}
