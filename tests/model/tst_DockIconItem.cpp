/*
 * Checks how Dock preferences, app bundles and the list of running applications merge into one
 * ordered list of DockIconItem values, and how an item finds its image and artwork. The list tests
 * create a TestRoot, let writeDock fill in one shared scenario, then compare what
 * DockIconItem::current() returns as short id:kind strings. Tests that need other preferences pass
 * them to writeDock, which lays them over the shared ones. The image tests make their own bundles
 * or draw a picture in memory, and the test class itself holds no state.
 */
#include "model/DockIconItem.h"
#include "model/ImageCodec.h"
#include "platform/RunningApplications.h"
#include "support/Bundles.h"
#include "support/TestRoot.h"

#include <QTest>

using Application = RunningApplications::Application;

class TestDockIconItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spacerRawValues();
    void listsTheDockInOrder();
    // QtTest pairs these two by name: the slot ending in _data supplies the rows, and the slot
    // without the suffix runs once for each row. Renaming one without the other breaks the pair.
    void runningOnlyAndRecents_data();
    void runningOnlyAndRecents();
    void savedEntryRules();
    void installedSkipsAppsWithoutIdentifier();
    void imagesAndLiveTiles();
    void artworkIs384Png();

private:
    static void writeDock(const TestRoot& root, const QVariantMap& extra = {});
    // Reduces each item to "id:kind", such as "com.apple.safari:Pinned", so that one list
    // comparison checks membership, order and kind together. Names, paths and identifiers need
    // their own checks.
    static QStringList ids(const QList<DockIconItem>& items)
    {
        QStringList list;
        for (const DockIconItem& item : items)
            list.append(item.id + QLatin1Char(':') + item.kind);
        return list;
    }
};

// Only Finder, Safari and Notes get bundles here. Maps is known just from its Dock entry and Mail
// just from the running list, so the expected lists also show that an app can be listed without a
// bundle on disk. A new bundle or application here can change the expectations of each test that
// calls this.
void TestDockIconItem::writeDock(const TestRoot& root, const QVariantMap& extra)
{
    makeBundle(QStringLiteral("/System/Library/CoreServices/Finder.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.finder")}});
    makeBundle(QStringLiteral("/Applications/Safari.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.Safari")}});
    makeBundle(QStringLiteral("/Applications/Notes.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.Notes")}});
    // The spacer between Safari and Notes must leave no item behind. Downloads carries an
    // identifier on purpose, because an entry of persistent-others has to come out with none and
    // with an id made from its position in the list.
    QVariantMap dock{
        {QStringLiteral("persistent-apps"),
         QVariantList{dockTile(QStringLiteral("/Applications/Safari.app"), QStringLiteral("com.apple.Safari")),
                      QVariantMap{{QStringLiteral("tile-type"), QStringLiteral("spacer-tile")},
                                  {QStringLiteral("tile-data"), QVariantMap()}},
                      dockTile(QStringLiteral("/Applications/Notes.app"), QString())}},
        {QStringLiteral("recent-apps"),
         QVariantList{dockTile(QStringLiteral("/Applications/Maps.app"), QStringLiteral("com.apple.Maps"))}},
        {QStringLiteral("persistent-others"),
         QVariantList{dockTile(QStringLiteral("/Users/me/Downloads"), QStringLiteral("com.example.ignored"),
                               QStringLiteral("Downloads"))}},
    };
    // insert replaces the whole value of an existing key, so a test that passes persistent-apps
    // loses Safari, the spacer and Notes rather than adding to them.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        dock.insert(it.key(), it.value());
    root.writePreferences(QStringLiteral("com.apple.dock"), dock);
    // Finder and Safari also have a place in the Dock, so they must not be listed twice. Of the
    // others only Mail may appear as Open: Agent is an accessory, Gone has its flag set to true,
    // and NoBundle has no path.
    RunningApplications::write({
        Application{QStringLiteral("com.apple.finder"), QStringLiteral("/System/Library/CoreServices/Finder.app"),
                    QStringLiteral("Finder"), RunningApplications::ActivationPolicy::regular, false, 10},
        Application{QStringLiteral("com.apple.Safari"), QStringLiteral("/Applications/Safari.app"),
                    QStringLiteral("Safari"), RunningApplications::ActivationPolicy::regular, false, 11},
        Application{QStringLiteral("com.example.Mail"), QStringLiteral("/Applications/Mail.app"), std::nullopt,
                    RunningApplications::ActivationPolicy::regular, false, 12},
        Application{QStringLiteral("com.example.Agent"), QStringLiteral("/Applications/Agent.app"),
                    QStringLiteral("Agent"), RunningApplications::ActivationPolicy::accessory, false, 13},
        Application{QStringLiteral("com.example.Gone"), QStringLiteral("/Applications/Gone.app"),
                    QStringLiteral("Gone"), RunningApplications::ActivationPolicy::regular, true, 14},
        Application{QStringLiteral("com.example.NoBundle"), std::nullopt, QStringLiteral("No Bundle"),
                    RunningApplications::ActivationPolicy::regular, false, 15},
    });
}

