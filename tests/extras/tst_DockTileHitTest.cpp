#include "extras/DockTileHitTest.h"
#include "extras/DockWidgets.h"
#include "platform/Accessibility.h"
#include "platform/DockTile.h"
#include "platform/MacPath.h"
#include "platform/RunningApplications.h"
#include "support/AccessibilityTrust.h"
#include "support/Bundles.h"
#include "support/EnvironmentVariable.h"
#include "support/StandInDockTree.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <memory>

using Application = RunningApplications::Application;

namespace {

// The restart test moves the Dock on to the next number, so the two processes can be told apart.
constexpr qint32 dockPID = 4242;
// The shelf along the bottom of a 1440 × 900 screen, in Accessibility coordinates.
const QRectF shelf(400, 830, 640, 70);

QVariantMap urlValue(const QString& url)
{
    return {{QStringLiteral("kind"), QStringLiteral("url")}, {QStringLiteral("url"), url}};
}

// An empty argument leaves its attribute out altogether instead of storing an empty string, so the
// tree can hold tiles that lack a subrole, a title or a URL.
QVariantMap tile(const QString& subrole, const QString& title, const QRectF& frame, const QString& url = QString())
{
    QVariantMap item = StandInDockTree::element(QStringLiteral("AXDockItem"), frame);
    if (!subrole.isEmpty())
        item.insert(QStringLiteral("AXSubrole"), subrole);
    if (!title.isEmpty())
        item.insert(QStringLiteral("AXTitle"), title);
    if (!url.isEmpty())
        item.insert(QStringLiteral("AXURL"), urlValue(url));
    return item;
}

// Slots are 64 pt apart but 60 pt wide, which leaves gaps of 4 pt: slot 0 covers x 410 to 470 and
// slot 1 starts at 474.
QRectF slot(int index)
{
    return QRectF(410 + 64 * index, 836, 60, 60);
}

// Notes (by URL), Calculator (title only), a folder, the Trash, a separator, a tile without subrole but with an app
// URL, a tile with a label child, a Dock menu, and Mail, whose URL ends in a slash as a folder's file URL does.
QVariantMap tree()
{
    // Built apart from the list because it gets a child. The label covers x 804 to 844 within the
    // tile's 794 to 854, so a point on it hits both elements.
    QVariantMap labelled = tile(QStringLiteral("AXApplicationDockItem"), QStringLiteral("Maps"), slot(6),
                                QStringLiteral("file:///Applications/Maps.app"));
    QVariantMap label = StandInDockTree::element(QStringLiteral("AXStaticText"), QRectF(420 + 64 * 6, 880, 40, 12));
    labelled.insert(QStringLiteral("AXChildren"), QVariantList{label});
    // Sits beside the tiles as a child of the shelf and fills a slot of its own, so a point there
    // finds an element that is not a Dock item.
    QVariantMap menu = StandInDockTree::element(QStringLiteral("AXMenu"), slot(7));
    // The order has to match the slot numbers: tests reach items both by centre(index) and by
    // their place in the shelf's list of children.
    const QVariantList tiles{
        tile(QStringLiteral("AXApplicationDockItem"), QStringLiteral("Notes"), slot(0),
             QStringLiteral("file:///Applications/Notes.app")),
        tile(QStringLiteral("AXApplicationDockItem"), QStringLiteral("Calculator"), slot(1)),
        tile(QStringLiteral("AXFolderDockItem"), QStringLiteral("Downloads"), slot(2),
             QStringLiteral("file:///Users/me/Downloads/")),
        tile(QStringLiteral("AXTrashDockItem"), QStringLiteral("Trash"), slot(3)),
        tile(QStringLiteral("AXSeparatorDockItem"), QString(), slot(4)),
        tile(QString(), QString(), slot(5), QStringLiteral("file:///Applications/Photos.app")),
        labelled,
        menu,
        tile(QStringLiteral("AXApplicationDockItem"), QStringLiteral("Mail"), slot(8),
             QStringLiteral("file:///System/Applications/Mail.app/")),
    };
    return StandInDockTree::dockWithTiles(shelf, tiles);
}

// Slots are laid out in Accessibility coordinates, the space applicationTile() is given its points
// in.
QPointF centre(int index)
{
    return slot(index).center();
}

} // namespace

class TestDockTileHitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void tileUnderThePointer_data();
    void tileUnderThePointer();
    void aRestartedDockIsAskedAnew();
    void withoutTrustNoTile();
    void firstElementWithBoundsDecides();

    void runningApplication_data();
    void runningApplication();
    void aWidgetTileAsItsHostListsItFindsItsApp();

private:
    std::unique_ptr<TestRoot> m_root;
};

