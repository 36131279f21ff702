/*
 * Checks how settings are read from and written to the preferences store, and when a change is
 * announced. The reading tests put raw values into the preferences of a fresh TestRoot, past the
 * setters, and then compare what get() or a typed getter makes of them: a value of the wrong type
 * or outside its rules gives the default, and some numbers are clamped instead. The last two tests
 * go through the setters and watch the changed signal on live AppSettings objects. The TestRoot
 * has to exist before the first read or write in a test, since it supplies the store.
 */
#include "../support/TestRoot.h"
#include "model/AppSettings.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <limits>

using Key = AppSettings::Key;

class TestAppSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysAndDefaults_data();
    void keysAndDefaults();
    void storedValues_data();
    void storedValues();
    void typedReads();
    void storedRadiiReadInsideTheirControlsRanges_data();
    void storedRadiiReadInsideTheirControlsRanges();
    void changeIsAnnouncedToEveryObjectOnlyWhenTheReadingChanges();
    void failedWriteIsReportedAndStillAnnounced();
};

// Names and defaults are written out as literals because both reach beyond the code: a renamed key
// would lose the value a user has already stored, and a changed default would alter the behaviour
// for everyone who never set it.
void TestAppSettings::keysAndDefaults_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("fallback");

    QTest::addRow("the helper gets 120 seconds")
        << Key::helperTimeLimit << u"dockVantrelHelperTimeLimit"_qs << QVariant(120.0);
    QTest::addRow("a tool gets 30 seconds") << Key::toolTimeLimit << u"dockVantrelToolTimeLimit"_qs << QVariant(30.0);
    QTest::addRow("the agent looks every 3 seconds")
        << Key::agentPollInterval << u"dockVantrelAgentPollInterval"_qs << QVariant(3.0);
    QTest::addRow("releases are listed by GitHub")
        << Key::releaseListHost << u"dockVantrelReleaseListHost"_qs << QVariant(u"https://api.github.com"_qs);
    QTest::addRow("updates are checked automatically")
        << Key::automaticUpdateChecks << u"automaticallyCheckForDockVantrelUpdates"_qs << QVariant(true);
    QTest::addRow("no update check happened yet")
        << Key::lastUpdateCheck << u"lastDockVantrelUpdateCheck"_qs << QVariant(0.0);
    QTest::addRow("the appearance follows the system")
        << Key::appearance << u"dockVantrelAppearance"_qs << QVariant(u"System"_qs);
    QTest::addRow("the menu-bar item is shown")
        << Key::showsMenuBarIcon << u"showDockVantrelMenuBarIcon"_qs << QVariant(true);
    QTest::addRow("hover previews are off") << Key::hoverPreviews << u"dockVantrelHoverPreviews"_qs << QVariant(false);
    QTest::addRow("the setup was not seen") << Key::hasSeenSetup << u"hasSeenDockVantrelSetup"_qs << QVariant(false);
    QTest::addRow("the startup reminder is shown")
        << Key::hideStartupReminder << u"hideDockVantrelStartupReminder"_qs << QVariant(false);
    QTest::addRow("the Dock radius is 19") << Key::dockRadius << u"dockRadius"_qs << QVariant(19.0);
    QTest::addRow("the Dock radius is not custom")
        << Key::customDockRadius << u"customDockRadius"_qs << QVariant(false);
    QTest::addRow("the glass is the system's") << Key::dockGlass << u"dockGlass"_qs << QVariant(u"system"_qs);
    QTest::addRow("the file radius is not custom")
        << Key::customFileRadius << u"customFileRadius"_qs << QVariant(false);
    QTest::addRow("the file radius is 6") << Key::fileRadius << u"fileRadius"_qs << QVariant(6.0);
    QTest::addRow("the Finder selection may not be applied")
        << Key::finderSelectionMayBeApplied << u"finderSelectionMayBeApplied"_qs << QVariant(false);
    // An empty string, and for the folder list below empty data, stands for "nothing chosen". The
    // type still matters, because a stored value of another type is rejected.
    QTest::addRow("no Dock icon was picked")
        << Key::lastIndividualDockIcon << u"lastIndividualDockIcon"_qs << QVariant(QString());
    QTest::addRow("Dock icons show as a grid") << Key::dockIconGridView << u"dockIconGridView"_qs << QVariant(true);
    QTest::addRow("the gallery adds no folders")
        << Key::iconGalleryFolderPaths << u"iconGalleryFolderPaths"_qs << QVariant(QByteArray());
    QTest::addRow("no gallery filter was chosen")
        << Key::appIconGalleryFilter << u"appIconGalleryFilter"_qs << QVariant(QString());
    QTest::addRow("gallery tiles are 100 wide")
        << Key::iconGalleryTileWidth << u"iconGalleryTileWidth"_qs << QVariant(100.0);
    QTest::addRow("the user did not choose reapply at login")
        << Key::dockStartupChosenByUser << u"dockStartupChosenByUser"_qs << QVariant(false);
}

