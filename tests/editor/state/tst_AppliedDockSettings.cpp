/*
 * Checks how AppliedDockSettings mirrors the Dock's preferences: a new object holds the defaults,
 * and refreshAppliedDockLayout replaces them with what the preference domain says at that moment.
 * The tests write the domain inside a TestRoot, either as raw keys or through DockLayout::write,
 * then refresh and compare. Layout and behaviour are kept in separate members, and the indicator
 * setting appears in two places that must agree.
 */
#include "editor/state/AppliedDockSettings.h"
#include "platform/PreferenceDomain.h"
#include "support/TestRoot.h"

#include <QTest>

class TestAppliedDockSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsAtTheDocksDefaults();
    void refreshReadsTheDocksPreferences_data();
    void refreshReadsTheDocksPreferences();
    void refreshFollowsALaterWrite();
};

void TestAppliedDockSettings::startsAtTheDocksDefaults()
{
    const AppliedDockSettings settings;
    QCOMPARE(settings.appliedDockLayout, DockLayout::defaults());
    // The layout's own behaviour stays empty because the applied behaviour is kept in
    // appliedBehavior.
    QCOMPARE(settings.appliedDockLayout.behavior, std::nullopt);
    QCOMPARE(settings.appliedBehavior, DockBehavior::defaults());
    QVERIFY(settings.appliedDockIndicators);
}

void TestAppliedDockSettings::refreshReadsTheDocksPreferences_data()
{
    QTest::addColumn<QVariantMap>("preferences");
    QTest::addColumn<int>("size");
    // Stored as a plain int, so the enum is cast both here and in the comparison.
    QTest::addColumn<int>("edge");
    QTest::addColumn<bool>("autoHide");
    QTest::addColumn<bool>("magnify");
    QTest::addColumn<bool>("indicators");
    QTest::addColumn<bool>("scaleEffect");

    QTest::addRow("no preferences give the defaults")
        << QVariantMap() << 64 << int(DockEdge::bottom) << false << false << true << false;
    QTest::addRow("every key set") << QVariantMap{{QStringLiteral("tilesize"), 48},
                                                  {QStringLiteral("orientation"), QStringLiteral("left")},
                                                  {QStringLiteral("autohide"), true},
                                                  {QStringLiteral("magnification"), true},
                                                  {QStringLiteral("show-process-indicators"), false},
                                                  {QStringLiteral("mineffect"), QStringLiteral("scale")}}
                                   << 48 << int(DockEdge::left) << true << true << false << true;
    // 500 becomes the upper limit 128 and not the default 64, while "top" is no edge the reader
    // knows and falls back to bottom.
    QTest::addRow("out-of-range size is clamped, unknown edge is bottom")
        << QVariantMap{{QStringLiteral("tilesize"), 500}, {QStringLiteral("orientation"), QStringLiteral("top")}} << 128
        << int(DockEdge::bottom) << false << false << true << false;
    // The text "no" is not a boolean, so it is not read as false and the default true stands.
    QTest::addRow("indicators of another type count as shown")
        << QVariantMap{{QStringLiteral("show-process-indicators"), QStringLiteral("no")}} << 64 << int(DockEdge::bottom)
        << false << false << true << false;
}

void TestAppliedDockSettings::refreshReadsTheDocksPreferences()
{
    QFETCH(QVariantMap, preferences);
    TestRoot root;
    root.writePreferences(DockLayout::domain(), preferences);
    // Has the preference layer take in the values just written to the root before anything reads
    // them.
    QVERIFY(PreferenceDomain(DockLayout::domain()).synchronize());

    AppliedDockSettings settings;
    settings.refreshAppliedDockLayout();
    QTEST(settings.appliedDockLayout.size, "size");
    QTEST(int(settings.appliedDockLayout.edge), "edge");
    QTEST(settings.appliedDockLayout.autoHide, "autoHide");
    QTEST(settings.appliedDockLayout.magnify, "magnify");
    QCOMPARE(settings.appliedDockLayout.behavior, std::nullopt);
    QTEST(settings.appliedDockIndicators, "indicators");
    // The same setting is held in two members, and a refresh must update both.
    QCOMPARE(settings.appliedBehavior.indicators, settings.appliedDockIndicators);
    QFETCH(bool, scaleEffect);
    // Anything other than "scale" in these rows, including a missing key, gives genie.
    QCOMPARE(settings.appliedBehavior.minimizeEffect,
             scaleEffect ? DockBehavior::MinimizeEffect::scale : DockBehavior::MinimizeEffect::genie);
}

void TestAppliedDockSettings::refreshFollowsALaterWrite()
{
    TestRoot root;
    AppliedDockSettings settings;
    // Reads the empty root first, so a result remembered from this refresh would show up as 64 in
    // the later check.
    settings.refreshAppliedDockLayout();
    QCOMPARE(settings.appliedDockLayout.size, 64);

    DockLayout layout;
    layout.size = 90;
    layout.edge = DockEdge::right;
    DockBehavior behavior;
    behavior.indicators = false;
    layout.behavior = behavior;
    // The behaviour is written as part of the layout, but after the refresh it comes back in
    // appliedBehavior.
    QVERIFY(DockLayout::write(layout.preferences(), DockLayout::resetKeys()));

    settings.refreshAppliedDockLayout();
    QCOMPARE(settings.appliedDockLayout.size, 90);
    QCOMPARE(settings.appliedDockLayout.edge, DockEdge::right);
    QCOMPARE(settings.appliedBehavior, behavior);
    QVERIFY(!settings.appliedDockIndicators);
}

// No widgets are involved, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestAppliedDockSettings)
#include "tst_AppliedDockSettings.moc"
