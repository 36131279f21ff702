#pragma once

#include <QImage>
#include <QMultiHash>
#include <QMutex>

// Pictures made the same in several places (each sample decoding the same icon, rendering the same tile) held once:
// shared() hands back an earlier image with the same pixels, size, format and pixel ratio, else keeps this one.
// An image is let go once nothing but this table holds it. Safe on every thread.
class SharedImages
{
public:
    static SharedImages& instance();

    QImage shared(const QImage& image);
    // Lets go of the images nothing else holds.
    void sweep();
    qsizetype size() const;

private:
    static size_t key(const QImage& image);
    static bool same(const QImage& a, const QImage& b);
    void sweepLocked();

    mutable QMutex m_mutex;
    QMultiHash<size_t, QImage> m_images;
};