void TestAppSettings::keysAndDefaults()
{
    QFETCH(Key, key);
    QFETCH(QString, name);
    QFETCH(QVariant, fallback);
    TestRoot root;
    QCOMPARE(AppSettings::name(key), name);
    QCOMPARE(AppSettings::defaultValue(key), fallback);
    // Nothing has been written under the new root, so get() has to fall back to the same value
    // that defaultValue() reports.
    QCOMPARE(AppSettings::get(key), fallback);
}

void TestAppSettings::storedValues_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("expected");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();

    // Integers are accepted where a real is expected, but a Boolean is not, although it would
    // convert to 1. The reverse holds too: the integer 0 does not count as false further down.
    QTest::addRow("an integer reads as a real") << Key::dockRadius << QVariant(qlonglong(25)) << QVariant(25.0);
    QTest::addRow("a Boolean in a number reads as the default") << Key::dockRadius << QVariant(true) << QVariant(19.0);
    QTest::addRow("a string in a number reads as the default")
        << Key::fileRadius << QVariant(u"wide"_qs) << QVariant(6.0);
    QTest::addRow("NaN in a radius reads as the default") << Key::fileRadius << QVariant(nan) << QVariant(6.0);
    // Time limits and intervals must be positive and finite. Zero, negative and infinite values
    // are replaced by the default, not moved to the nearest allowed one, while 0.5 passes
    // unchanged.
    QTest::addRow("0 in a time limit reads as the default") << Key::toolTimeLimit << QVariant(0.0) << QVariant(30.0);
    QTest::addRow("infinity in a time limit reads as the default")
        << Key::helperTimeLimit << QVariant(infinity) << QVariant(120.0);
    QTest::addRow("a negative poll interval reads as the default")
        << Key::agentPollInterval << QVariant(-1.0) << QVariant(3.0);
    QTest::addRow("a short time limit is kept") << Key::toolTimeLimit << QVariant(0.5) << QVariant(0.5);
    QTest::addRow("a number in a Boolean reads as the default")
        << Key::showsMenuBarIcon << QVariant(qlonglong(0)) << QVariant(true);
    QTest::addRow("a stored Boolean is kept") << Key::dockIconGridView << QVariant(false) << QVariant(false);
    // A string setting with fixed choices is checked against those choices, so an unknown word
    // reads as the default even though its type is right.
    QTest::addRow("an appearance that names no case reads as System")
        << Key::appearance << QVariant(u"Sepia"_qs) << QVariant(u"System"_qs);
    QTest::addRow("Dark is kept") << Key::appearance << QVariant(u"Dark"_qs) << QVariant(u"Dark"_qs);
    QTest::addRow("a glass that names no case reads as system")
        << Key::dockGlass << QVariant(u"frosted"_qs) << QVariant(u"system"_qs);
    // Bytes and text are separate types here and neither is converted to the other, in this row or
    // the next.
    QTest::addRow("data in a string reads as the default")
        << Key::releaseListHost << QVariant(QByteArray("http://x")) << QVariant(u"https://api.github.com"_qs);
    QTest::addRow("a string in data reads as the default")
        << Key::iconGalleryFolderPaths << QVariant(u"[]"_qs) << QVariant(QByteArray());
}

void TestAppSettings::storedValues()
{
    QFETCH(Key, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, expected);
    TestRoot root;
    // Writes the raw value directly, so that values no setter would store can be tested as well.
    root.writePreferences(QStringLiteral("local.varnokit"), {{AppSettings::name(key), stored}});
    QCOMPARE(AppSettings::get(key), expected);
}

void TestAppSettings::typedReads()
{
    TestRoot root;
    root.writePreferences(QStringLiteral("local.varnokit"),
                          {{AppSettings::name(Key::appearance), u"Light"_qs},
                           {AppSettings::name(Key::dockGlass), u"opaque"_qs},
                           {AppSettings::name(Key::lastUpdateCheck), qlonglong(1700000000)}});
    QCOMPARE(AppSettings::appearance(), DockVantrelAppearance::light);
    QCOMPARE(AppSettings::glass(), Glass::opaque);
    // The value was stored as an integer and comes back as a real.
    QCOMPARE(AppSettings::lastUpdateCheck(), 1700000000.0);
    // This key was not written above, so the typed getter must return the default.
    QCOMPARE(AppSettings::showsMenuBarIcon(), true);
}

