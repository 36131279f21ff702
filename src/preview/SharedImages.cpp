/*
 * Keeps one table of images for the whole process, found by a hash of their content. shared()
 * drops the entries no one else uses, compares the image in full with those of equal hash, and
 * returns the match or stores the newcomer. The mutex guards every access to the table.
 */
#include "SharedImages.h"

#include <QColorSpace>
#include <cstring>

namespace {

std::size_t rowBytes(const QImage& image)
{
    // Depth is in bits, so the sum rounds up to whole bytes: 10 pixels of 1 bit take 2.
    return (std::size_t(image.width()) * std::size_t(image.depth()) + 7) / 8;
}

} // namespace

SharedImages& SharedImages::instance()
{
    static SharedImages images;
    return images;
}

QImage SharedImages::shared(const QImage& image)
{
    if (image.isNull())
        return image;
    // Hashed before locking, so other threads do not wait while pixels are read.
    const size_t hash = key(image);
    const QMutexLocker lock(&m_mutex);
    sweepLocked();
    // Entries with equal keys are adjacent, so the walk ends at the first different key.
    for (auto found = m_images.constFind(hash); found != m_images.cend() && found.key() == hash; ++found) {
        if (same(*found, image))
            return *found;
    }
    m_images.insert(hash, image);
    return image;
}

void SharedImages::sweep()
{
    const QMutexLocker lock(&m_mutex);
    sweepLocked();
}

qsizetype SharedImages::size() const
{
    const QMutexLocker lock(&m_mutex);
    return m_images.size();
}

// The caller must hold m_mutex. A detached image has a single reference, the table's own.
void SharedImages::sweepLocked()
{
    m_images.removeIf([](const auto& entry) { return entry.value().isDetached(); });
}

size_t SharedImages::key(const QImage& image)
{
    // The size, the format and a few rows: the pixels are compared in full when the keys meet.
    size_t hash = qHashMulti(0, image.width(), image.height(), int(image.format()));
    // Only the pixels of a row: the padding after them is not set.
    const std::size_t row = rowBytes(image);
    const int rows = 8;
    for (int i = 0; i < rows; ++i) {
        // Spreads the rows from first to last: a height of 100 gives 0, 14, 28, 42, 56, 70, 84 and
        // 99, and a height of 1 gives row 0 each time.
        const int y = int(qint64(image.height() - 1) * i / (rows - 1));
        hash = qHashBits(image.constScanLine(y), row, hash);
    }
    return hash;
}

bool SharedImages::same(const QImage& a, const QImage& b)
{
    // The pixel ratio, colour space and colour table are not in the key, so images differing only
    // there meet here and are told apart.
    if (a.size() != b.size() || a.format() != b.format() || a.devicePixelRatio() != b.devicePixelRatio() ||
        a.bytesPerLine() != b.bytesPerLine() || a.colorSpace() != b.colorSpace() || a.colorTable() != b.colorTable())
        return false;
    if (a.constBits() == b.constBits())
        return true;
    const std::size_t row = rowBytes(a);
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), row) != 0)
            return false;
    }
    return true;
}
