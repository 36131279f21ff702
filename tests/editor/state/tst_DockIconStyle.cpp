/*
 * Checks how per-app Dock icon entries are reduced to shapes, compared and merged. Rows from the
 * _data slots feed the tests of the same name, and the merge tests build a source and a target and
 * then inspect the target, because merge edits it in place and returns a message only when it
 * fails. The entries come from two helpers: shape keeps the app's own icon, replacement brings
 * other artwork and may carry a shape as well.
 */
#include "editor/state/DockIconStyle.h"
#include "icons/IconFixtures.h"
#include "support/TestRoot.h"

#include <QTest>

// Table columns of these types pass through Qt's metatype system on their way from a _data slot to
// QFETCH.
Q_DECLARE_METATYPE(DockThemeDetails)
Q_DECLARE_METATYPE(QList<DockAppIcon>)

namespace {

// The image is the same for each call, so two artworks made here differ by name alone.
DockArtwork artwork(const QString& name)
{
    return {name, IconFixtures::png(IconFixtures::solidImage(8, 8, Qt::red))};
}

// An entry that keeps the app's own icon and gives it a shape.
DockAppIcon shape(const QString& identifier, std::optional<int> percent)
{
    // The identifier doubles as the display name.
    return {identifier, identifier, artwork(DockAppIcon::existingAppIconName()), percent, true};
}

// An entry that replaces the app's artwork.
DockAppIcon replacement(const QString& identifier, std::optional<int> percent = std::nullopt)
{
    // The name differs from the identifier, so a test can tell which of the two is reported, as in
    // "App com.example.gone".
    return {identifier, u"App "_qs + identifier, artwork(u"Sunset"_qs), percent, false};
}

} // namespace

class TestDockIconStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs a slot with the one that adds _data to its name and runs it once per row; the
    // pairs must keep matching names.
    void shapes_data();
    void shapes();
    void changed_data();
    void changed();
    void mergeKeepsReplacementsAndTakesShapes();
    void mergeTurnsAShapedReplacementIntoTheInstalledIcon();
    void mergeLeavesOutAShapedReplacementOfAnAppThatIsGone();
    void mergeFailuresLeaveTheTargetAlone_data();
    void mergeFailuresLeaveTheTargetAlone();
};

void TestDockIconStyle::shapes_data()
{
    QTest::addColumn<QList<DockAppIcon>>("icons");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("percents");

    // com.b has no percent, so it adds no key, not even one with a zero value.
    QTest::addRow("entries without a shape are left out")
        << QList{shape(u"com.a"_qs, 40), replacement(u"com.b"_qs)} << QStringList{u"com.a"_qs} << QList{40};
    // Keys are folded to lower case: both spellings land on com.apple.safari, where 100 overwrites
    // 40.
    QTest::addRow("one app in two spellings is one key and the later wins")
        << QList{shape(u"com.Apple.Safari"_qs, 40), shape(u"com.apple.safari"_qs, 100)}
        << QStringList{u"com.apple.safari"_qs} << QList{100};
    // A missing percent is skipped and does not erase: COM.A maps to the same key as com.a, yet 40
    // stays.
    QTest::addRow("a later entry without a shape keeps the earlier shape")
        << QList{shape(u"com.a"_qs, 40), replacement(u"COM.A"_qs)} << QStringList{u"com.a"_qs} << QList{40};
}

void TestDockIconStyle::shapes()
{
    QFETCH(QList<DockAppIcon>, icons);
    const QMap<QString, int> map = DockIconStyle::shapes(icons);
    // QMap returns keys and values in key order, so both lists can be compared position by
    // position.
    QTEST(map.keys(), "keys");
    QTEST(map.values(), "percents");
    // An absent list gives an empty map, just as a list without shapes would.
    QVERIFY(DockIconStyle::shapes(std::nullopt).isEmpty());
}

