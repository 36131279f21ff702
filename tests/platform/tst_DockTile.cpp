/*
 * Checks that a tile can be added to the Dock's accessibility tree, taken out again and given a
 * picture. The tree is a property list file: a test writes one, calls show() or remove() on
 * clockTile, then reads the file back and compares titles and frames through the small helpers.
 * Showing makes room by moving later tiles and growing the shelf, and removing must undo all of
 * it. Where there is no usable tree, the file must stay untouched.
 */
#include "platform/Accessibility.h"
#include "platform/DockTile.h"
#include "platform/PropertyList.h"
#include "support/StandInDockTree.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

// Gives an invalid QVariant when the file is missing or can't be parsed; the helpers below then
// yield empty results.
QVariant readTree()
{
    QFile file(Accessibility::dockTreePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PropertyList::fromXml(file.readAll()).value_or(QVariant());
}

// The shelf is the first child of the tree's root. Each step falls back to an empty value, so a
// tree without children gives an empty map.
QVariantMap shelf(const QVariant& tree)
{
    return tree.toMap().value(QStringLiteral("AXChildren")).toList().value(0).toMap();
}

// Missing numbers read as 0, so an element without position and size compares equal to QRectF().
QRectF frame(const QVariantMap& element)
{
    const QVariantMap position = element.value(QStringLiteral("AXPosition")).toMap();
    const QVariantMap size = element.value(QStringLiteral("AXSize")).toMap();
    return QRectF(position.value(QStringLiteral("x")).toDouble(), position.value(QStringLiteral("y")).toDouble(),
                  size.value(QStringLiteral("width")).toDouble(), size.value(QStringLiteral("height")).toDouble());
}

// Each tile's title (or role) and frame, in shelf order.
QList<std::pair<QString, QRectF>> tiles(const QVariant& tree, const QString& key = QStringLiteral("AXChildren"))
{
    QList<std::pair<QString, QRectF>> list;
    for (const QVariant& tile : shelf(tree).value(key).toList()) {
        const QVariantMap map = tile.toMap();
        // Separators and the Trash are built by item() without a title, so the subrole names them
        // in the expected lists.
        const QString name = map.contains(QStringLiteral("AXTitle"))
                                 ? map.value(QStringLiteral("AXTitle")).toString()
                                 : map.value(QStringLiteral("AXSubrole")).toString();
        list.append({name, frame(map)});
    }
    return list;
}

QVariantMap item(const QString& subrole, const QRectF& frame)
{
    QVariantMap tile = StandInDockTree::element(QStringLiteral("AXDockItem"), frame);
    tile.insert(QStringLiteral("AXSubrole"), subrole);
    return tile;
}

using Tiles = QList<std::pair<QString, QRectF>>;

// Shared by all the tests. Nothing here creates the bundle it points to; the path just has to come
// back as the tile's URL.
const DockTile clockTile(QStringLiteral("local.varnokit.widget.clock"), QStringLiteral("/b/Dock Vantrel Clock.app"),
                         QStringLiteral("Dock Vantrel Clock"));

} // namespace

class TestDockTile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showAndRemove_data();
    void showAndRemove();
    void aDockThatDoesNotAnswerListsNothing_data();
    void aDockThatDoesNotAnswerListsNothing();
    void pictureIsReplacedWhole();
};

void TestDockTile::showAndRemove_data()
{
    QTest::addColumn<QVariantMap>("tree");
    QTest::addColumn<Tiles>("shown");
    QTest::addColumn<QRectF>("shownShelf");
    QTest::addColumn<int>("listedAt");

    const QString app = QStringLiteral("AXApplicationDockItem");
    const QString separator = QStringLiteral("AXSeparatorDockItem");
    const QString trash = QStringLiteral("AXTrashDockItem");
    // The new tile takes x = 200, where the apps end. The separator moves from 200 to 250, the
    // Trash from 250 to 300, and the shelf grows from 200 to 250 wide.
    QTest::addRow("after the apps of a bottom Dock, moving the separator and Trash along")
        << StandInDockTree::dockWithTiles(QRectF(100, 900, 200, 50),
                                          {StandInDockTree::appTile(QStringLiteral("Finder"), QRectF(100, 900, 50, 50)),
                                           StandInDockTree::appTile(QStringLiteral("Mail"), QRectF(150, 900, 50, 50)),
                                           item(separator, QRectF(200, 900, 50, 50)),
                                           item(trash, QRectF(250, 900, 50, 50))})
        << Tiles{{QStringLiteral("Finder"), QRectF(100, 900, 50, 50)},
                 {QStringLiteral("Mail"), QRectF(150, 900, 50, 50)},
                 {QStringLiteral("Dock Vantrel Clock"), QRectF(200, 900, 50, 50)},
                 {separator, QRectF(250, 900, 50, 50)},
                 {trash, QRectF(300, 900, 50, 50)}}
        << QRectF(100, 900, 250, 50) << 2;
    // The shelf is taller than wide, so the same happens along y: the clock takes 364, the Trash
    // moves to 428 and the height grows from 128 to 192.
    QTest::addRow("downwards in a Dock on the left edge")
        << StandInDockTree::dockWithTiles(QRectF(0, 300, 64, 128),
                                          {StandInDockTree::appTile(QStringLiteral("Finder"), QRectF(0, 300, 64, 64)),
                                           item(trash, QRectF(0, 364, 64, 64))})
        << Tiles{{QStringLiteral("Finder"), QRectF(0, 300, 64, 64)},
                 {QStringLiteral("Dock Vantrel Clock"), QRectF(0, 364, 64, 64)},
                 {trash, QRectF(0, 428, 64, 64)}}
        << QRectF(0, 300, 64, 192) << 1;
    // With no neighbour to copy a size from, the tile is 48 by 48 like the shelf's thickness. The
    // shelf still grows by one tile, from 48 to 96 wide, though it was empty.
    QTest::addRow("first in an empty shelf, as thick as the shelf")
        << StandInDockTree::dockWithTiles(QRectF(10, 20, 48, 48), {})
        << Tiles{{QStringLiteral("Dock Vantrel Clock"), QRectF(10, 20, 48, 48)}} << QRectF(10, 20, 96, 48) << 0;
    QTest::addRow("without a size where the shelf has none")
        << StandInDockTree::dockWithTiles(QRectF(), {}) << Tiles{{QStringLiteral("Dock Vantrel Clock"), QRectF()}}
        << QRectF() << 0;
}

