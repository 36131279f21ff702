/*
 * Opens the overview panel on an editor from a fixture and checks where its cards lead, which
 * texts they show, how they are laid out and when they accept clicks. A click on a card travels
 * through the editor and ends either in the fixture's section or in the editor's profile state,
 * and the tests read both. Every test that needs a panel builds its own fixture first, because the
 * panel holds on to that fixture's editor. Work on the global thread pool is waited for after each
 * test.
 */
#include "editor/frame/ProfilesFixture.h"
#include "editor/overview/OverviewCards.h"
#include "editor/overview/OverviewPanel.h"
#include "preview/DockPreviewWidget.h"
#include "preview/PreviewChoiceButton.h"

#include <QLabel>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

// Makes the enum known to Qt's meta-type system, through which test tables carry their values.
Q_DECLARE_METATYPE(EditorSection)

class TestOverviewPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and every table row, so background work begun by one does not
    // run on into the next.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }
    void cardsLeadToTheirPages_data();
    void cardsLeadToTheirPages();
    void profilesCardOpensTheBrowserOverThePage();
    void blockingChangesOnlyThreeDetails();
    void gridTakesThreeColumnsFrom650Points();
    void cardsIgnoreInputWhileAnActionRuns();
};

void TestOverviewPanel::cardsLeadToTheirPages_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("title");
    QTest::addColumn<EditorSection>("section");
    QTest::addRow("Dock Appearance opens the Dock page") << 0 << u"Dock Appearance"_qs << EditorSection::dock;
    QTest::addRow("Icon Customization opens App Icons, not Dock Icons")
        << 1 << u"Icon Customization"_qs << EditorSection::appIcons;
    QTest::addRow("Window Previews") << 2 << u"Window Previews"_qs << EditorSection::windowPreviews;
    QTest::addRow("System Appearance") << 3 << u"System Appearance"_qs << EditorSection::systemAppearance;
    QTest::addRow("Dock Widgets") << 4 << u"Dock Widgets"_qs << EditorSection::widgets;
}

void TestOverviewPanel::cardsLeadToTheirPages()
{
    QFETCH(int, card);
    QFETCH(QString, title);
    QFETCH(EditorSection, section);
    ProfilesFixture fixture;
    // The section starts at the overview, which no row of the table expects, so a click that does
    // nothing cannot pass.
    fixture.section = EditorSection::overview;
    const DockProfile saved{QUuid::createUuid(), u"Evening"_qs, {}};
    QVERIFY(fixture.editor->storeProfiles({saved}, u"Saved “Evening”."_qs));
    // Selecting the stored profile gives the click a selection to clear; without it the check for
    // no selection would hold from the start.
    fixture.editor->state().profiles.selectedProfile = saved.id;
    OverviewPanel panel(*fixture.editor);
    panel.resize(700, 600);
    panel.show();
    QCOMPARE(panel.cards().size(), 6);
    PreviewChoiceButton* button = panel.cards().at(card);
    QCOMPARE(button->accessibleName(), title);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(fixture.section, section);
    // Through selectSection: the selection and the status line are let go.
    QCOMPARE(fixture.editor->state().profiles.selectedProfile, std::nullopt);
    QCOMPARE(fixture.editor->state().status, QString());
}

void TestOverviewPanel::profilesCardOpensTheBrowserOverThePage()
{
    ProfilesFixture fixture;
    fixture.section = EditorSection::overview;
    OverviewPanel panel(*fixture.editor);
    panel.show();
    // The profiles card comes last of the six. It is left out of the table above because it opens
    // the browser and leaves the section as it is.
    QCOMPARE(panel.cards().constLast()->accessibleName(), u"My Profiles"_qs);
    QTest::mouseClick(panel.cards().constLast(), Qt::LeftButton);
    QVERIFY(fixture.editor->state().profiles.showProfileBrowser);
    QCOMPARE(fixture.section, EditorSection::overview);
}

