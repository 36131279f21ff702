#include "../support/Looks.h"
#include "../support/TestRoot.h"
#include "model/DockPreset.h"
#include "model/FinderCorners.h"
#include "platform/PreferenceDomain.h"

#include <QTest>
#include <limits>

Q_DECLARE_METATYPE(DockPreset)
Q_DECLARE_METATYPE(DockStyle)
Q_DECLARE_METATYPE(std::optional<DockStyle>)
Q_DECLARE_METATYPE(Glass)

namespace {

DockThemeDetails midnightTint()
{
    return Looks::tint(QStringLiteral("172340"), 78);
}

DockThemeDetails midnightDetails()
{
    DockThemeDetails details = midnightTint();
    details.opacity = 45;
    details.borderWidth = 1;
    return details;
}

DockThemeDetails invisibleDetails()
{
    DockThemeDetails details;
    details.opacity = 0;
    details.separator = 0;
    return details;
}

} // namespace

class TestDockPreset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namedLooks();
    void casesAndRawValues();
    void unknownRawValues_data();
    void unknownRawValues();
    void titles_data();
    void titles();
    void looks_data();
    void looks();
    void matchFinderTakesTheWindowRadius_data();
    void matchFinderTakesTheWindowRadius();
    void onlyMatchFinderKeepsTheGlass();
};

void TestDockPreset::namedLooks()
{
    QCOMPARE(DockStyle::apple(), DockStyle{});
    QCOMPARE(DockStyle::tahoe(), Looks::style(26, Glass::system));
    QCOMPARE(DockStyle::sharp(), Looks::style(0, Glass::clear));
    QVERIFY(!DockStyle::apple().requiresPatch());
    QVERIFY(DockStyle::tahoe().valid() && DockStyle::sharp().valid());
    QCOMPARE(DockStyle::decode(R"({"glass":"clear","radius":0})"), std::optional<DockStyle>(DockStyle::sharp()));
}

void TestDockPreset::casesAndRawValues()
{
    const QList<DockPreset> expected{DockPreset::apple,   DockPreset::matchFinder, DockPreset::tahoe,
                                     DockPreset::sharp,   DockPreset::invisible,   DockPreset::classic,
                                     DockPreset::midnight};
    QCOMPARE(DockPresets::allCases(), expected);

    const QStringList raw{QStringLiteral("Apple Default"),   QStringLiteral("Match Finder"),
                          QStringLiteral("Tahoe · 26 pt"),   QStringLiteral("Sharp glass · 0 pt"),
                          QStringLiteral("Invisible Shelf"), QStringLiteral("Classic 3D-style Shelf"),
                          QStringLiteral("Midnight")};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(DockPresets::rawValue(expected[i]), raw[i]);
        QCOMPARE(DockPresets::fromRawValue(raw[i]), std::optional<DockPreset>(expected[i]));
    }
    // A middle dot with a space on each side.
    QCOMPARE(DockPresets::rawValue(DockPreset::tahoe).toUtf8(), QByteArray("Tahoe \xC2\xB7 26 pt"));
}

void TestDockPreset::unknownRawValues_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addRow("empty") << QString();
    QTest::addRow("title instead of raw value") << QStringLiteral("Tahoe");
    QTest::addRow("different case") << QStringLiteral("midnight");
    QTest::addRow("full stop in place of the middle dot") << QStringLiteral("Tahoe . 26 pt");
    QTest::addRow("trailing space") << QStringLiteral("Midnight ");
}

void TestDockPreset::unknownRawValues()
{
    QFETCH(QString, raw);
    QCOMPARE(DockPresets::fromRawValue(raw), std::nullopt);
}

void TestDockPreset::titles_data()
{
    QTest::addColumn<DockPreset>("preset");
    QTest::addColumn<QString>("native");
    QTest::addColumn<QString>("plain");

    QTest::addRow("apple") << DockPreset::apple << QStringLiteral("Apple Default") << QStringLiteral("Apple Default");
    QTest::addRow("matchFinder") << DockPreset::matchFinder << QStringLiteral("Match Finder")
                                 << QStringLiteral("Match Finder");
    QTest::addRow("tahoe") << DockPreset::tahoe << QStringLiteral("Tahoe") << QStringLiteral("Tahoe");
    QTest::addRow("sharp") << DockPreset::sharp << QStringLiteral("Sharp Glass") << QStringLiteral("Sharp Glass");
    QTest::addRow("invisible") << DockPreset::invisible << QStringLiteral("Invisible Shelf")
                               << QStringLiteral("Invisible Shelf");
    QTest::addRow("classic") << DockPreset::classic << QStringLiteral("Classic 3D") << QStringLiteral("Classic 3D");
    QTest::addRow("midnight names its tint without native theming")
        << DockPreset::midnight << QStringLiteral("Midnight") << QStringLiteral("Midnight Tint");
}