// Each setting has a stored and a read column. The rows fix the ranges at 0 to 48 for the Dock
// radius, 0 to 12 for the file radius and 78 to 140 for the tile width.
void TestAppSettings::storedRadiiReadInsideTheirControlsRanges_data()
{
    QTest::addColumn<double>("dockStored");
    QTest::addColumn<double>("dockRead");
    QTest::addColumn<double>("fileStored");
    QTest::addColumn<double>("fileRead");
    QTest::addColumn<double>("tileStored");
    QTest::addColumn<double>("tileRead");

    QTest::addRow("values inside the ranges are kept") << 30.5 << 30.5 << 8.0 << 8.0 << 120.0 << 120.0;
    QTest::addRow("values above the ranges read as the maximum") << 60.0 << 48.0 << 30.0 << 12.0 << 141.0 << 140.0;
    // The minimum differs by setting: -100 as a tile width reads as 78, while both radii stop at
    // 0.
    QTest::addRow("negative values read as the minimum") << -3.0 << 0.0 << -1.0 << 0.0 << -100.0 << 78.0;
    QTest::addRow("huge values read as the maximum") << 1e300 << 48.0 << 1e300 << 12.0 << 1e9 << 140.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN has no nearest bound, so it must give the default: 19, 6 and 100.
    QTest::addRow("NaN reads as the default") << nan << 19.0 << nan << 6.0 << nan << 100.0;
}

void TestAppSettings::storedRadiiReadInsideTheirControlsRanges()
{
    QFETCH(double, dockStored);
    QFETCH(double, fileStored);
    QFETCH(double, tileStored);
    TestRoot root;
    root.writePreferences(QStringLiteral("local.varnokit"),
                          {{AppSettings::name(Key::dockRadius), dockStored},
                           {AppSettings::name(Key::fileRadius), fileStored},
                           {AppSettings::name(Key::iconGalleryTileWidth), tileStored}});
    // QTEST fetches the expected value from the named column, which is why the "Read" columns are
    // not fetched above.
    QTEST(AppSettings::dockRadius(), "dockRead");
    QTEST(AppSettings::fileRadius(), "fileRead");
    QTEST(AppSettings::iconGalleryTileWidth(), "tileRead");
}

void TestAppSettings::changeIsAnnouncedToEveryObjectOnlyWhenTheReadingChanges()
{
    TestRoot root;
    root.writePreferences(QStringLiteral("local.varnokit"), {{AppSettings::name(Key::appearance), u"Sepia"_qs}});
    AppSettings first;
    // Held by pointer so that it can be destroyed in the middle of the test, while the first
    // object lives on.
    auto second = std::make_unique<AppSettings>();
    QSignalSpy firstSpy(&first, &AppSettings::changed);
    QSignalSpy secondSpy(second.get(), &AppSettings::changed);

    // "Sepia" already reads as System: the write goes through, but nothing changed.
    AppSettings::setAppearance(DockVantrelAppearance::system);
    // The raw string is read to show that the write took place, since the getter would have
    // returned System before it as well.
    QCOMPARE(UserDefaults::standard().string(AppSettings::name(Key::appearance)), std::optional(u"System"_qs));
    QCOMPARE(firstSpy.count(), 0);

    // The key was absent and read as true, so storing false changes the reading. The setter is
    // static, yet both live objects must emit the signal once.
    AppSettings::setShowsMenuBarIcon(false);
    QCOMPARE(firstSpy.count(), 1);
    QCOMPARE(secondSpy.count(), 1);
    QCOMPARE(firstSpy.at(0).at(0).value<Key>(), Key::showsMenuBarIcon);
    QCOMPARE(firstSpy.at(0).at(1), QVariant(false));

    // The same value again leaves the reading at false, so the count stays at 1.
    AppSettings::setShowsMenuBarIcon(false);
    QCOMPARE(firstSpy.count(), 1);

    // A destroyed object must drop out of the announcements; the next setter would otherwise reach
    // a dead object. The second spy is not consulted after this point.
    second.reset();
    AppSettings::setDockRadius(30);
    QCOMPARE(firstSpy.count(), 2);
    // The whole number 30 is announced as the real 30.0, the type the setting is read as.
    QCOMPARE(firstSpy.at(1).at(1), QVariant(30.0));
    // Another process's store sees the write at once.
    QCOMPARE(UserDefaults(UserDefaults::applicationDomain()).object(AppSettings::name(Key::dockRadius)),
             QVariant(30.0));
}

void TestAppSettings::failedWriteIsReportedAndStillAnnounced()
{
    TestRoot root;
    const QString preferences = root.home() + QStringLiteral("/Library/Preferences");
    QVERIFY(QDir().mkpath(preferences));
    // Puts a symbolic link at the path of the lock file, pointing to a name this test does not
    // create. That makes the write fail although the directory exists.
    QVERIFY(QFile::link(root.path(QStringLiteral("elsewhere")),
                        preferences + QStringLiteral("/local.varnokit.plist.lock")));
    AppSettings settings;
    QSignalSpy spy(&settings, &AppSettings::changed);

    const Result<void> written = AppSettings::set(Key::hoverPreviews, true);
    // The failure has to reach the caller through the result, while the signal is still emitted
    // once: the default is false and true was set.
    QVERIFY(!written.ok());
    QCOMPARE(spy.count(), 1);
    // No preferences file may appear when the write has failed, not even an empty one.
    QVERIFY(!QFile::exists(preferences + QStringLiteral("/local.varnokit.plist")));
}

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_AppSettings.moc"