void TestDockTile::showAndRemove()
{
    QFETCH(QVariantMap, tree);
    QFETCH(Tiles, shown);
    QFETCH(QRectF, shownShelf);
    QFETCH(int, listedAt);
    TestRoot root;
    StandInDockTree::write(root, tree);

    QVERIFY(clockTile.show().ok());
    const QVariant after = readTree();
    QCOMPARE(tiles(after), shown);
    // The Dock lists its tiles under two keys, and both must agree or a reader would see different
    // tiles depending on the key it uses.
    QCOMPARE(tiles(after, QStringLiteral("AXVisibleChildren")), shown);
    QCOMPARE(frame(shelf(after)), shownShelf);
    QCOMPARE(clockTile.size(), shown.at(listedAt).second.size());
    const QVariantMap listed = shelf(after).value(QStringLiteral("AXChildren")).toList().at(listedAt).toMap();
    // The URL has its spaces percent-encoded and ends in a slash, as for a folder.
    QCOMPARE(listed.value(QStringLiteral("AXURL")).toMap().value(QStringLiteral("url")).toString(),
             QStringLiteral("file:///b/Dock%20Vantrel%20Clock.app/"));

    // Shown twice, listed once.
    QVERIFY(clockTile.show().ok());
    QCOMPARE(tiles(readTree()).size(), shown.size());

    clockTile.remove();
    // Comparing whole trees shows that remove() also puts back the neighbours' positions and the
    // shelf's size, and that the second show() left nothing extra behind.
    QVERIFY(PropertyList::equal(readTree(), tree));
}

void TestDockTile::aDockThatDoesNotAnswerListsNothing_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no tree file

    QTest::addRow("no tree") << QByteArray();
    // Cut off in the middle of a key, as a half-written file would be.
    QTest::addRow("an unreadable tree") << QByteArrayLiteral("<?xml version=\"1.0\"?><plist><dict><key>AX");
    // This one parses, but it has no AXChildren and so no shelf to put a tile on.
    QTest::addRow("a tree without a shelf")
        << PropertyList::toXml(QVariantMap{{QStringLiteral("AXRole"), QStringLiteral("AXApplication")}}).value();
}

void TestDockTile::aDockThatDoesNotAnswerListsNothing()
{
    QFETCH(QByteArray, bytes);
    TestRoot root;
    if (!bytes.isEmpty())
        root.writeFile(Accessibility::dockTreePath(), bytes);

    QVERIFY(!clockTile.show().ok());
    QCOMPARE(clockTile.size(), QSizeF(0, 0));
    // Removing a tile that was never listed must neither create a tree file nor rewrite the
    // existing one, so the bytes are compared and not the parsed values.
    clockTile.remove();
    if (bytes.isEmpty()) {
        QVERIFY(!QFile::exists(Accessibility::dockTreePath()));
        return;
    }
    QFile file(Accessibility::dockTreePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TestDockTile::pictureIsReplacedWhole()
{
    TestRoot root;
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    QVERIFY(clockTile.display(image).ok());
    image.fill(Qt::blue);
    QVERIFY(clockTile.display(image).ok());
    // Reading a PNG may give another pixel format, and QImage compares formats too, so the picture
    // is converted back first. Blue shows that the second picture replaced the red one.
    QCOMPARE(QImage(clockTile.imagePath()).convertToFormat(image.format()), image);
    // Hidden files are included so that a temporary file left by either write would show up.
    QCOMPARE(QDir(DockTile::folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("local.varnokit.widget.clock.png")});
    // No tree was written in this test, so the picture must be deleted even when there is no Dock
    // entry to take out.
    clockTile.remove();
    QVERIFY(!QFile::exists(clockTile.imagePath()));
}

// Runs with a QCoreApplication, which is enough because QImage can be filled, saved and loaded
// without a display.
QTEST_GUILESS_MAIN(TestDockTile)
#include "tst_DockTile.moc"
