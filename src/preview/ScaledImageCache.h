#pragma once

#include <QImage>
#include <QList>
#include <QSize>

// Images scaled once to the pixel size they are drawn at, so that a repaint copies pixels instead of filtering
// them again. Entries are keyed by the source's cache key; the least recently used go first.
class ScaledImageCache
{
public:
    enum class Mode
    {
        fit,     // the whole image inside the size, aspect kept (the result may be smaller than the size)
        fill,    // the size covered, aspect kept, the overflow cropped evenly
        stretch, // exactly the size, aspect ignored
    };

    explicit ScaledImageCache(int maximumEntries = 64);

    // The result carries the given device pixel ratio, set once when it is made so that drawing it copies nothing.
    QImage scaled(const QImage& source, const QSize& pixelSize, Mode mode, double devicePixelRatio = 1);
    // Whether scaled() has the image, and what it makes and keeps: for images scaled on other threads.
    bool contains(const QImage& source, const QSize& pixelSize, Mode mode, double devicePixelRatio = 1) const;
    static QImage make(const QImage& source, const QSize& pixelSize, Mode mode, double devicePixelRatio = 1);
    void insert(const QImage& source, const QSize& pixelSize, Mode mode, double devicePixelRatio, const QImage& image);

    int scaleCount() const { return m_scales; }
    // Keeps at least this many entries, besides the bound it was made with.
    void setMinimumEntries(int entries) { m_minimumEntries = entries; }

private:
    struct Entry
    {
        qint64 key = 0;
        QSize size;
        Mode mode = Mode::fit;
        double devicePixelRatio = 1;
        QImage image;
    };

    QList<Entry> m_entries;
    int m_maximumEntries;
    int m_minimumEntries = 0;
    int m_scales = 0;
};