// Runs before each test and each data row, so tests are free to withdraw trust, replace the Dock
// or delete its tree.
void TestDockTileHitTest::init()
{
    m_root = std::make_unique<TestRoot>();
    AccessibilityTrust::write(*m_root, true);
    StandInDockTree::runDock(*m_root, dockPID);
    StandInDockTree::write(*m_root, tree());
}

void TestDockTileHitTest::cleanup()
{
    m_root.reset();
}

void TestDockTileHitTest::tileUnderThePointer_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("title"); // empty: no tile
    // Tells the tile without a title apart from no tile at all, since the title column is empty in
    // both cases.
    QTest::addColumn<bool>("byUrl");

    QTest::addRow("an app tile with a bundle URL is known by its URL") << centre(0) << u"Notes"_qs << true;
    QTest::addRow("an app tile without a URL but with a title is known by its title")
        << centre(1) << u"Calculator"_qs << false;
    QTest::addRow("a folder stack is no tile") << centre(2) << QString() << false;
    QTest::addRow("the Trash is no tile") << centre(3) << QString() << false;
    QTest::addRow("a separator is no tile") << centre(4) << QString() << false;
    // The item carries no title either, so its URL alone identifies it and the expected title is
    // empty.
    QTest::addRow("a Dock item without subrole but with an app URL is an app tile") << centre(5) << QString() << true;
    // x is 430 + 384 = 814, which is on the label. The search has to end at the tile that holds
    // the label.
    QTest::addRow("the label inside a tile gives its tile") << QPointF(430 + 64 * 6, 885) << u"Maps"_qs << true;
    QTest::addRow("an open Dock menu over the point gives no tile") << centre(7) << QString() << false;
    QTest::addRow("an app URL ending in a slash is known by its URL") << centre(8) << u"Mail"_qs << true;
    // x 471 lies in the gap between slot 0, which ends at 470, and slot 1, which starts at 474.
    QTest::addRow("the shelf between tiles gives no tile") << QPointF(471, 866) << QString() << false;
    QTest::addRow("a point above the shelf gives no tile") << QPointF(440, 700) << QString() << false;
    // A frame does not include its right edge. With the 4 pt gap the neighbour starts at 474, so x
    // 470 belongs to no tile here.
    QTest::addRow("the right edge of a tile is its neighbour's") << QPointF(470, 850) << QString() << false;
}

void TestDockTileHitTest::tileUnderThePointer()
{
    QFETCH(QPointF, point);
    QFETCH(QString, title);
    QFETCH(bool, byUrl);
    DockTileHitTest hitTest;
    const std::optional<DockHoverTile> found = hitTest.applicationTile(point);
    const bool expected = !title.isEmpty() || byUrl;
    QCOMPARE(found.has_value(), expected);
    // Holds for the rows without a tile too: the Dock answered, so its element is kept although
    // nothing was hit.
    QVERIFY(hitTest.hasDockElement());
    if (!found)
        return;
    QCOMPARE(found->title, title);
    QCOMPARE(found->identity.isUrl, byUrl);
    // Where there is a URL it is the identity, even if the tile has a title as well; the title
    // serves just when the URL is missing.
    QCOMPARE(found->identity,
             byUrl ? DockHoverTile::Identity::url(*found->url) : DockHoverTile::Identity::title(title));
}

void TestDockTileHitTest::aRestartedDockIsAskedAnew()
{
    DockTileHitTest hitTest;
    // Makes the hit test take hold of the first Dock process's element, which the next step turns
    // stale.
    QVERIFY(hitTest.applicationTile(centre(0)));
    // launchctl gave the Dock a new process: the old element is invalid and is dropped.
    StandInDockTree::runDock(*m_root, dockPID + 1);
    // The call that meets the stale element gives no tile and drops it. It does not try again by
    // itself; the following call finds the new process.
    QVERIFY(!hitTest.applicationTile(centre(0)));
    QVERIFY(!hitTest.hasDockElement());
    const std::optional<DockHoverTile> again = hitTest.applicationTile(centre(0));
    QVERIFY(again);
    QCOMPARE(again->element.processIdentifier(), std::optional<qint32>(dockPID + 1));

    // A Dock that does not answer (no readable tree) is dropped the same way.
    QVERIFY(QFile::remove(Accessibility::dockTreePath()));
    QVERIFY(!hitTest.applicationTile(centre(0)));
    QVERIFY(!hitTest.hasDockElement());
}

void TestDockTileHitTest::withoutTrustNoTile()
{
    // Overwrites the trust granted by init(), while the Dock and its tree stay readable in place.
    AccessibilityTrust::write(*m_root, false);
    DockTileHitTest hitTest;
    QVERIFY(!hitTest.applicationTile(centre(0)));
}

