/*
 * Tests WidgetHost inside the test process, with preferences, Dock tree and, where time matters,
 * the clock set by the test. Tests that start a host store the preferences first, then build the
 * tile and the host and call start(). The picture is read back from the tile's file and compared
 * with one from the same tileImage(), so the tests settle when, at what size and in which style a
 * tile is drawn, not how its face looks. Redraws need the event loop, which QSignalSpy::wait()
 * runs.
 */
#include "HostFixture.h"
#include "support/Bundles.h"
#include "support/Scripts.h"
#include "support/StandInApps.h"
#include "widgethost/WidgetHost.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace HostFixture;

namespace {

DockTile tileOf(DockWidget widget)
{
    // The bundle path serves only as a name here; the tests create no folder at it.
    return DockTile(widget.bundleIdentifier(), QStringLiteral("/bundle/") + widget.bundleName(),
                    widget.bundleName().chopped(4));
}

QImage expected(DockWidget widget, const QSizeF& size, const QTime& time,
                const std::optional<WidgetIconStyle>& style = std::nullopt)
{
    // Uses today's date, as RunningClock does, so that a calendar face shows the same day in both
    // pictures.
    return comparable(WidgetHost::tileImage(widget, size, QDateTime(QDate::currentDate(), time), std::nullopt, style));
}

} // namespace

class TestWidgetHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyASelectedWidgetShowsItsTile_data();
    void onlyASelectedWidgetShowsItsTile();
    void redrawsAtEachWholeMinute();
    void firstRedrawWaitsForTheNextMinute_data();
    void firstRedrawWaitsForTheNextMinute();
    void redrawsOnTheStyleNotification();
    void drawsAt128PointsWhenTheDockGivesNoSize();
    void drawsAt128PointsWhenTheSizeIsOutsideTheDocksRange_data();
    void drawsAt128PointsWhenTheSizeIsOutsideTheDocksRange();
    void quittingTakesTheTileOffTheDock();
    void aLinkedTilesFolderIsLeftAlone();
    void reopen_data();
    void reopen();
};

void TestWidgetHost::onlyASelectedWidgetShowsItsTile_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("shows");

    QTest::addRow("never stored a selection") << QVariantMap() << false;
    QTest::addRow("selected other widgets")
        << QVariantMap{{selectionKey, QStringList{QStringLiteral("calendar")}}} << false;
    // The right name as a plain string does not count; the selection has to be a list.
    QTest::addRow("a selection that is no list") << QVariantMap{{selectionKey, QStringLiteral("clock")}} << false;
    QTest::addRow("selected") << QVariantMap{{selectionKey, QStringList{QStringLiteral("clock")}}} << true;
}

void TestWidgetHost::onlyASelectedWidgetShowsItsTile()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, shows);
    // Declared before the host and so destroyed after it: whatever the host does to the Dock on
    // its way out still happens in the temporary folder.
    TestRoot root;
    root.writePreferences(domain, stored);
    StandInDockTree::write(root, dockTree());
    const DockTile tile = tileOf(DockWidget::clock);

    WidgetHost host(DockWidget::clock, tile);
    // The return value, the picture, the Dock entry and the timer must agree; a host that is
    // refused may leave none of them behind.
    QCOMPARE(host.start(), shows);
    QCOMPARE(QFile::exists(tile.imagePath()), shows);
    QCOMPARE(tileTitles().contains(QStringLiteral("Dock Vantrel Clock")), shows);
    QCOMPARE(host.minuteTimer().isActive(), shows);
}

