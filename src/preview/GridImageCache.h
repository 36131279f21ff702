#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QRectF>

// Images drawn into rectangles that do not lie on whole device pixels, kept as the raster engine resamples them
// onto the device's pixel grid, so that drawing one again in the same place is a plain copy of pixels instead of
// a filtered one. What draw() puts on the device is what QPainter::drawImage(target, image) puts there, with the
// painter's opacity; a painter with a clip of its own draws the image as it is. Entries are keyed by the image's cache
// key and its place in device pixels; bounded by entry count and bytes, the least recently used go first.
class GridImageCache
{
public:
    explicit GridImageCache(int maximumEntries = 64, qint64 maximumBytes = 32LL * 1024 * 1024);

    void draw(QPainter& painter, const QRectF& target, const QImage& image);
    // Keeps at least this many entries, besides the bound it was made with: what one paint draws from it.
    void setMinimumEntries(int entries) { m_minimumEntries = entries; }

    // Whether the painter draws on a raster device through scaling and translation alone, with a pixel ratio that a
    // world transform of 1 / ratio undoes exactly: then pixels put down at whole device pixels are what they are.
    static bool onPixelGrid(const QPainter& painter);
    // For a painter on the pixel grid, where a world transform of 1 / ratio puts its origin on the device: a child
    // widget's painter is moved to the widget's place in its window, which the device transform includes.
    static QPoint gridShift(const QPainter& painter);

    // Resamplings made so far (cache misses).
    int resampleCount() const { return m_resamples; }

private:
    struct Entry
    {
        qint64 key = 0;
        QRectF device;
        QPainter::RenderHints hints;
        double opacity = 1;
        QPoint origin;
        QImage pixels;
    };

    const Entry& resampled(const QTransform& transform, const QRectF& target, const QImage& image,
                           QPainter::RenderHints hints, double opacity);

    QList<Entry> m_entries; // most recently used first
    int m_maximumEntries;
    int m_minimumEntries = 0;
    qint64 m_maximumBytes;
    qint64 m_bytes = 0;
    int m_resamples = 0;
};
