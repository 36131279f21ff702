/*
 * Drives the welcome sheet through its real buttons and picker and checks what reaches the
 * editor's state. The fixture owns the editor that a sheet is built on. Tests set the welcome page
 * and style through changeState, then read the outcome back from the sheet, from the fixture's
 * section and from the state. Pages count from 0, and the main button moves on from page 0 and
 * closes the sheet on page 2.
 */
#include "editor/frame/ProfilesFixture.h"
#include "editor/welcome/WelcomeSheet.h"
#include "preview/DockPreviewWidget.h"
#include "preview/DockVantrelPageTitle.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

class TestWelcomeSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and blocks until the global pool is idle, so background work begun by
    // one test can't run on into the next.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }
    void blockedMacIsOfferedTwoLooks();
    void styleNoLongerOfferedFallsBackToApples();
    void appleDefaultStagesNothing();
    void skipClosesOnAnyPageWithoutTheDockPage();
    void laterOpeningResumesOnItsPage();
};

void TestWelcomeSheet::blockedMacIsOfferedTwoLooks()
{
    QCOMPARE(WelcomeSheetState::offeredStyles(true).size(), 7);
    QCOMPARE(WelcomeSheetState::offeredStyles(false), (QList<DockPreset>{DockPreset::apple, DockPreset::midnight}));
    ProfilesFixture fixture(true);
    WelcomeSheet sheet(*fixture.editor);
    // Changed after the sheet was built, so the picker read below belongs to a sheet that had to
    // follow the state.
    fixture.editor->changeState([](VarnokitState& state) { state.welcome.welcomePage = 1; });
    QComboBox* styles = sheet.stylePicker();
    QCOMPARE(styles->count(), 2);
    QCOMPARE(styles->itemText(0), u"Apple Default"_qs);
    QCOMPARE(styles->itemText(1), u"Midnight Tint"_qs);
    QCOMPARE(styles->itemData(1).toString(), DockPresets::rawValue(DockPreset::midnight));
    QCOMPARE(styles->accessibleName(), u"Style preview"_qs);
}

void TestWelcomeSheet::styleNoLongerOfferedFallsBackToApples()
{
    ProfilesFixture fixture(true);
    fixture.editor->changeState([](VarnokitState& state) {
        state.welcome.welcomePage = 1;
        // Set before the sheet exists: it opens with a stored style that is missing from the two
        // offered ones.
        state.welcome.welcomeStyle = DockPreset::tahoe;
    });
    WelcomeSheet sheet(*fixture.editor);
    QCOMPARE(sheet.stylePicker()->currentText(), u"Apple Default"_qs);
    QCOMPARE(sheet.sample()->preview().style(),
             *DockPresets::applicableAppearance(DockPreset::apple, Glass::system, false));
    // The choice itself is kept until the user picks.
    QCOMPARE(fixture.editor->state().welcome.welcomeStyle, DockPreset::tahoe);
}

void TestWelcomeSheet::appleDefaultStagesNothing()
{
    ProfilesFixture fixture;
    // Taken before the sheet exists, to show at the end that finishing left the draft style alone.
    const DockStyle draft = fixture.editor->currentStyle();
    fixture.editor->changeState([](VarnokitState& state) {
        state.welcome.showWelcome = true;
        state.welcome.welcomePage = 2;
        // Starts on another pane, so the later check for the appearance pane proves that finishing
        // switched it.
        state.dock.dockPane = DockPane::settings;
    });
    WelcomeSheet sheet(*fixture.editor);
    sheet.show();
    QCOMPARE(sheet.title()->text(), u"Optional permissions"_qs);
    QVERIFY(!sheet.sample()->isVisible());
    QTest::mouseClick(sheet.mainButton(), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(fixture.section, EditorSection::dock);
    QCOMPARE(fixture.editor->state().dock.dockPane, DockPane::appearance);
    QCOMPARE(fixture.editor->state().dock.stagedPreset, std::nullopt);
    QCOMPARE(fixture.editor->currentStyle(), draft);
}

void TestWelcomeSheet::skipClosesOnAnyPageWithoutTheDockPage()
{
    for (int page = 0; page <= 2; ++page) {
        // A new fixture for each page keeps one round's state out of the next.
        ProfilesFixture fixture;
        fixture.section = EditorSection::overview;
        fixture.editor->changeState([page](VarnokitState& state) { state.welcome.welcomePage = page; });
        WelcomeSheet sheet(*fixture.editor);
        sheet.show();
        QTest::mouseClick(sheet.skipButton(), Qt::LeftButton);
        QVERIFY(!sheet.isVisible());
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        QCOMPARE(fixture.section, EditorSection::overview);
        QCOMPARE(fixture.editor->state().dock.stagedPreset, std::nullopt);
    }
}

void TestWelcomeSheet::laterOpeningResumesOnItsPage()
{
    ProfilesFixture fixture;
    {
        WelcomeSheet sheet(*fixture.editor);
        sheet.show();
        QVERIFY(!sheet.backButton()->isVisible());
        QTest::keyClick(sheet.mainButton(), Qt::Key_Return);
        QCOMPARE(sheet.title()->text(), u"Choose a starting look"_qs);
        QVERIFY(sheet.backButton()->isVisible());
        // Closes the sheet while page 1 is showing. The page number outlives it in the editor's
        // state, where the second sheet finds it.
        sheet.reject();
    }
    WelcomeSheet again(*fixture.editor);
    QCOMPARE(again.title()->text(), u"Choose a starting look"_qs);
}

QTEST_MAIN(TestWelcomeSheet)
#include "tst_WelcomeSheet.moc"