// Started a moment before a minute ends: drawn at once, again as the minute changes, then a minute later.
void TestWidgetHost::redrawsAtEachWholeMinute()
{
    TestRoot root;
    root.writePreferences(domain, {{selectionKey, QStringList{QStringLiteral("clock")}}});
    StandInDockTree::write(root, dockTree());
    const DockTile tile = tileOf(DockWidget::clock);
    // The clock starts 400 ms before 10:01, so the test sees a minute change without waiting a
    // whole minute.
    WidgetHost host(DockWidget::clock, tile, RunningClock(QTime(10, 0, 59, 600)));

    QVERIFY(host.start());
    QCOMPARE(host.redraws(), 1);
    // Drawn at 10:00:59.6 yet equal to the face for 10:00:00, so the seconds leave no trace in the
    // picture.
    QCOMPARE(picture(tile), expected(DockWidget::clock, QSizeF(64, 64), QTime(10, 0)));
    QVERIFY(host.minuteTimer().remainingTime() <= 400);

    QSignalSpy redrawn(&host, &WidgetHost::redrawn);
    // Two seconds are plenty for the 400 ms left, but too short for a timer that simply waited a
    // full minute from the start.
    QVERIFY(redrawn.wait(2000));
    QCOMPARE(host.redraws(), 2);
    QCOMPARE(picture(tile), expected(DockWidget::clock, QSizeF(64, 64), QTime(10, 1)));
    QVERIFY(host.minuteTimer().isActive());
    // The timer must now aim at 10:02, almost 60000 ms away; the second of slack allows for slow
    // drawing.
    QVERIFY(host.minuteTimer().remainingTime() > 59000);
}

void TestWidgetHost::firstRedrawWaitsForTheNextMinute_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<qint64>("wait");

    QTest::addRow("half past the minute") << QTime(10, 0, 30) << qint64(30000);
    // Exactly on the minute the wait is a full minute, not 0, which would make the timer fire
    // again at once. This row's wait also ends at midnight.
    QTest::addRow("on the minute") << QTime(23, 59, 0) << qint64(60000);
    // One millisecond into the minute leaves 60000 - 1 = 59999.
    QTest::addRow("just after the minute") << QTime(0, 0, 0, 1) << qint64(59999);
}

void TestWidgetHost::firstRedrawWaitsForTheNextMinute()
{
    QFETCH(QTime, start);
    QTEST(WidgetHost::msUntilNextMinute(QDateTime(QDate(2026, 12, 24), start)), "wait");
}

void TestWidgetHost::redrawsOnTheStyleNotification()
{
    TestRoot root;
    root.writePreferences(domain, {{selectionKey, QStringList{QStringLiteral("calendar")}}});
    StandInDockTree::write(root, dockTree());
    const DockTile tile = tileOf(DockWidget::calendar);
    // At 9:00 sharp the next timed redraw is a minute off, so a redraw within the two-second waits
    // below can only come from the notification.
    WidgetHost host(DockWidget::calendar, tile, RunningClock(QTime(9, 0)));
    QVERIFY(host.start());
    const QImage plain = expected(DockWidget::calendar, QSizeF(64, 64), QTime(9, 0));
    QCOMPARE(picture(tile), plain);

    // Made after start(), so the first drawing is not among the signals it sees.
    QSignalSpy redrawn(&host, &WidgetHost::redrawn);
    WidgetIconStyle::publish(std::nullopt, 100);
    QVERIFY(redrawn.wait(2000));
    const QImage circle =
        expected(DockWidget::calendar, QSizeF(64, 64), QTime(9, 0), WidgetIconStyle{std::nullopt, 100});
    // Makes sure the two styles differ at all; otherwise the comparison below would pass without a
    // redraw in the new style.
    QVERIFY(circle != plain);
    QCOMPARE(picture(tile), circle);

    // The original style: the plain face again.
    WidgetIconStyle::publish(std::nullopt, 0);
    QVERIFY(redrawn.wait(2000));
    QCOMPARE(picture(tile), plain);
}

void TestWidgetHost::drawsAt128PointsWhenTheDockGivesNoSize()
{
    TestRoot root;
    root.writePreferences(domain, {{selectionKey, QStringList{QStringLiteral("battery")}}});
    const DockTile tile = tileOf(DockWidget::battery);
    WidgetHost host(DockWidget::battery, tile);
    // No Dock tree: the tile is not listed, yet drawn.
    QTest::ignoreMessage(QtWarningMsg, "The Dock doesn’t list the battery tile.");
    // Not being listed is no failure: start() is still true for a selected widget, and the warning
    // expected above is all that tells of it.
    QVERIFY(host.start());
    // Without a size from the Dock the tile is drawn for 128 points, at two pixels each.
    QCOMPARE(picture(tile).size(), QSize(256, 256));
}

