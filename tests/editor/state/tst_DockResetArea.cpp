/*
 * Checks the two halves of a Dock reset for each area: which preference keys it covers, and which
 * parts of a style it clears. The halves have to agree, so an area that clears the running
 * indicators also lists their key.
 */
#include "editor/state/DockResetArea.h"

#include <QTest>

class TestDockResetArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysOfEachArea();
    void lookChangeOfEachArea();
};

void TestDockResetArea::keysOfEachArea()
{
    // The indicator key belongs to both appearance and settings, just as both resets below clear
    // runningIndicators.
    QCOMPARE(DockResetAreas::keys(DockResetArea::appearance), QStringList{u"show-process-indicators"_qs});
    // QStringList equality depends on order, so reordering the keys breaks this test too.
    QCOMPARE(DockResetAreas::keys(DockResetArea::settings),
             (QStringList{u"tilesize"_qs, u"orientation"_qs, u"autohide"_qs, u"magnification"_qs, u"largesize"_qs,
                          u"autohide-delay"_qs, u"autohide-time-modifier"_qs, u"show-process-indicators"_qs,
                          u"show-recents"_qs, u"launchanim"_qs, u"minimize-to-application"_qs, u"mineffect"_qs,
                          u"static-only"_qs, u"mouse-over-hilite-stack"_qs}));
    // The two icon areas change theme details only and so have no preference keys.
    QVERIFY(DockResetAreas::keys(DockResetArea::iconStyle).isEmpty());
    QVERIFY(DockResetAreas::keys(DockResetArea::iconArtwork).isEmpty());
    QVERIFY(DockResetAreas::removesSpacers(DockResetArea::settings));
    QVERIFY(!DockResetAreas::removesSpacers(DockResetArea::appearance));
}

void TestDockResetArea::lookChangeOfEachArea()
{
    // Fields of several areas are set at once, so each reset shows what it clears and what it
    // leaves to the others.
    DockStyle look;
    look.radius = 12;
    look.glass = Glass::clear;
    look.layout = DockLayout{40};
    look.runningIndicators = false;
    look.details = DockThemeDetails();
    look.details->useTint = true;
    look.details->hideLabels = true;
    look.details->allIconRadiusPercent = 30;
    look.details->trashFull = DockArtwork{u"Full"_qs, QByteArray("png")};

    const DockStyle appearance = DockResetAreas::reset(look, DockResetArea::appearance);
    // The tint is cleared inside the details, which stay present because they also hold icon
    // settings.
    QVERIFY(!appearance.radius && !appearance.runningIndicators && !appearance.details->useTint);
    QCOMPARE(appearance.glass, Glass::system);
    QCOMPARE(appearance.layout, look.layout);
    QVERIFY(appearance.details->hideLabels);

    const DockStyle settings = DockResetAreas::reset(look, DockResetArea::settings);
    QVERIFY(!settings.layout && !settings.runningIndicators);
    QCOMPARE(settings.radius, look.radius);
    QCOMPARE(settings.details, look.details);

    const DockStyle iconStyle = DockResetAreas::reset(look, DockResetArea::iconStyle);
    // Labels and the global shape go, while the trash picture, which is artwork, stays.
    QVERIFY(!iconStyle.details->hideLabels && !iconStyle.details->allIconRadiusPercent);
    QVERIFY(iconStyle.details->useTint && iconStyle.details->trashFull);

    const DockStyle artwork = DockResetAreas::reset(look, DockResetArea::iconArtwork);
    QVERIFY(!artwork.details->trashFull);
    QCOMPARE(artwork.details->allIconRadiusPercent, std::optional(30));

    // This style has no details, and an icon reset must not create an empty set of them.
    DockStyle plain;
    for (DockResetArea area : {DockResetArea::iconStyle, DockResetArea::iconArtwork})
        QCOMPARE(DockResetAreas::reset(plain, area), plain);
}

QTEST_GUILESS_MAIN(TestDockResetArea)
#include "tst_DockResetArea.moc"
