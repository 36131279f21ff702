/*
 * Checks how effectiveWindowRadius() chooses between a radius set for Finder and one set for any
 * application, and how it rounds the result. The data rows give a value for each domain and the
 * expected radius; the test writes both as preference files and then asks for the radius. Each
 * test that touches files creates its TestRoot first, as the writes go through it.
 */
#include "../support/TestRoot.h"
#include "model/FinderCorners.h"
#include "platform/PreferenceDomain.h"

#include <QTest>
#include <limits>

class TestFinderCorners : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys();
    void effectiveWindowRadius_data();
    void effectiveWindowRadius();
    void unreadableFinderFileFallsBackToGlobal();
};

void TestFinderCorners::keys()
{
    QCOMPARE(FinderCorners::domain(), QStringLiteral("com.apple.finder"));
    QCOMPARE(FinderCorners::window(), QStringLiteral("NSConvolutionOverride1"));
    QCOMPARE(FinderCorners::sidebar(), QStringLiteral("NSSplitViewItemGlassMinimumCornerRadius"));
}

void TestFinderCorners::effectiveWindowRadius_data()
{
    QTest::addColumn<QVariant>("finder");
    QTest::addColumn<QVariant>("global");
    QTest::addColumn<double>("expected");

    // An invalid QVariant means that the key is not written for that domain at all.
    const QVariant none;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();

    QTest::addRow("set nowhere gives 16") << none << none << 16.0;
    QTest::addRow("12.5 in Finder rounds up to 13") << QVariant(12.5) << none << 13.0;
    QTest::addRow("12.4 in Finder rounds down to 12") << QVariant(12.4) << none << 12.0;
    QTest::addRow("integer in Finder") << QVariant(qlonglong(20)) << QVariant(10.0) << 20.0;
    // A number in Finder's domain settles the matter even when unusable: 0.0 beside a global 10.0
    // gives 16, not 10.
    QTest::addRow("0 in Finder hides the global value") << QVariant(0.0) << QVariant(10.0) << 16.0;
    QTest::addRow("negative in Finder hides the global value") << QVariant(-4.0) << QVariant(10.0) << 16.0;
    QTest::addRow("NaN in Finder gives 16") << QVariant(nan) << QVariant(10.0) << 16.0;
    // A value of the wrong type counts as absent, so the global 10.0 is used although the text
    // reads as a number.
    QTest::addRow("string in Finder is not a value") << QVariant(QStringLiteral("12")) << QVariant(10.0) << 10.0;
    QTest::addRow("data in Finder is not a value") << QVariant(QByteArray("12")) << QVariant(10.0) << 10.0;
    QTest::addRow("global value alone") << none << QVariant(26.0) << 26.0;
    // The sign matters before rounding: 0.01 is accepted and then rounds to 0, while -1.0 is
    // refused and gives 16.
    QTest::addRow("global 0.01 reads as 0") << none << QVariant(0.01) << 0.0;
    QTest::addRow("global negative gives 16") << none << QVariant(-1.0) << 16.0;
    QTest::addRow("global string gives 16") << none << QVariant(QStringLiteral("26")) << 16.0;
    // 1e300 fits no integer type, so the rounding has to stay in double.
    QTest::addRow("huge value stays whole") << QVariant(1e300) << none << 1e300;
    QTest::addRow("infinity passes through") << none << QVariant(infinity) << infinity;
}

void TestFinderCorners::effectiveWindowRadius()
{
    QFETCH(QVariant, finder);
    QFETCH(QVariant, global);
    QFETCH(double, expected);

    TestRoot root;
    const QString key = FinderCorners::window();
    // Another key in each domain, so the files exist even without the radius.
    QVariantMap finderValues{{QStringLiteral("ShowPathbar"), true}};
    QVariantMap globalValues{{QStringLiteral("AppleInterfaceStyle"), QStringLiteral("Dark")}};
    if (finder.isValid())
        finderValues.insert(key, finder);
    if (global.isValid())
        globalValues.insert(key, global);
    root.writePreferences(FinderCorners::domain(), finderValues);
    root.writePreferences(PreferenceDomain::anyApplicationName(), globalValues);

    QCOMPARE(FinderCorners::effectiveWindowRadius(), expected);
}

void TestFinderCorners::unreadableFinderFileFallsBackToGlobal()
{
    TestRoot root;
    root.writeFile(PreferenceDomain(FinderCorners::domain()).filePath(), "not a property list");
    root.writePreferences(PreferenceDomain::anyApplicationName(), {{FinderCorners::window(), 9.5}});
    // 9.5 rounds up to 10, which also shows that the value came from the global domain and not
    // from the default of 16.
    QCOMPARE(FinderCorners::effectiveWindowRadius(), 10.0);
}

QTEST_GUILESS_MAIN(TestFinderCorners)
#include "tst_FinderCorners.moc"