void TestOverviewPanel::blockingChangesOnlyThreeDetails()
{
    // The argument says whether changes are blocked. The details of cards 0, 1 and 3 depend on it,
    // and the loop below holds every other text, symbol and section equal in both lists.
    const QList<OverviewCards::Card> available = OverviewCards::cards(false);
    const QList<OverviewCards::Card> blocked = OverviewCards::cards(true);
    QCOMPARE(blocked.at(0).detail, u"Standard settings and advanced previews"_qs);
    QCOMPARE(available.at(0).detail, u"Glass, colors, and corners"_qs);
    QCOMPARE(blocked.at(1).detail, u"Replace supported app icons"_qs);
    QCOMPARE(available.at(1).detail, u"Shape and color Dock icons, or replace app artwork"_qs);
    QCOMPARE(blocked.at(3).detail, u"App window and Finder sidebar corners"_qs);
    QCOMPARE(available.at(3).detail, u"Adjust Finder and app windows"_qs);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(blocked.at(i).title, available.at(i).title);
        QCOMPARE(blocked.at(i).symbol, available.at(i).symbol);
        QCOMPARE(blocked.at(i).section, available.at(i).section);
        if (i != 0 && i != 1 && i != 3)
            QCOMPARE(blocked.at(i).detail, available.at(i).detail);
    }

    // The panel shows the texts of the snapshot it has.
    ProfilesFixture locked(true);
    // The fixture is made locked, so the first card has to show the blocked text from the list
    // above.
    OverviewPanel panel(*locked.editor);
    QCOMPARE(panel.cards().at(0)->findChild<QLabel*>(u"overviewCardDetail"_qs)->text(),
             u"Standard settings and advanced previews"_qs);
}

void TestOverviewPanel::gridTakesThreeColumnsFrom650Points()
{
    ProfilesFixture fixture;
    OverviewPanel panel(*fixture.editor);
    panel.show();
    // One point below the limit there are two columns: cards 0 and 1 fill the first row, and cards
    // 2 and 3 share the second. Layout follows the resize through events, so the checks are
    // repeated until they hold.
    panel.resize(649, 700);
    QTRY_COMPARE(panel.columns(), 2);
    QTRY_COMPARE(panel.cards().at(2)->y(), panel.cards().at(3)->y());
    QVERIFY(panel.cards().at(1)->y() < panel.cards().at(2)->y());
    panel.resize(650, 700);
    // At exactly 650 the third column appears, and cards 0, 1 and 2 stand in one row from left to
    // right.
    QTRY_COMPARE(panel.columns(), 3);
    QTRY_COMPARE(panel.cards().at(0)->y(), panel.cards().at(2)->y());
    QVERIFY(panel.cards().at(0)->x() < panel.cards().at(1)->x());
    QVERIFY(panel.cards().at(1)->x() < panel.cards().at(2)->x());
    // The sample is the classic shelf, with the sample window.
    QVERIFY(panel.sample()->preview().showsWindow());
    // The details of the sample's style are filled in some time after the panel is shown, so this
    // waits up to 30 seconds for them.
    QTRY_VERIFY_WITH_TIMEOUT(panel.sample()->preview().style().details.has_value(), 30000);
    QCOMPARE(panel.sample()->preview().style().radius, 0);
}

void TestOverviewPanel::cardsIgnoreInputWhileAnActionRuns()
{
    ProfilesFixture fixture;
    fixture.section = EditorSection::overview;
    OverviewPanel panel(*fixture.editor);
    panel.show();
    // The semaphore starts at 0, so the action stops at acquire and the editor stays busy until
    // the test releases it. The action holds a shared pointer of its own, which keeps the
    // semaphore alive for as long as the action needs it.
    auto gate = std::make_shared<QSemaphore>(0);
    fixture.editor->perform(u"Updating the Dock…"_qs, {}, [gate] {
        gate->acquire();
        return ActionResult{true, u"Dock updated."_qs};
    });
    // No events are handled between perform and this loop, so the cards have to be disabled by the
    // time perform returns.
    for (PreviewChoiceButton* card : panel.cards())
        QVERIFY(!card->isEnabled());
    QTest::mouseClick(panel.cards().constFirst(), Qt::LeftButton);
    QTest::mouseClick(panel.cards().constLast(), Qt::LeftButton);
    QCOMPARE(fixture.section, EditorSection::overview);
    QVERIFY(!fixture.editor->state().profiles.showProfileBrowser);
    gate->release();
    // The end of the action reaches the editor through the event loop. The next check is not
    // repeated, so the cards must be enabled again by the time the editor stops being busy.
    QTRY_VERIFY(!fixture.editor->busy());
    QVERIFY(panel.cards().constFirst()->isEnabled());
}

QTEST_MAIN(TestOverviewPanel)
#include "tst_OverviewPanel.moc"
