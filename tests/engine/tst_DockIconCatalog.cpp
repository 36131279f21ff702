/*
 * Checks how DockIconCatalog::write turns Dock items and a look's icon overrides into files named
 * "icon-" plus the lowercase identifier. Each test sets up a TestRoot, fills a DockThemeDetails,
 * calls write on a folder and then compares three results: the files in that folder, the skipped
 * count and the details handed back. Pictures are plain colours, so one centre pixel tells which
 * source was used, while theme and shape are checked by rendering the expected bytes with the same
 * model calls. Trash pictures come back in the returned details and not as files.
 */
#include "engine/DockIconCatalog.h"
#include "model/DockIconItem.h"
#include "model/DockThemeDetails.h"
#include "model/ImageCodec.h"
#include "support/Bundles.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestDockIconCatalog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onePerIdentifierFirstWins();
    void laterItemStandsInForOneWithoutArtwork();
    void unusableIdentifiersAreNotCounted();
    void globalRadiusReplacesTheOverrideRadius_data();
    void globalRadiusReplacesTheOverrideRadius();
    void overrideOutsideTheDockStillGetsItsFile();
    void overrideNamesStayInsideTheCatalog();
    void missingOrOversizedArtworkIsCounted();
    void trashIsThemedAndShaped();
    void failedWriteFailsTheCall();

private:
    // Builds a pinned item whose first field is the lowercase identifier while the last keeps the
    // case as given, so tests can mix cases. An empty path becomes nullopt, which stands for an
    // item with no application path.
    static DockIconItem app(const QString& identifier, const QString& macPath = QString())
    {
        return DockIconItem{identifier.toLower(), identifier, macPath.isEmpty() ? std::nullopt : std::optional(macPath),
                            QStringLiteral("Pinned"), identifier};
    }
    // Lists plain files only, sorted by name: folders and hidden files don't show, and a folder
    // that doesn't exist gives an empty list.
    static QStringList files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    // A file that can't be opened reads as empty bytes, so a missing icon shows up as a failed
    // decode or comparison in the calling test.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void TestDockIconCatalog::onePerIdentifierFirstWins()
{
    TestRoot root;
    // The two bundle identifiers differ only in the case of one letter, so both items lead to the
    // same file name.
    makeBundle(QStringLiteral("/Applications/Red.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.App")}}, Qt::red);
    makeBundle(QStringLiteral("/Applications/Blue.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.app")}}, Qt::blue);
    QTemporaryDir catalog;
    DockThemeDetails details;
    details.allIconRadiusPercent = 30;
    const Result<DockIconCatalog::Prepared> result =
        DockIconCatalog::write(details,
                               {app(QStringLiteral("com.example.App"), QStringLiteral("/Applications/Red.app")),
                                app(QStringLiteral("com.example.app"), QStringLiteral("/Applications/Blue.app"))},
                               catalog.path());
    // QVERIFY leaves the test function on failure, so the result is dereferenced below only when
    // it holds a value.
    QVERIFY(result);
    QCOMPARE(files(catalog.path()), QStringList{QStringLiteral("icon-com.example.app")});
    const std::optional<QImage> icon = ImageCodec::decode(
        read(catalog.filePath(QStringLiteral("icon-com.example.app"))), ImageCodec::Orientation::stored);
    QVERIFY(icon);
    // The centre lies clear of the rounded corners, so its colour is the bundle's own: red means
    // the first item won.
    QCOMPARE(icon->pixelColor(icon->width() / 2, icon->height() / 2), QColor(Qt::red));
    // The second item is a duplicate and not a loss, so it doesn't raise the count.
    QCOMPARE(result->skipped, 0);
}

void TestDockIconCatalog::laterItemStandsInForOneWithoutArtwork()
{
    TestRoot root;
    // This bundle's identifier differs from the one of the item that points to it. The blue icon
    // expected below can therefore only be found through the item's path.
    makeBundle(QStringLiteral("/Applications/Blue.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.other")}}, Qt::blue);
    makeBundle(QStringLiteral("/Applications/Red.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.red")}}, Qt::red);
    QTemporaryDir catalog;
    DockThemeDetails details;
    details.allIconRadiusPercent = 30;
    // No app has the first item's identifier, so it has no image; the second item of that identifier has one.
    const Result<DockIconCatalog::Prepared> result =
        DockIconCatalog::write(details,
                               {app(QStringLiteral("com.example.Missing")),
                                app(QStringLiteral("com.example.missing"), QStringLiteral("/Applications/Blue.app")),
                                app(QStringLiteral("com.example.red"), QStringLiteral("/Applications/Red.app"))},
                               catalog.path());
    QVERIFY(result);
    // The first item counts as skipped even though the second one later fills the same file.
    QCOMPARE(result->skipped, 1);
    // No temporary file is left beside the icons.
    QCOMPARE(QDir(catalog.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("icon-com.example.missing"), QStringLiteral("icon-com.example.red")}));
    const std::optional<QImage> icon = ImageCodec::decode(
        read(catalog.filePath(QStringLiteral("icon-com.example.missing"))), ImageCodec::Orientation::stored);
    QVERIFY(icon);
    QCOMPARE(icon->pixelColor(icon->width() / 2, icon->height() / 2), QColor(Qt::blue));
    // The mask leaves just the read bit for other users, so the test doesn't depend on the
    // remaining permissions.
    QCOMPARE(QFileInfo(catalog.filePath(QStringLiteral("icon-com.example.red"))).permissions() & QFile::ReadOther,
             QFile::ReadOther);
}

