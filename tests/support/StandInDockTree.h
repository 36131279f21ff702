#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariantMap>

class TestRoot;

// The stand-in Dock's Accessibility tree (accessibility/dock-tree.plist), in Accessibility coordinates: the
// application element holds one shelf (an AXList) whose children, all visible, are the tiles.
namespace StandInDockTree {

// The attribute values of a point and a size.
QVariantMap point(double x, double y);
QVariantMap size(double width, double height);
// An element of the role, with AXPosition and AXSize unless frame is null.
QVariantMap element(const QString& role, const QRectF& frame);
// An application's tile with its title.
QVariantMap appTile(const QString& title, const QRectF& frame);
// The tree: a shelf with the list frame and these tiles, in an application with this AXTitle (none when empty).
QVariantMap dockWithTiles(const QRectF& list, const QVariantList& tiles, const QString& title = QString());
// The same with bare AXDockItem tiles of the frames; a null frame is a tile without bounds.
QVariantMap dock(const QRectF& list, const QList<QRectF>& tiles);

void write(const TestRoot& root, const QVariantMap& tree);
// The running Dock's process identifier, as launchctl writes it.
void runDock(const TestRoot& root, qint32 processIdentifier);

} // namespace StandInDockTree