// Calls the static search with a list of elements, so the order in which they are tried is under
// the test's control.
void TestDockTileHitTest::firstElementWithBoundsDecides()
{
    const AXUIElement dock = AXUIElement::application(dockPID);
    // The dereferences here rely on init(): trust is granted and the tree is written, so both
    // lists exist. The Dock's first child is the shelf, and the shelf's children are the tiles.
    const QList<AXUIElement> shelves = *dock.elementsAttribute(u"AXChildren"_qs);
    const QList<AXUIElement> tiles = *shelves.first().elementsAttribute(u"AXChildren"_qs);
    QCOMPARE(DockTileHitTest::tile(centre(1), tiles)->title, u"Calculator"_qs);
    // The folder's frame decides for its point even when an app tile follows with the same frame.
    QVERIFY(!DockTileHitTest::tile(centre(2), {tiles.at(2), tiles.at(0)}));
    QVERIFY(!DockTileHitTest::tile(QPointF(10, 10), tiles));
}

void TestDockTileHitTest::runningApplication_data()
{
    QTest::addColumn<QString>("tileUrl");
    QTest::addColumn<QString>("tileTitle");
    QTest::addColumn<QStringList>("running"); // name|bundle path|identifier|policy
    QTest::addColumn<QString>("expected");    // the localized name, empty: none

    // Both apps have the same identifier and the other one comes first, so the path must be
    // compared before the identifier.
    QTest::addRow("the app whose bundle path is the tile's")
        << u"file:///Applications/Notes.app"_qs << u"Notes"_qs
        << QStringList{u"Other|/Applications/Other.app|test.notes|regular"_qs,
                       u"Notes|/Applications/Notes.app|test.notes|regular"_qs}
        << u"Notes"_qs;
    // Linked.app is a symbolic link to Notes.app, made in the test body. The paths differ as text
    // and meet once the link is resolved.
    QTest::addRow("a bundle path reached through a link is the same bundle")
        << u"file:///Applications/Linked.app"_qs << u"Linked"_qs
        << QStringList{u"Notes|/Applications/Notes.app|test.notes|regular"_qs} << u"Notes"_qs;
    // The tile has no identifier of its own; it comes from the bundle at the tile's path, which
    // the test body creates as test.notes.
    QTest::addRow("no path match: the one app with the bundle's identifier")
        << u"file:///Applications/Notes.app"_qs << u"Notes"_qs
        << QStringList{u"Notes Copy|/Users/me/Notes.app|test.notes|regular"_qs} << u"Notes Copy"_qs;
    // Neither path is the tile's, and two apps share the identifier, so that step decides nothing.
    // Of the two names just one equals the tile's title.
    QTest::addRow("two instances of the identifier fall through to the name")
        << u"file:///Applications/Notes.app"_qs << u"Notes"_qs
        << QStringList{u"Notes|/Users/a/Notes.app|test.notes|regular"_qs,
                       u"Notes Beta|/Users/b/Notes.app|test.notes|regular"_qs}
        << u"Notes"_qs;
    QTest::addRow("a title tile finds the one regular app of that name")
        << QString() << u"Calculator"_qs << QStringList{u"Calculator|/Applications/Calc.app|test.calc|regular"_qs}
        << u"Calculator"_qs;
    QTest::addRow("an accessory of that name does not count")
        << QString() << u"Calculator"_qs << QStringList{u"Calculator|/Applications/Calc.app|test.calc|accessory"_qs}
        << QString();
    // An ambiguous name yields no app, not the first match.
    QTest::addRow("two regular apps of that name give none")
        << QString() << u"Calculator"_qs
        << QStringList{u"Calculator|/Applications/Calc.app|test.calc|regular"_qs,
                       u"Calculator|/Applications/Calc2.app|test.calc2|regular"_qs}
        << QString();
    QTest::addRow("an app that is not running")
        << u"file:///Applications/Maps.app"_qs << u"Maps"_qs << QStringList{} << QString();
}

void TestDockTileHitTest::runningApplication()
{
    QFETCH(QString, tileUrl);
    QFETCH(QString, tileTitle);
    QFETCH(QStringList, running);
    QFETCH(QString, expected);
    // The bundle has to be on disk, for its identifier is read from it and the link below points
    // to it.
    makeBundle(u"/Applications/Notes.app"_qs, {{u"CFBundleIdentifier"_qs, u"test.notes"_qs}});
    // Making the link fails if it already exists. It works for every row because init() starts
    // each one with a new root.
    QVERIFY(QFile::link(m_root->path(u"Applications/Notes.app"_qs), m_root->path(u"Applications/Linked.app"_qs)));
    QList<Application> apps;
    for (const QString& line : running) {
        // The four fields are name, bundle path, identifier and policy, in that order; the reads
        // below rely on all four being there.
        const QStringList parts = line.split(QLatin1Char('|'));
        Application app;
        app.localizedName = parts.at(0);
        app.bundlePath = parts.at(1);
        app.bundleIdentifier = parts.at(2);
        app.activationPolicy = parts.at(3) == QLatin1String("regular")
                                   ? RunningApplications::ActivationPolicy::regular
                                   : RunningApplications::ActivationPolicy::accessory;
        // This test's own process stands for the app: bundles without an executable count as running while it
        // exists.
        app.processIdentifier = QCoreApplication::applicationPid();
        apps.append(app);
    }
    QVERIFY(RunningApplications::write(apps));
    DockHoverTile tile;
    tile.title = tileTitle;
    // A title tile keeps its URL unset, so the lookup has just the name to go by.
    if (!tileUrl.isEmpty())
        tile.url = QUrl(tileUrl);
    const std::optional<Application> found = DockTileHitTest::runningApplication(tile);
    // An app without a name would also compare as empty here, so each row's apps need a name for
    // the result to mean anything.
    QCOMPARE(found ? found->localizedName.value_or(QString()) : QString(), expected);
}