void TestWidgetHost::drawsAt128PointsWhenTheSizeIsOutsideTheDocksRange_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QSize>("pixels");
    QTest::addRow("a 96-point tile is drawn at its size") << 96.0 << 96.0 << QSize(192, 192);
    // Both ends of the range belong to it: 16 points give 32 pixels and 128 give 256.
    QTest::addRow("the smallest tile, 16 points") << 16.0 << 16.0 << QSize(32, 32);
    QTest::addRow("the largest tile, 128 points") << 128.0 << 128.0 << QSize(256, 256);
    QTest::addRow("300 points is beyond the Dock's range") << 300.0 << 300.0 << QSize(256, 256);
    // Sizes out of range are replaced, not clamped: 8 points become 128 points and so 256 pixels,
    // not the 32 pixels of the smallest tile.
    QTest::addRow("8 points is below the Dock's range") << 8.0 << 8.0 << QSize(256, 256);
    // Converting such a value to int is undefined in C++, so the range has to be checked while the
    // size is still a double.
    QTest::addRow("1e10 points is beyond any int") << 1e10 << 1e10 << QSize(256, 256);
    // NaN makes every ordered comparison false, so a check that only asks "too small or too large"
    // would let it through. One bad side is enough to replace both.
    QTest::addRow("a side of NaN") << 64.0 << qQNaN() << QSize(256, 256);
    QTest::addRow("NaN on both sides") << qQNaN() << qQNaN() << QSize(256, 256);
    QTest::addRow("an infinite side") << qInf() << 64.0 << QSize(256, 256);
}

void TestWidgetHost::drawsAt128PointsWhenTheSizeIsOutsideTheDocksRange()
{
    QFETCH(double, width);
    QFETCH(double, height);
    TestRoot root;
    root.writePreferences(domain, {{selectionKey, QStringList{QStringLiteral("clock")}}});
    const DockTile tile = tileOf(DockWidget::clock);
    // The Dock already lists the widget's tile, at the size under test.
    QVariantMap listed = StandInDockTree::appTile(QStringLiteral("Clock"), QRectF(528, 1000, 64, 64));
    // The URL ties this entry to the widget's tile; its title, "Clock", is not the one the tile
    // itself carries.
    listed.insert(QStringLiteral("AXURL"),
                  QVariantMap{{QStringLiteral("kind"), QStringLiteral("url")}, {QStringLiteral("url"), tile.url()}});
    listed.insert(QStringLiteral("AXSize"), StandInDockTree::size(width, height));
    QVariantMap tree = dockTree();
    // Values taken out of a QVariantMap are copies, so the list and the shelf are each taken out,
    // changed and put back. Without the steps back up, the written tree would lack the new tile.
    QVariantList children = tree.value(QStringLiteral("AXChildren")).toList();
    QVariantMap shelf = children.value(0).toMap();
    shelf.insert(QStringLiteral("AXChildren"), shelf.value(QStringLiteral("AXChildren")).toList() << listed);
    children[0] = shelf;
    tree.insert(QStringLiteral("AXChildren"), children);
    StandInDockTree::write(root, tree);
    const QSizeF read = tile.size();
    // Shows that the odd size survives being written and read, so the fallback seen below is the
    // host's doing. NaN never equals itself and needs its own test.
    QVERIFY(read.width() == width || (qIsNaN(width) && qIsNaN(read.width())));
    QVERIFY(read.height() == height || (qIsNaN(height) && qIsNaN(read.height())));

    WidgetHost host(DockWidget::clock, tile);
    QVERIFY(host.start());
    QTEST(picture(tile).size(), "pixels");
}