void TestDockIconStyle::changed_data()
{
    QTest::addColumn<DockThemeDetails>("applied");
    QTest::addColumn<DockThemeDetails>("draft");
    QTest::addColumn<bool>("expected");

    // The baseline: most rows copy it and alter one aspect, so the expected result hangs on that
    // aspect alone.
    const DockThemeDetails plain;
    QTest::addRow("the same style") << plain << plain << false;

    DockThemeDetails background = plain;
    background.useTint = true;
    background.opacity = 20;
    QTest::addRow("background settings are not the icon style") << plain << background << false;

    DockThemeDetails shaped = plain;
    shaped.allIconRadiusPercent = 40;
    QTest::addRow("a global shape") << plain << shaped << true;

    DockThemeDetails themed = plain;
    // A default-constructed theme still differs from no theme, because the optional now holds a
    // value.
    themed.iconTheme = IconTheme();
    QTest::addRow("an icon theme") << plain << themed << true;

    DockThemeDetails badgeColor = plain;
    badgeColor.badgeColor = u"000000"_qs;
    QTest::addRow("the badge colour while custom badges are off") << plain << badgeColor << false;
    // Both sides have custom badges on, which leaves the colour as the sole difference; the row
    // before shows the same colour ignored while the switch is off.
    DockThemeDetails customBadge = plain;
    customBadge.customBadge = true;
    DockThemeDetails otherBadge = customBadge;
    otherBadge.badgeColor = u"000000"_qs;
    QTest::addRow("the badge colour while custom badges are on") << customBadge << otherBadge << true;

    DockThemeDetails shadowValues = plain;
    shadowValues.shadowOpacity = 90;
    shadowValues.shadowRadius = 11;
    QTest::addRow("shadow values while shadows are off") << plain << shadowValues << false;
    // The switch is on for both sides here, so the radius of 11 counts, whereas above it was
    // ignored.
    DockThemeDetails shadows = plain;
    shadows.iconShadow = true;
    DockThemeDetails otherShadows = shadows;
    otherShadows.shadowRadius = 11;
    QTest::addRow("shadow values while shadows are on") << shadows << otherShadows << true;

    DockThemeDetails perApp = plain;
    perApp.appIcons = QList{shape(u"com.a"_qs, 40)};
    QTest::addRow("a per-app shape") << plain << perApp << true;
    DockThemeDetails sameShape = plain;
    // Both lists reduce to com.a = 40: the unshaped com.b drops out and COM.A is folded to lower
    // case. Order and replacements therefore make no difference.
    sameShape.appIcons = QList{replacement(u"com.b"_qs), shape(u"COM.A"_qs, 40)};
    QTest::addRow("per-app shapes compared as maps") << perApp << sameShape << false;
    DockThemeDetails laterReplacement = plain;
    laterReplacement.appIcons = QList{shape(u"com.a"_qs, 40), replacement(u"COM.A"_qs)};
    QTest::addRow("a later replacement of a shaped app leaves its shape") << perApp << laterReplacement << false;
}

void TestDockIconStyle::changed()
{
    QFETCH(DockThemeDetails, applied);
    QFETCH(DockThemeDetails, draft);
    QTEST(DockIconStyle::changed(applied, draft), "expected");
}

void TestDockIconStyle::mergeKeepsReplacementsAndTakesShapes()
{
    DockThemeDetails source;
    source.allIconRadiusPercent = 40;
    source.iconTheme = IconTheme();
    source.hideLabels = true;
    source.iconShadow = true;
    source.shadowRadius = 9;
    source.customBadge = true;
    source.badgeColor = u"00FF00"_qs;
    source.useTint = true; // not part of the icon style
    // COM.SAFARI differs in case from the target's entry, com.notes is on both sides with
    // different percents, and com.mail is an unshaped replacement that must not travel to the
    // target.
    source.appIcons = QList{shape(u"COM.SAFARI"_qs, 60), shape(u"com.notes"_qs, 100), replacement(u"com.mail"_qs)};

    DockThemeDetails target;
    target.opacity = 30;
    // After the merge com.safari has gained 60, com.music has lost its 20 because the source gives
    // it no shape, and com.notes has gone from 10 to 100.
    target.appIcons =
        QList{replacement(u"com.safari"_qs), replacement(u"com.music"_qs, 20), shape(u"com.notes"_qs, 10)};

    QCOMPARE(DockIconStyle::merge(source, target), std::nullopt);
    QCOMPARE(target.allIconRadiusPercent, std::optional(40));
    QCOMPARE(target.iconTheme, std::optional(IconTheme()));
    QVERIFY(target.hideLabels && target.iconShadow && target.customBadge);
    QCOMPARE(target.shadowRadius, 9.0);
    QCOMPARE(target.badgeColor, u"00FF00"_qs);
    // Background values stay as the target had them: opacity keeps its 30, and the source's tint
    // switch is not taken over.
    QCOMPARE(target.opacity, 30.0);
    QVERIFY(!target.useTint);
    // Replacements stay with the source's shape (none when it has none); shapes come from the source only.
    QCOMPARE(*target.appIcons,
             (QList{replacement(u"com.safari"_qs, 60), replacement(u"com.music"_qs), shape(u"com.notes"_qs, 100)}));

    // Merging two default values leaves a list that is present but empty, not nullopt.
    DockThemeDetails empty;
    QCOMPARE(DockIconStyle::merge(DockThemeDetails(), empty), std::nullopt);
    QCOMPARE(empty.appIcons, std::optional(QList<DockAppIcon>()));
}