void TestDockTileHitTest::aWidgetTileAsItsHostListsItFindsItsApp()
{
    // The application's own bundle, where the widget apps live. The widget host names its bundle by the real path of
    // its executable, so its tile's URL is a real path with the slash of a folder URL.
    EnvironmentVariable ownBundle("DOCK_VANTREL_BUNDLE", m_root->path(u"Applications/Dock Vantrel.app"_qs));
    const DockWidget clock = DockWidget::clock;
    const QString bundle = DockWidgets::bundlePath(clock);
    makeBundle(u"/Applications/Dock Vantrel.app/Contents/Library/LoginItems/Dock Vantrel Clock.app"_qs,
               {{u"CFBundleIdentifier"_qs, u"local.varnokit.widget.clock"_qs},
                {u"CFBundleName"_qs, u"Dock Vantrel Clock"_qs}});
    const DockTile dockTile(u"local.varnokit.widget.clock"_qs, bundle, u"Dock Vantrel Clock"_qs);
    QVERIFY(dockTile.show());
    // Makes sure the case is really met: without the slash, the checks below would pass without
    // having tried a folder-like URL.
    QVERIFY(dockTile.url().endsWith(QLatin1Char('/')));

    // Where the Dock's tree now lists the tile.
    const AXUIElement dock = AXUIElement::application(dockPID);
    // An attribute that cannot be read becomes an empty list, so the test stops at the next check
    // and does not dereference an empty optional.
    const QList<AXUIElement> shelves = dock.elementsAttribute(u"AXChildren"_qs).value_or(QList<AXUIElement>());
    QVERIFY(!shelves.isEmpty());
    std::optional<QRectF> bounds;
    for (const AXUIElement& element :
         shelves.first().elementsAttribute(u"AXChildren"_qs).value_or(QList<AXUIElement>())) {
        // The tile is looked up by title since its place in the shelf is not one of the fixed
        // slots. If it is not listed, bounds stays empty and the check after the loop fails.
        if (element.stringAttribute(u"AXTitle"_qs) == u"Dock Vantrel Clock"_qs)
            bounds = element.bounds();
    }
    QVERIFY(bounds);

    DockTileHitTest hitTest;
    const std::optional<DockHoverTile> found = hitTest.applicationTile(bounds->center());
    QVERIFY(found);
    QVERIFY(found->url);
    // The identity keeps the URL as the Dock gives it, slash included.
    QCOMPARE(found->identity, DockHoverTile::Identity::url(QUrl(dockTile.url())));

    // The widget app as the workspace lists it (by the real path of its bundle), and the same widget of another copy
    // of the application: only the bundle's path tells them apart.
    Application widget;
    widget.localizedName = u"Dock Vantrel Clock"_qs;
    widget.bundleIdentifier = u"local.varnokit.widget.clock"_qs;
    widget.bundlePath = bundle;
    widget.processIdentifier = QCoreApplication::applicationPid();
    Application otherCopy = widget;
    // Name, identifier and process are the same as the widget's, so neither a name nor an
    // identifier can settle the match.
    otherCopy.bundlePath =
        MacPath::homePath() + u"/Applications/Dock Vantrel.app/Contents/Library/LoginItems/Dock Vantrel Clock.app"_qs;
    // The other copy goes first, so a lookup that took the first app with the right name or
    // identifier would return the wrong one.
    QVERIFY(RunningApplications::write({otherCopy, widget}));
    const std::optional<Application> app = DockTileHitTest::runningApplication(*found);
    QVERIFY(app);
    // The tile's side is a file URL ending in a slash and the app's side is a plain path, so the
    // lookup has to see both as one bundle.
    QCOMPARE(app->bundlePath, std::optional<QString>(bundle));
}

QTEST_GUILESS_MAIN(TestDockTileHitTest)
#include "tst_DockTileHitTest.moc"