void TestWidgetHost::quittingTakesTheTileOffTheDock()
{
    TestRoot root;
    root.writePreferences(domain, {{selectionKey, QStringList{QStringLiteral("analog-clock")}}});
    StandInDockTree::write(root, dockTree());
    const DockTile tile = tileOf(DockWidget::analogClock);
    {
        WidgetHost host(DockWidget::analogClock, tile);
        QVERIFY(host.start());
        QCOMPARE(picture(tile).size(), QSize(128, 128));
        // The host is stopped and then destroyed at the end of the block, so the checks after it
        // cover both steps, one after the other.
        host.stop();
        QVERIFY(!host.minuteTimer().isActive());
    }
    // The tree must be as it was before the start, with the two app tiles untouched.
    QVERIFY(PropertyList::equal(readTree(), dockTree()));
    QVERIFY(!QFile::exists(tile.imagePath()));
}

void TestWidgetHost::aLinkedTilesFolderIsLeftAlone()
{
    TestRoot root;
    root.writePreferences(domain, {{selectionKey, QStringList{QStringLiteral("clock")}}});
    StandInDockTree::write(root, dockTree());
    const DockTile tile = tileOf(DockWidget::clock);
    // The tiles' folder is a link to a folder elsewhere that holds a file of the tile's name.
    const QString elsewhere = root.path(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    const QString victim = elsewhere + QLatin1Char('/') + QFileInfo(tile.imagePath()).fileName();
    // Has the very name of the tile's picture, so writing or deleting through the link would hit
    // this file.
    root.writeFile(victim, "not the tile's");
    // Only the parent folder is made; link() fails if something already stands at the link's own
    // path.
    QVERIFY(QDir().mkpath(QFileInfo(DockTile::folder()).absolutePath()));
    QVERIFY(QFile::link(elsewhere, DockTile::folder()));

    {
        WidgetHost host(DockWidget::clock, tile);
        QTest::ignoreMessage(QtWarningMsg, "The clock Dock tile couldn’t be drawn.");
        // A picture that can't be drawn does not make start() fail; it is reported by the expected
        // warning.
        QVERIFY(host.start());
        host.stop();
    }
    // Hidden files are listed too, so a temporary file written through the link would show up. The
    // content is compared afterwards, because a file overwritten in place would keep its name.
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(victim).fileName()});
    QFile file(victim);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("not the tile's"));
    QVERIFY(QFileInfo(DockTile::folder()).isSymLink());
}

void TestWidgetHost::reopen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("opensCalendar");

    // An answer of false means the host dealt with the reopening itself; true leaves it to the
    // system.
    QTest::addRow("the calendar opens Calendar") << int(DockWidget::calendar) << false << true;
    QTest::addRow("the clock leaves it to the system") << int(DockWidget::clock) << true << false;
}

void TestWidgetHost::reopen()
{
    QFETCH(int, kind);
    const DockWidget widget(static_cast<DockWidget::Kind>(kind));
    QFETCH(bool, opensCalendar);
    TestRoot root;
    StandInApps::KillListedApps kill;
    makeBundle(QStringLiteral("/System/Applications/Calendar.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.iCal")},
                {QStringLiteral("CFBundleExecutable"), QStringLiteral("Calendar")}});
    // Loops so that the app is still running when the list is read. A shell runs its trap only
    // after the current command ends, so the short sleep lets it react to TERM within about 0.05
    // seconds.
    writeScript(root.path(QStringLiteral("System/Applications/Calendar.app/Contents/MacOS/Calendar")),
                QStringLiteral("trap 'exit 0' TERM\nwhile :; do sleep 0.05; done\n"));
    WidgetHost host(widget, tileOf(widget));
    // Called without start(): reopening must work with no tile drawn and no selection stored.
    QTEST(host.handleReopen(), "answer");
    const QList<RunningApplications::Application> running = RunningApplications::listed();
    // For the clock the list must stay empty, which shows that Calendar is not opened for other
    // widgets such as this one.
    QCOMPARE(running.size(), opensCalendar ? 1 : 0);
    if (opensCalendar)
        QCOMPARE(running.first().bundleIdentifier, QStringLiteral("com.apple.iCal"));
}

QTEST_MAIN(TestWidgetHost)
#include "tst_WidgetHost.moc"