void TestDockPreset::titles()
{
    QFETCH(DockPreset, preset);
    QFETCH(QString, native);
    QFETCH(QString, plain);
    QCOMPARE(DockPresets::title(preset, true), native);
    QCOMPARE(DockPresets::title(preset, false), plain);
}

void TestDockPreset::looks_data()
{
    QTest::addColumn<DockPreset>("preset");
    QTest::addColumn<DockStyle>("expected");
    QTest::addColumn<std::optional<DockStyle>>("withoutNative");

    const std::optional<DockStyle> nothing;
    QTest::addRow("apple is the plain look either way")
        << DockPreset::apple << DockStyle::apple() << std::optional<DockStyle>(DockStyle::apple());
    QTest::addRow("matchFinder without a corner setting")
        << DockPreset::matchFinder << Looks::style(16, Glass::opaque) << nothing;
    QTest::addRow("tahoe") << DockPreset::tahoe << DockStyle::tahoe() << nothing;
    QTest::addRow("sharp") << DockPreset::sharp << DockStyle::sharp() << nothing;
    QTest::addRow("invisible") << DockPreset::invisible << Looks::style(std::nullopt, Glass::system, invisibleDetails())
                               << nothing;
    QTest::addRow("classic") << DockPreset::classic << Looks::style(0, Glass::system, DockThemeDetails::classicShelf())
                             << nothing;
    QTest::addRow("midnight keeps only its tint without native theming")
        << DockPreset::midnight << Looks::style(16, Glass::system, midnightDetails())
        << std::optional<DockStyle>(Looks::style(std::nullopt, Glass::system, midnightTint()));
}

void TestDockPreset::looks()
{
    QFETCH(DockPreset, preset);
    QFETCH(DockStyle, expected);
    QFETCH(std::optional<DockStyle>, withoutNative);

    TestRoot root;
    const DockStyle appearance = DockPresets::appearance(preset, Glass::opaque);
    QCOMPARE(appearance, expected);
    QVERIFY(appearance.valid());
    QVERIFY(!appearance.layout && !appearance.runningIndicators);
    QCOMPARE(DockPresets::applicableAppearance(preset, Glass::opaque, true), std::optional<DockStyle>(expected));
    QCOMPARE(DockPresets::applicableAppearance(preset, Glass::opaque, false), withoutNative);
}

void TestDockPreset::matchFinderTakesTheWindowRadius_data()
{
    QTest::addColumn<QVariant>("global");
    QTest::addColumn<int>("radius");

    QTest::addRow("radius 26") << QVariant(26.0) << 26;
    QTest::addRow("radius 48 is the ceiling") << QVariant(48.0) << 48;
    QTest::addRow("radius 60 is brought down to 48") << QVariant(60.0) << 48;
    QTest::addRow("radius 47.5 rounds up to 48") << QVariant(47.5) << 48;
    QTest::addRow("stored 0.01 gives 0") << QVariant(0.01) << 0;
    QTest::addRow("huge value gives 48") << QVariant(1e300) << 48;
    QTest::addRow("infinity gives 48") << QVariant(std::numeric_limits<double>::infinity()) << 48;
    QTest::addRow("NaN gives 16") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 16;
    QTest::addRow("no corner preference gives 16") << QVariant() << 16;
}

void TestDockPreset::matchFinderTakesTheWindowRadius()
{
    QFETCH(QVariant, global);
    QFETCH(int, radius);

    TestRoot root;
    if (global.isValid())
        root.writePreferences(PreferenceDomain::anyApplicationName(), {{FinderCorners::window(), global}});
    const DockStyle style = DockPresets::appearance(DockPreset::matchFinder, Glass::clear);
    QCOMPARE(style, Looks::style(radius, Glass::clear));
    QVERIFY(style.valid());
}

void TestDockPreset::onlyMatchFinderKeepsTheGlass()
{
    TestRoot root;
    for (DockPreset preset : DockPresets::allCases()) {
        for (Glass glass : Glasses::allCases()) {
            const DockStyle style = DockPresets::appearance(preset, glass);
            if (preset == DockPreset::matchFinder)
                QCOMPARE(style.glass, glass);
            else
                QCOMPARE(style, DockPresets::appearance(preset, Glass::system));
        }
    }
}

QTEST_GUILESS_MAIN(TestDockPreset)
#include "tst_DockPreset.moc"