void TestDockIconStyle::mergeTurnsAShapedReplacementIntoTheInstalledIcon()
{
    TestRoot root;
    // The bundle carries the identifier of the source entry, so merge finds the app installed and
    // can fall back on its own icon.
    IconFixtures::makeBundle(u"/Applications/Notes.app"_qs, u"com.example.notes"_qs);
    DockThemeDetails source;
    source.appIcons = QList{replacement(u"com.example.notes"_qs, 40)};
    DockThemeDetails target;

    QCOMPARE(DockIconStyle::merge(source, target), std::nullopt);
    // A failed QCOMPARE leaves the test, so first() is not reached on an empty list.
    QCOMPARE(target.appIcons->size(), 1);
    const DockAppIcon& merged = target.appIcons->first();
    // The 40 percent survives while the replacement artwork gives way to the app's own icon.
    QCOMPARE(merged.cornerRadiusPercent, std::optional(40));
    QCOMPARE(merged.usesOriginalArtwork, std::optional(true));
    QCOMPARE(merged.artwork.name, DockAppIcon::existingAppIconName());
    QVERIFY(!merged.hasCustomArtwork());
}

void TestDockIconStyle::mergeLeavesOutAShapedReplacementOfAnAppThatIsGone()
{
    TestRoot root;
    DockThemeDetails from;
    from.allIconRadiusPercent = 40;
    // No bundle is made for either app. Only the replacement needs one; the plain shape already
    // refers to the app's own icon and is taken as it is.
    from.appIcons = QList{replacement(u"com.example.gone"_qs, 40), shape(u"com.example.kept"_qs, 20)};
    DockThemeDetails into;
    QStringList skipped;
    // A skipped app is not a failure: merge still returns nullopt, applies the global radius and
    // reports the left-out name through the third argument.
    QCOMPARE(DockIconStyle::merge(from, into, &skipped), std::nullopt);
    QCOMPARE(skipped, QStringList{u"App com.example.gone"_qs});
    QCOMPARE(into.allIconRadiusPercent, std::optional(40));
    QCOMPARE(into.appIcons->size(), 1);
    QCOMPARE(into.appIcons->first().bundleIdentifier, u"com.example.kept"_qs);
    QCOMPARE(DockIconStyle::skippedMessage(skipped),
             u"Left out the Dock icon of “App com.example.gone”, which is no longer installed."_qs);
    // The wording changes with the count: one name is put into a singular sentence, two are
    // counted and then listed.
    QCOMPARE(DockIconStyle::skippedMessage({u"A"_qs, u"B"_qs}),
             u"Left out the Dock icons of 2 apps that are no longer installed: “A”, “B”."_qs);
}

void TestDockIconStyle::mergeFailuresLeaveTheTargetAlone_data()
{
    QTest::addColumn<QList<DockAppIcon>>("source");
    QTest::addColumn<QList<DockAppIcon>>("target");
    QTest::addColumn<QString>("message");

    // Replacements in the target are kept, so these 16 plus the source's com.example.more would
    // make 17, one above the limit.
    QList<DockAppIcon> sixteen;
    for (int index = 0; index < 16; ++index)
        sixteen.append(replacement(u"com.example.app%1"_qs.arg(index)));
    QTest::addRow("more than 16 entries") << QList{shape(u"com.example.more"_qs, 40)} << sixteen
                                          << u"The theme supports up to 16 individual Dock icons."_qs;
}

void TestDockIconStyle::mergeFailuresLeaveTheTargetAlone()
{
    TestRoot root;
    QFETCH(QList<DockAppIcon>, source);
    QFETCH(QList<DockAppIcon>, target);
    DockThemeDetails from;
    from.allIconRadiusPercent = 40;
    from.appIcons = source;
    DockThemeDetails into;
    into.appIcons = target;
    // The copy is compared as a whole after the failed merge, so even the global radius of 40 must
    // not have been written before the limit was noticed.
    const DockThemeDetails before = into;
    QFETCH(QString, message);
    QCOMPARE(DockIconStyle::merge(from, into), std::optional(message));
    QCOMPARE(into, before);
}

// The test class is defined in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestDockIconStyle)
#include "tst_DockIconStyle.moc"
