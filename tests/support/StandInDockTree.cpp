/*
 * Builds the tree as nested variant maps keyed by Accessibility attribute names, then writes it as
 * a property list below the test root. point() and size() feed element(), which tiles and shelf
 * are made from, and dockWithTiles() wraps the shelf in the application. write() and runDock()
 * fill separate files, so a test can have a tree without a process identifier, or the reverse.
 */
#include "StandInDockTree.h"

#include "TestRoot.h"
#include "platform/Accessibility.h"
#include "platform/DockProcess.h"

namespace StandInDockTree {

QVariantMap point(double x, double y)
{
    // The kind entry marks which sort of value the map stands for, since a property list has no
    // point or size type.
    return {{QStringLiteral("kind"), QStringLiteral("point")}, {QStringLiteral("x"), x}, {QStringLiteral("y"), y}};
}

QVariantMap size(double width, double height)
{
    return {{QStringLiteral("kind"), QStringLiteral("size")},
            {QStringLiteral("width"), width},
            {QStringLiteral("height"), height}};
}

QVariantMap element(const QString& role, const QRectF& frame)
{
    QVariantMap map{{QStringLiteral("AXRole"), role}};
    // isNull() looks only at the size: a frame at 10,20 of 0 × 0 gets no bounds, while one of 0 ×
    // 48 keeps them.
    if (!frame.isNull()) {
        map.insert(QStringLiteral("AXPosition"), point(frame.x(), frame.y()));
        map.insert(QStringLiteral("AXSize"), size(frame.width(), frame.height()));
    }
    return map;
}

QVariantMap appTile(const QString& title, const QRectF& frame)
{
    QVariantMap tile = element(QStringLiteral("AXDockItem"), frame);
    tile.insert(QStringLiteral("AXSubrole"), QStringLiteral("AXApplicationDockItem"));
    tile.insert(QStringLiteral("AXTitle"), title);
    return tile;
}

QVariantMap dockWithTiles(const QRectF& list, const QVariantList& tiles, const QString& title)
{
    QVariantMap shelf = element(QStringLiteral("AXList"), list);
    // Both attributes get the same list, so no tile counts as scrolled out or hidden.
    shelf.insert(QStringLiteral("AXChildren"), tiles);
    shelf.insert(QStringLiteral("AXVisibleChildren"), tiles);
    QVariantMap application{{QStringLiteral("AXRole"), QStringLiteral("AXApplication")},
                            {QStringLiteral("AXChildren"), QVariantList{shelf}}};
    if (!title.isEmpty())
        application.insert(QStringLiteral("AXTitle"), title);
    return application;
}

QVariantMap dock(const QRectF& list, const QList<QRectF>& tiles)
{
    QVariantList items;
    // These tiles have neither subrole nor title; a test that needs them passes appTile() maps to
    // dockWithTiles().
    for (const QRectF& tile : tiles)
        items.append(element(QStringLiteral("AXDockItem"), tile));
    return dockWithTiles(list, items);
}

void write(const TestRoot& root, const QVariantMap& tree)
{
    root.writePlist(Accessibility::dockTreePath(), tree);
}

void runDock(const TestRoot& root, qint32 processIdentifier)
{
    root.writeFile(DockProcess::identifierPath(), QByteArray::number(processIdentifier) + '\n');
}

} // namespace StandInDockTree