void TestDockIconCatalog::unusableIdentifiersAreNotCounted()
{
    TestRoot root;
    QTemporaryDir catalog;
    DockThemeDetails details;
    details.allIconRadiusPercent = 30;
    // An underscore, a length of 129 characters and an item with no identifier at all each rule
    // out a file. Such items leave the count at 0, unlike items with a usable identifier but no
    // image.
    const Result<DockIconCatalog::Prepared> result =
        DockIconCatalog::write(details,
                               {app(QStringLiteral("com.example.my_app")), app(QString(129, QLatin1Char('a'))),
                                DockIconItem{QStringLiteral("persistent-others-0"), QStringLiteral("Downloads"),
                                             QStringLiteral("/Users"), QStringLiteral("File or stack"), std::nullopt}},
                               catalog.path());
    QVERIFY(result);
    QVERIFY(files(catalog.path()).isEmpty());
    QCOMPARE(result->skipped, 0);
}

void TestDockIconCatalog::globalRadiusReplacesTheOverrideRadius_data()
{
    QTest::addColumn<int>("global");
    QTest::addColumn<int>("used");
    QTest::addRow("global 40 wins over 80") << 40 << 40;
    // A global radius of 0 means none is set, not square corners, so the override keeps its own
    // value.
    QTest::addRow("global 0 leaves the override's 80") << 0 << 80;
}

void TestDockIconCatalog::globalRadiusReplacesTheOverrideRadius()
{
    QFETCH(int, global);
    QFETCH(int, used);
    TestRoot root;
    QTemporaryDir catalog;
    const DockArtwork artwork{QStringLiteral("Mine"), pngBytes(64, 64, QColor(0, 128, 0))};
    DockThemeDetails details;
    details.allIconRadiusPercent = global;
    details.iconTheme = IconTheme{};
    details.iconTheme->effect = IconTheme::Effect::grayscale;
    details.appIcons =
        QList<DockAppIcon>{DockAppIcon{QStringLiteral("com.example.Mine"), QStringLiteral("Mine"), artwork, 80}};
    // The item has no path, so the override is the source of its picture.
    const Result<DockIconCatalog::Prepared> result =
        DockIconCatalog::write(details, {app(QStringLiteral("com.example.Mine"))}, catalog.path());
    QVERIFY(result);
    // The order matters: the theme is rendered first and the result is shaped once. In the first
    // row that is shaped(40) alone, so a picture also cut at the override's 80 would give other
    // bytes.
    const DockArtwork expected = details.iconTheme->render(artwork).value().shaped(used).value();
    QCOMPARE(read(catalog.filePath(QStringLiteral("icon-com.example.mine"))), expected.data);
}

void TestDockIconCatalog::overrideOutsideTheDockStillGetsItsFile()
{
    TestRoot root;
    QTemporaryDir catalog;
    DockThemeDetails details;
    details.allIconRadiusPercent = 20;
    details.appIcons = QList<DockAppIcon>{DockAppIcon{QStringLiteral("com.example.Away"), QStringLiteral("Away"),
                                                      DockArtwork{QStringLiteral("Away"), pngBytes(32, 32, Qt::red)}}};
    // The item list is empty, so the file can only come from the pass over the overrides.
    const Result<DockIconCatalog::Prepared> result = DockIconCatalog::write(details, {}, catalog.path());
    QVERIFY(result);
    QCOMPARE(files(catalog.path()), QStringList{QStringLiteral("icon-com.example.away")});
}