void TestDockIconItem::spacerRawValues()
{
    QCOMPARE(DockSpacers::rawValue(DockSpacer::flexible), QStringLiteral("flex-spacer-tile"));
    QCOMPARE(DockSpacers::title(DockSpacer::small), QStringLiteral("Small Spacer"));
    QCOMPARE(DockSpacers::fromRawValue(QStringLiteral("spacer-tile")), std::optional(DockSpacer::standard));
    // A file-tile is an ordinary entry, so it must give no spacer at all instead of falling back
    // to the standard one.
    QCOMPARE(DockSpacers::fromRawValue(QStringLiteral("file-tile")), std::nullopt);
}

void TestDockIconItem::listsTheDockInOrder()
{
    TestRoot root;
    writeDock(root);
    const QList<DockIconItem> items = DockIconItem::current();
    // The order is Finder, pinned apps, other open apps, recent apps, files and stacks, then the
    // Trash. Ids are the identifiers in lower case, while bundleIdentifier keeps its capitals, as
    // the check on Notes below shows.
    QCOMPARE(ids(items),
             (QStringList{QStringLiteral("com.apple.finder:System app"), QStringLiteral("com.apple.safari:Pinned"),
                          QStringLiteral("com.apple.notes:Pinned"), QStringLiteral("com.example.mail:Open"),
                          QStringLiteral("com.apple.maps:Recent"), QStringLiteral("persistent-others-0:File or stack"),
                          QStringLiteral("trash:Trash")}));
    QCOMPARE(items[0].url, std::optional<QString>(QStringLiteral("/System/Library/CoreServices/Finder.app")));
    // Notes has no identifier in the Dock's entry; the bundle gives it.
    QCOMPARE(items[2].bundleIdentifier, std::optional<QString>(QStringLiteral("com.apple.Notes")));
    QCOMPARE(items[2].name, QStringLiteral("Notes"));
    // The running list gives no name for Mail and there is no bundle to read one from, yet the
    // item must still get a usable name.
    QCOMPARE(items[3].name, QStringLiteral("Mail"));
    QCOMPARE(items[5].name, QStringLiteral("Downloads"));
    QCOMPARE(items[5].bundleIdentifier, std::nullopt);
    QCOMPARE(items[6].url, std::nullopt);
}

