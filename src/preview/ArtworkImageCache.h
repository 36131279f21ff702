#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <optional>

// Decoded artwork, kept by the content of its bytes so that a paint never decodes the same bytes twice. Bytes
// go through ImageCodec (header size checked, allocation limit) and are decoded at most maximumSide pixels on
// their longer side. Bytes that are no image are remembered too. Bounded by entry count and decoded size; the
// least recently used entries go first. Not thread-safe: one cache per thread (shared() is the main thread's).
class ArtworkImageCache
{
public:
    explicit ArtworkImageCache(int maximumEntries = 48, qint64 maximumBytes = 96LL * 1024 * 1024);

    std::optional<QImage> image(const QByteArray& bytes, int maximumSide);

    // Decodes done so far (cache misses).
    int decodeCount() const { return m_decodes; }
    int size() const { return int(m_entries.size()); }

    static ArtworkImageCache& shared();

private:
    struct Entry
    {
        QByteArray bytes;
        int maximumSide = 0;
        std::optional<QImage> image;
        qint64 cost = 0;
    };

    void trim();

    QList<Entry> m_entries; // most recently used first
    int m_maximumEntries;
    qint64 m_maximumBytes;
    qint64 m_bytes = 0;
    int m_decodes = 0;
};
