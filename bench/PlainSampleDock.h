#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

// The sample Dock's work done with plain Qt and nothing else, beside which bench_preview times the product: the
// tiles' colour effect and shape on the thread pool, and the sample drawn with QPainter from pictures it keeps.
class PlainSampleDock
{
public:
    struct Tile
    {
        QImage picture; // the tile's artwork, any size
        QRectF frame;   // in points
    };

    // The icon at 384 × 384, its hue turned and its corners rounded (percent of half the side).
    static QImage themedIcon(const QImage& icon, double hueDegrees, int radiusPercent);
    // themedIcon() for every icon, one task each on the global thread pool; with decode, the icons are files.
    static QList<QImage> themedIcons(const QList<QImage>& icons, double hueDegrees, int radiusPercent);
    static QList<QImage> themedFiles(const QStringList& files, double hueDegrees, int radiusPercent);

    // The desktop photo, the shelf's background picture.
    void setPhoto(const QImage& photo) { m_photo = photo; }
    void setShelfPicture(const QImage& picture) { m_shelfPicture = picture; }

    // The whole sample: dimmed photo in rounded corners, the shelf (glass, picture, border, tiles with their
    // shadows) drawn into a layer whose blurred alpha is its shadow, and the sample's border.
    void paint(QPainter& painter, const QRectF& bounds, const QRectF& shelf, double shelfRadius, double glass,
               const QList<Tile>& tiles);

private:
    struct Kept
    {
        QImage picture;
        QImage shadow;
        int margin = 0;
    };

    const Kept& kept(const QImage& picture, const QSize& size, double scale);

    QImage m_photo;
    QImage m_shelfPicture;
    QImage m_scaledPhoto;
    QImage m_scaledShelf;
    QHash<QString, Kept> m_tiles;
};