void TestDockIconItem::runningOnlyAndRecents_data()
{
    QTest::addColumn<QVariantMap>("dock");
    QTest::addColumn<std::optional<bool>>("runningOnly");
    QTest::addColumn<std::optional<bool>>("showRecents");
    QTest::addColumn<QStringList>("expected");
    // With running only, Safari changes from Pinned to Open because it is running, and Notes
    // disappears because it is not. Maps goes too, although nothing in these rows turns recents
    // off. Finder, Downloads and the Trash stay.
    const QStringList runningOnly{QStringLiteral("com.apple.finder:System app"),
                                  QStringLiteral("com.apple.safari:Open"), QStringLiteral("com.example.mail:Open"),
                                  QStringLiteral("persistent-others-0:File or stack"), QStringLiteral("trash:Trash")};
    QTest::addRow("running only, argument")
        << QVariantMap() << std::optional(true) << std::optional<bool>() << runningOnly;
    // An empty optional means the caller expressed no wish, so the preference decides. This row
    // must therefore match the one that passes true as an argument.
    QTest::addRow("running only, preference") << QVariantMap{{QStringLiteral("static-only"), true}}
                                              << std::optional<bool>() << std::optional<bool>() << runningOnly;
    // The number 1 must not switch on running only, so Safari and Notes stay pinned. Maps is
    // missing for another reason: show-recents is a real Boolean false here.
    QTest::addRow("static-only as a number is not a Boolean")
        << QVariantMap{{QStringLiteral("static-only"), 1}, {QStringLiteral("show-recents"), false}}
        << std::optional<bool>() << std::optional<bool>()
        << QStringList{QStringLiteral("com.apple.finder:System app"),
                       QStringLiteral("com.apple.safari:Pinned"),
                       QStringLiteral("com.apple.notes:Pinned"),
                       QStringLiteral("com.example.mail:Open"),
                       QStringLiteral("persistent-others-0:File or stack"),
                       QStringLiteral("trash:Trash")};
    QTest::addRow("recents off by argument") << QVariantMap() << std::optional(false) << std::optional(false)
                                             << QStringList{QStringLiteral("com.apple.finder:System app"),
                                                            QStringLiteral("com.apple.safari:Pinned"),
                                                            QStringLiteral("com.apple.notes:Pinned"),
                                                            QStringLiteral("com.example.mail:Open"),
                                                            QStringLiteral("persistent-others-0:File or stack"),
                                                            QStringLiteral("trash:Trash")};
}

void TestDockIconItem::runningOnlyAndRecents()
{
    QFETCH(QVariantMap, dock);
    QFETCH(std::optional<bool>, runningOnly);
    QFETCH(std::optional<bool>, showRecents);
    QFETCH(QStringList, expected);
    TestRoot root;
    writeDock(root, dock);
    QCOMPARE(ids(DockIconItem::current(runningOnly, showRecents)), expected);
}

void TestDockIconItem::savedEntryRules()
{
    TestRoot root;
    // The first two entries must be skipped: one is empty and the other holds a web address
    // instead of a file. The third has only an identifier and the fourth has one that differs from
    // Safari's bundle. A persistent-others value that is not a list counts as having no entries.
    writeDock(root, {{QStringLiteral("persistent-apps"),
                      QVariantList{
                          QVariantMap(),
                          QVariantMap{{QStringLiteral("tile-type"), QStringLiteral("file-tile")},
                                      {QStringLiteral("tile-data"),
                                       QVariantMap{{QStringLiteral("file-data"),
                                                    QVariantMap{{QStringLiteral("_CFURLString"),
                                                                 QStringLiteral("https://example.com/")}}}}}},
                          dockTile(QString(), QStringLiteral("com.example.Only")),
                          dockTile(QStringLiteral("/Applications/Safari.app"), QStringLiteral("com.example.FromPrefs")),
                      }},
                     {QStringLiteral("persistent-others"), QStringLiteral("not a list")}});
    const QList<DockIconItem> items = DockIconItem::current(false, false);
    // The identifier in the preferences wins over the bundle's, so the pinned Safari gets the id
    // com.example.fromprefs. The running Safari has the id com.apple.safari, finds no match among
    // the pinned apps and is listed a second time as Open.
    QCOMPARE(ids(items),
             (QStringList{QStringLiteral("com.apple.finder:System app"), QStringLiteral("com.example.only:Pinned"),
                          QStringLiteral("com.example.fromprefs:Pinned"), QStringLiteral("com.apple.safari:Open"),
                          QStringLiteral("com.example.mail:Open"), QStringLiteral("trash:Trash")}));
    // With no path to take a name from, the identifier serves as the name, in its original
    // capitals.
    QCOMPARE(items[1].name, QStringLiteral("com.example.Only"));
    QCOMPARE(items[2].bundleIdentifier, std::optional<QString>(QStringLiteral("com.example.FromPrefs")));
    QCOMPARE(items[2].name, QStringLiteral("Safari"));
}

