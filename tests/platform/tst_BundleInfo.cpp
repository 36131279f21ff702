/*
 * Checks how a bundle's Info.plist is read and how an application is found by its identifier. Each
 * test creates a TestRoot first, and the helpers place files beneath it by passing Mac paths
 * through MacRoot::path(), while BundleInfo and BundleLookup are given and return plain Mac paths.
 * Damaged contents count as a bundle without an identifier; a path that isn't a folder can't be
 * opened at all.
 */
#include "platform/BundleInfo.h"
#include "platform/BundleLookup.h"
#include "platform/MacPath.h"
#include "platform/MacRoot.h"
#include "platform/PropertyList.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QTest>

class TestBundleInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsInfoPlist_data();
    void readsInfoPlist();
    void notADirectoryCannotBeOpened();
    void lookupSearchesTheFoldersInOrder();
};

namespace {

void write(const TestRoot& root, const QString& macPath, const QByteArray& bytes)
{
    root.writeFile(MacRoot::path(macPath), bytes);
}

// Makes the smallest bundle the lookup can find: a folder whose Info.plist holds nothing but the
// identifier.
void bundle(const TestRoot& root, const QString& macPath, const QString& identifier)
{
    write(root, macPath + QStringLiteral("/Contents/Info.plist"),
          PropertyList::toXml(QVariantMap{{QStringLiteral("CFBundleIdentifier"), identifier}}).value());
}

} // namespace

void TestBundleInfo::readsInfoPlist_data()
{
    QTest::addColumn<QByteArray>("plist");
    QTest::addColumn<QString>("identifier");
    QTest::addRow("an identifier") << PropertyList::toXml(QVariantMap{{QStringLiteral("CFBundleIdentifier"),
                                                                       QStringLiteral("com.apple.Safari")}})
                                          .value()
                                   << "com.apple.Safari";
    QTest::addRow("an empty identifier")
        << PropertyList::toXml(QVariantMap{{QStringLiteral("CFBundleIdentifier"), QString()}}).value() << "";
    // The number must not be turned into the text 12; a value of another type counts as no
    // identifier.
    QTest::addRow("an identifier that is a number")
        << PropertyList::toXml(QVariantMap{{QStringLiteral("CFBundleIdentifier"), 12}}).value() << "";
    QTest::addRow("an array instead of a dictionary") << PropertyList::toXml(QVariantList{1, 2}).value() << "";
    QTest::addRow("not a property list") << QByteArray("<html>hello</html>") << "";
    // The bar marks the place of the NUL byte, which is put in afterwards because a QByteArray
    // built from a plain literal ends at the first NUL.
    QTest::addRow("a NUL byte inside a string")
        << QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                      "<string>com.apple|.Safari</string></dict></plist>")
               .replace('|', '\0')
        << "";
    // The padding alone is maximumInfoSize characters, so the markup around it takes the file past
    // the limit. If the limit were not applied, the identifier big would be returned and the row
    // would fail.
    QTest::addRow("larger than the limit")
        << PropertyList::toXml(
               QVariantMap{{QStringLiteral("CFBundleIdentifier"), QStringLiteral("big")},
                           {QStringLiteral("Padding"), QString(BundleInfo::maximumInfoSize, QLatin1Char('x'))}})
               .value()
        << "";
}

void TestBundleInfo::readsInfoPlist()
{
    QFETCH(QByteArray, plist);
    QFETCH(QString, identifier);
    TestRoot root;
    write(root, QStringLiteral("/Applications/Tool.app/Contents/Info.plist"), plist);
    const std::optional<BundleInfo> info = BundleInfo::open(QStringLiteral("/Applications/Tool.app"));
    // Opening must succeed in every row, even where the plist can't be parsed, because it is the
    // folder that counts.
    QVERIFY(info);
    // A missing identifier and an empty one both compare equal to the empty string here, so the
    // rows don't tell them apart.
    QCOMPARE(info->bundleIdentifier().value_or(QString()), identifier);
}

void TestBundleInfo::notADirectoryCannotBeOpened()
{
    TestRoot root;
    write(root, QStringLiteral("/Applications/File.app"), "x");
    QVERIFY(!BundleInfo::open(QStringLiteral("/Applications/File.app")));
    QVERIFY(!BundleInfo::open(QStringLiteral("/Applications/Missing.app")));
    // A folder without Info.plist still opens and gives an empty dictionary, unlike the file and
    // the missing path above.
    QDir().mkpath(MacRoot::path(QStringLiteral("/Applications/Bare.app")));
    QVERIFY(BundleInfo::open(QStringLiteral("/Applications/Bare.app")));
    QVERIFY(BundleInfo::open(QStringLiteral("/Applications/Bare.app"))->infoDictionary().isEmpty());
}

void TestBundleInfo::lookupSearchesTheFoldersInOrder()
{
    TestRoot root;
    bundle(root, QStringLiteral("/System/Library/CoreServices/Finder.app"), QStringLiteral("com.apple.finder"));
    bundle(root, QStringLiteral("/System/Applications/Utilities/Terminal.app"), QStringLiteral("com.apple.Terminal"));
    bundle(root, QStringLiteral("/System/Applications/Calendar.app"), QStringLiteral("com.apple.iCal"));
    // Shares its identifier with the Calendar under /System/Applications, to show which folder is
    // searched first.
    bundle(root, QStringLiteral("/Applications/Calendar Copy.app"), QStringLiteral("com.apple.iCal"));
    bundle(root, MacPath::homePath() + QStringLiteral("/Applications/Mine.app"), QStringLiteral("local.mine"));
    bundle(root, QStringLiteral("/Applications/Deep/Hidden.app"), QStringLiteral("local.deep"));

    const auto lookup = [](const QString& identifier) {
        // No match becomes an empty QUrl and then an empty string, so found and not found can be
        // compared in the same way.
        return BundleLookup::urlForApplication(identifier).value_or(QUrl()).toLocalFile();
    };
    QCOMPARE(lookup(QStringLiteral("com.apple.finder")), QStringLiteral("/System/Library/CoreServices/Finder.app"));
    // Identifiers match whatever their case, and the path comes back as it is spelled on disk.
    QCOMPARE(lookup(QStringLiteral("COM.APPLE.TERMINAL")),
             QStringLiteral("/System/Applications/Utilities/Terminal.app"));
    // /Applications wins over /System/Applications, so a copy there hides the system's own.
    QCOMPARE(lookup(QStringLiteral("com.apple.iCal")), QStringLiteral("/Applications/Calendar Copy.app"));
    QCOMPARE(lookup(QStringLiteral("local.mine")), MacPath::homePath() + QStringLiteral("/Applications/Mine.app"));
    // Subfolders aren't searched in general: Utilities is found above, but an application inside
    // /Applications/Deep is not.
    QCOMPARE(lookup(QStringLiteral("local.deep")), QString());
    QCOMPARE(lookup(QString()), QString());
}

QTEST_GUILESS_MAIN(TestBundleInfo)
#include "tst_BundleInfo.moc"
