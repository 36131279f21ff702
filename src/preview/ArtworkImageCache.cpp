/*
 * Looks artwork up by its bytes and side limit together, so one picture at two sizes takes two
 * entries and two decodes. A hit moves its entry to the front; a miss is decoded and put at the
 * front, and trim() then drops entries from the back while either limit is exceeded.
 */
#include "ArtworkImageCache.h"

#include "model/ImageCodec.h"

#include <QCoreApplication>
#include <QThread>

ArtworkImageCache::ArtworkImageCache(int maximumEntries, qint64 maximumBytes)
    : m_maximumEntries(maximumEntries), m_maximumBytes(maximumBytes)
{
}

std::optional<QImage> ArtworkImageCache::image(const QByteArray& bytes, int maximumSide)
{
    if (bytes.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (entry.maximumSide != maximumSide || entry.bytes.size() != bytes.size())
            continue;
        // With equal sizes, the same data pointer means the same bytes, so the full comparison is
        // skipped.
        if (entry.bytes.constData() != bytes.constData()) {
            if (entry.bytes != bytes)
                continue;
            // Share the caller's copy: the next lookup of it is a pointer comparison.
            entry.bytes = bytes;
        }
        if (i > 0)
            m_entries.move(i, 0);
        return m_entries.first().image;
    }

    ++m_decodes;
    Entry entry;
    entry.bytes = bytes;
    entry.maximumSide = maximumSide;
    entry.image = ImageCodec::thumbnail(bytes, maximumSide, ImageCodec::Orientation::applied);
    // A failed decode costs 0, so it counts against the entry limit but not the byte limit.
    entry.cost = entry.image ? entry.image->sizeInBytes() : 0;
    m_bytes += entry.cost;
    m_entries.prepend(entry);
    const std::optional<QImage> result = entry.image;
    trim();
    return result;
}

void ArtworkImageCache::trim()
{
    // The newest entry stays even when it alone is over the limit.
    while (m_entries.size() > 1 && (m_entries.size() > m_maximumEntries || m_bytes > m_maximumBytes)) {
        m_bytes -= m_entries.last().cost;
        m_entries.removeLast();
    }
}

ArtworkImageCache& ArtworkImageCache::shared()
{
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    static ArtworkImageCache cache;
    return cache;
}