void TestDockIconCatalog::overrideNamesStayInsideTheCatalog()
{
    TestRoot root;
    QTemporaryDir outside;
    // The catalog is a subfolder here so that its parent can be listed for stray files afterwards.
    const QString catalog = outside.filePath(QStringLiteral("catalog"));
    // With this folder in place the path of "x/../../escaped" would lead out of the catalog.
    QVERIFY(QDir().mkpath(catalog + QStringLiteral("/icon-x")));
    DockThemeDetails details;
    details.allIconRadiusPercent = 20;
    const DockArtwork artwork{QStringLiteral("Away"), pngBytes(32, 32, Qt::red)};
    details.appIcons =
        QList<DockAppIcon>{DockAppIcon{QStringLiteral("x/../../escaped"), QStringLiteral("Away"), artwork},
                           DockAppIcon{QStringLiteral("com.example.Away"), QStringLiteral("Away"), artwork}};
    const Result<DockIconCatalog::Prepared> result = DockIconCatalog::write(details, {}, catalog);
    QVERIFY(result);
    // The icon-x folder made above isn't listed, since only plain files are.
    QCOMPARE(files(catalog), QStringList{QStringLiteral("icon-com.example.away")});
    // From catalog/icon-x, two steps up lead to this parent folder, where a file called "escaped"
    // would appear.
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("catalog")});
    // An override with an unusable identifier is counted, whereas a Dock item with one is not.
    QCOMPARE(result->skipped, 1);
}

void TestDockIconCatalog::missingOrOversizedArtworkIsCounted()
{
    TestRoot root;
    QTemporaryDir catalog;
    DockThemeDetails details;
    // The optional needs a value before its effect can be set through the arrow on the next line.
    details.iconTheme = IconTheme{};
    details.iconTheme->effect = IconTheme::Effect::grayscale;
    details.appIcons =
        QList<DockAppIcon>{DockAppIcon{QStringLiteral("com.example.Huge"), QStringLiteral("Huge"),
                                       DockArtwork{QStringLiteral("Huge"), pngBytes(1200, 10, Qt::red)}}};
    // No installed app gives the first item an image; the override's artwork is 1200 pixels wide.
    const Result<DockIconCatalog::Prepared> result = DockIconCatalog::write(
        details, {app(QStringLiteral("com.example.Missing")), app(QStringLiteral("com.example.Huge"))}, catalog.path());
    QVERIFY(result);
    QVERIFY(files(catalog.path()).isEmpty());
    // The missing image once; the oversized override once in the Dock pass and once more on its own, since a
    // theme renders only valid artwork.
    QCOMPARE(result->skipped, 3);
}

void TestDockIconCatalog::trashIsThemedAndShaped()
{
    TestRoot root;
    QTemporaryDir catalog;
    DockThemeDetails details;
    details.iconTheme = IconTheme{};
    details.iconTheme->effect = IconTheme::Effect::sepia;
    // With a theme set, both Trash pictures are filled in even though the look names neither.
    Result<DockIconCatalog::Prepared> result = DockIconCatalog::write(details, {}, catalog.path());
    QVERIFY(result);
    QVERIFY(result->details.trashEmpty && result->details.trashFull);
    QCOMPARE(result->details.trashEmpty->name, QStringLiteral("Empty Trash · Sepia"));
    // The optional was checked above, so it can be dereferenced here; the size is read from the
    // image header.
    QCOMPARE(ImageCodec::headerSize(result->details.trashFull->data), std::optional(QSize(384, 384)));
    QVERIFY(!details.trashEmpty); // the receiver is left alone
    QVERIFY(files(catalog.path()).isEmpty());

    // The second call gives the look its own full Trash, which must be used in place of the
    // default one, themed first and then shaped with the global radius.
    details.allIconRadiusPercent = 100;
    details.trashFull = DockArtwork{QStringLiteral("Mine"), pngBytes(100, 100, Qt::blue)};
    result = DockIconCatalog::write(details, {}, catalog.path());
    QVERIFY(result);
    const DockArtwork expected = details.iconTheme->render(*details.trashFull).value().shaped(100).value();
    QCOMPARE(*result->details.trashFull, expected);
}

void TestDockIconCatalog::failedWriteFailsTheCall()
{
    TestRoot root;
    DockThemeDetails details;
    details.allIconRadiusPercent = 20;
    details.appIcons = QList<DockAppIcon>{DockAppIcon{QStringLiteral("com.example.Away"), QStringLiteral("Away"),
                                                      DockArtwork{QStringLiteral("Away"), pngBytes(32, 32, Qt::red)}}};
    // The same override and radius succeed with an existing folder, so the missing folder is what
    // fails here. The call has to report an error and not merely count a skipped icon.
    QVERIFY(!DockIconCatalog::write(details, {}, root.path(QStringLiteral("no/such/folder"))));
}

// No GUI application is needed, as the tests work with QImage and encoded bytes and not with
// pixmaps or windows.
QTEST_GUILESS_MAIN(TestDockIconCatalog)
#include "tst_DockIconCatalog.moc"
