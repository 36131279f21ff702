/*
 * Keeps scaled images in a list ordered by use, the latest in front. scaled() searches it from the
 * front and moves a hit there, or else makes the image and inserts it, which may push out entries
 * at the back. make() touches no member and can run on another thread, but the list has no lock,
 * so the other calls must not overlap.
 */
#include "ScaledImageCache.h"

#include <algorithm>

ScaledImageCache::ScaledImageCache(int maximumEntries) : m_maximumEntries(maximumEntries) {}

QImage ScaledImageCache::scaled(const QImage& source, const QSize& pixelSize, Mode mode, double devicePixelRatio)
{
    if (source.isNull() || pixelSize.isEmpty())
        return QImage();
    // Qt gives an image a new key when its pixels are modified, so a changed source misses its old
    // entries.
    const qint64 key = source.cacheKey();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries.at(i);
        if (entry.key == key && entry.size == pixelSize && entry.mode == mode &&
            entry.devicePixelRatio == devicePixelRatio) {
            if (i > 0)
                m_entries.move(i, 0);
            // Read from the front, because after the move entry's slot may hold another image.
            return m_entries.first().image;
        }
    }
    const QImage image = make(source, pixelSize, mode, devicePixelRatio);
    insert(source, pixelSize, mode, devicePixelRatio, image);
    return image;
}

// Leaves the order alone: asking does not count as a use.
bool ScaledImageCache::contains(const QImage& source, const QSize& pixelSize, Mode mode, double devicePixelRatio) const
{
    const qint64 key = source.cacheKey();
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [&](const Entry& entry) {
        return entry.key == key && entry.size == pixelSize && entry.mode == mode &&
               entry.devicePixelRatio == devicePixelRatio;
    });
}

QImage ScaledImageCache::make(const QImage& source, const QSize& pixelSize, Mode mode, double devicePixelRatio)
{
    if (source.isNull() || pixelSize.isEmpty())
        return QImage();
    QImage image;
    const QImage premultiplied = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (mode == Mode::fit) {
        image = premultiplied.scaled(pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else if (mode == Mode::stretch) {
        image = premultiplied.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // A source of 200 x 100 for 50 x 50 is first scaled to 100 x 50, then cut from x = 25,
        // losing 25 columns on each side.
        const QImage covering =
            premultiplied.scaled(pixelSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        image = covering.copy((covering.width() - pixelSize.width()) / 2, (covering.height() - pixelSize.height()) / 2,
                              pixelSize.width(), pixelSize.height());
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

// Does not look for an entry with the same key; a second one goes in front and is the one scaled()
// finds.
void ScaledImageCache::insert(const QImage& source, const QSize& pixelSize, Mode mode, double devicePixelRatio,
                              const QImage& image)
{
    ++m_scales;
    m_entries.prepend(Entry{source.cacheKey(), pixelSize, mode, devicePixelRatio, image});
    // The larger bound wins: 64 and a minimum of 100 keep 100.
    while (m_entries.size() > std::max(m_maximumEntries, m_minimumEntries))
        m_entries.removeLast();
}