void TestDockIconItem::installedSkipsAppsWithoutIdentifier()
{
    TestRoot root;
    writeDock(root);
    makeBundle(QStringLiteral("/Applications/Plain.app"), {{QStringLiteral("CFBundleName"), QStringLiteral("Plain")}});
    const QList<DockIconItem> installed = DockIconItem::installed();
    // The loop below would pass on an empty list without checking anything, so the bundles from
    // writeDock must be found first.
    QVERIFY(!installed.isEmpty());
    for (const DockIconItem& item : installed) {
        QCOMPARE(item.kind, QStringLiteral("Installed"));
        // QVERIFY leaves the function when it fails, which keeps the next line from dereferencing
        // an empty optional.
        QVERIFY(item.bundleIdentifier);
        QCOMPARE(item.id, item.bundleIdentifier->toLower());
        QVERIFY(item.name != QStringLiteral("Plain"));
    }
}

void TestDockIconItem::imagesAndLiveTiles()
{
    TestRoot root;
    makeBundle(QStringLiteral("/Applications/Clock.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.Clock")},
                {QStringLiteral("NSDockTilePlugIn"), QStringLiteral("ClockTile.docktileplugin")}},
               QColor(200, 10, 10));
    // The plug-in key is present but holds a number, so testing for the key alone would wrongly
    // report live artwork.
    makeBundle(QStringLiteral("/Applications/Odd.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.Odd")},
                {QStringLiteral("NSDockTilePlugIn"), 5}});
    // The item has no path, so both the image and the live-icon check must find Clock.app through
    // the bundle identifier. The colour given to makeBundle is then looked for in the middle of
    // the image.
    const DockIconItem clock{QStringLiteral("com.example.clock"), QStringLiteral("Clock"), std::nullopt,
                             QStringLiteral("Installed"), QStringLiteral("com.example.Clock")};
    const std::optional<QImage> image = clock.image();
    QVERIFY(image);
    QCOMPARE(image->pixelColor(image->width() / 2, image->height() / 2), QColor(200, 10, 10));
    QVERIFY(clock.hasLiveDockIcon());
    QVERIFY(!DockIconItem::hasLiveArtwork(QStringLiteral("/Applications/Odd.app")));
    QVERIFY(!DockIconItem::hasLiveArtwork(QStringLiteral("/Applications/Missing.app")));

    const DockIconItem unknown{QStringLiteral("x"), QStringLiteral("X"), std::nullopt, QStringLiteral("Pinned"),
                               QStringLiteral("com.example.Missing")};
    QVERIFY(!unknown.image());
    QVERIFY(!unknown.hasLiveDockIcon());
    // The Trash has neither path nor identifier, yet it must give an image, unlike the unknown app
    // above.
    const DockIconItem trash{QStringLiteral("trash"), QStringLiteral("Trash"), std::nullopt, QStringLiteral("Trash"),
                             std::nullopt};
    QVERIFY(trash.image());
}

void TestDockIconItem::artworkIs384Png()
{
    // The source is neither square nor large, so a header of 384 by 384 shows that the artwork
    // gets a fixed size whatever the shape of the input.
    QImage source(50, 20, QImage::Format_ARGB32);
    source.fill(QColor(0, 0, 255));
    const std::optional<DockArtwork> artwork =
        DockIconItem::artwork(source, QStringLiteral("Existing app icon"), false);
    QVERIFY(artwork);
    QCOMPARE(artwork->name, QStringLiteral("Existing app icon"));
    // The escape ends after 89 because P is not a hexadecimal digit, so these are the first four
    // bytes of the PNG signature.
    QVERIFY(artwork->data.startsWith("\x89PNG"));
    QCOMPARE(ImageCodec::headerSize(artwork->data), std::optional(QSize(384, 384)));
    QVERIFY(artwork->valid());
    QVERIFY(!DockIconItem::artwork(QImage(), QStringLiteral("none"), false));
}

// QImage and QColor work without a QGuiApplication, so the guiless main is enough; a QPixmap would
// need the GUI one. The moc file is included because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestDockIconItem)
#include "tst_DockIconItem.moc"
