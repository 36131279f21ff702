#pragma once

#include "Result.h"

#include <QImage>
#include <QSizeF>
#include <QString>

// The Dock tile of a regular application. On the stand-in Mac the Dock keeps the picture of each application's
// tile as <root>/private/var/stand-in/dock-tiles/<bundle identifier>.png, which the application writes atomically
// each time it redraws the tile (in the folder as it is, never through a symbolic link in its place), and lists the
// tile in its Accessibility tree (Accessibility::dockTreePath) from show() until remove().
class DockTile
{
public:
    // The application's bundle identifier, the bundle's path (its tile's AXURL) and the tile's title.
    DockTile(QString bundleIdentifier, QString bundlePath, QString title);

    static QString folder();
    QString imagePath() const;
    // The tile's element in the tree: found by its AXURL, the bundle's file URL percent-encoded (a widget bundle's
    // name has spaces, which a URL's text cannot hold).
    QString url() const;

    // Lists the tile in the shelf after its application tiles, one tile's length further along, moving the tiles
    // after it and growing the shelf by as much. Fails, changing nothing, when the tree is missing, unreadable or
    // has no shelf (the Dock does not answer). Listing a tile already there changes nothing.
    Result<void> show() const;
    // The size the Dock gives the tile in points: its AXSize in the tree; 0 × 0 when it is not listed with one.
    QSizeF size() const;
    // Replaces the tile's picture (as a PNG, atomically).
    Result<void> display(const QImage& image) const;
    // The tile leaves the tree (the tiles after it move back) and its picture is removed.
    void remove() const;

private:
    QString m_bundleIdentifier;
    QString m_bundlePath;
    QString m_title;
};
