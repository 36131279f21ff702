/*
 * Opens the profile browser on a fixture's editor and checks its rows, its buttons and what a
 * click leaves in the editor's state. The fixture takes whether the Mac is blocked and which
 * profiles are stored, and is declared before the browser, which refers to its editor. The last
 * test goes through ProfileSheets instead, which creates and drops the browser as a flag in the
 * state changes.
 */
#include "editor/frame/ProfilesFixture.h"
#include "editor/profiles/ProfileBrowser.h"
#include "editor/profiles/ProfileSheets.h"
#include "preview/PreviewChoiceButton.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

namespace {

DockStyle nativeOnly()
{
    DockStyle style;
    style.radius = 30;
    return style;
}

// Keeps the radius of 30 and adds details with a tint. Those details are what keeps a row usable
// on a blocked Mac.
DockStyle tinted()
{
    DockStyle style = nativeOnly();
    DockThemeDetails details;
    details.useTint = true;
    style.details = details;
    return style;
}

} // namespace

class TestProfileBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Lets work still running in the global thread pool end before the next test begins.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }
    void emptyListShowsItsTextAndTheButtons();
    void blockedMacKeepsOnlyUsableRowsClickable();
    void rowLoadsItsProfileAndCloses();
    void rowShowsTheNameAsItIs();
    void rowsAndImportIgnoreInputWhileAnActionRuns();
    void sheetsFollowTheFlag();
};

void TestProfileBrowser::emptyListShowsItsTextAndTheButtons()
{
    ProfilesFixture fixture;
    ProfileBrowser browser(*fixture.editor);
    browser.show();
    QVERIFY(browser.emptyText()->isVisible());
    QCOMPARE(browser.emptyText()->text(), u"Save your current Dock settings to use them again."_qs);
    QVERIFY(!browser.list()->isVisible());
    QCOMPARE(browser.importButton()->text(), u"Import Profile…"_qs);
    // As the default button, Done is the one that Return presses.
    QVERIFY(browser.doneButton()->isDefault());
}

void TestProfileBrowser::blockedMacKeepsOnlyUsableRowsClickable()
{
    const QList<DockProfile> stored{{QUuid::createUuid(), u"Native"_qs, nativeOnly()},
                                    {QUuid::createUuid(), u"Tinted"_qs, tinted()}};
    ProfilesFixture fixture(true, stored);
    ProfileBrowser browser(*fixture.editor);
    browser.show();
    QCOMPARE(browser.rows().size(), 2);
    QVERIFY(!browser.rows().at(0)->isEnabled());
    QVERIFY(browser.rows().at(1)->isEnabled());
    // A disabled row ignores the click, so the browser stays open and no profile becomes selected.
    QTest::mouseClick(browser.rows().at(0), Qt::LeftButton);
    QVERIFY(browser.isVisible());
    QCOMPARE(fixture.editor->state().profiles.selectedProfile, std::nullopt);
}

void TestProfileBrowser::rowShowsTheNameAsItIs()
{
    // A name from an imported file that looks like markup.
    const QString name = u"<b>Night</b> & <i>Day</i>"_qs;
    ProfilesFixture fixture(false, {{QUuid::createUuid(), name, tinted()}});
    ProfileBrowser browser(*fixture.editor);
    browser.show();
    auto* label = browser.rows().constFirst()->findChild<QLabel*>(QStringLiteral("profileName"));
    QVERIFY(label);
    QCOMPARE(label->text(), name);
    // This is the check that counts: text() returns the raw string in any format, but a QLabel
    // left to detect the format itself would draw the tags as bold and italic.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestProfileBrowser::rowLoadsItsProfileAndCloses()
{
    const QList<DockProfile> stored{{QUuid::createUuid(), u"Evening"_qs, tinted()}};
    ProfilesFixture fixture(false, stored);
    fixture.editor->state().profiles.showProfileBrowser = true;
    ProfileBrowser browser(*fixture.editor);
    browser.show();
    QCOMPARE(browser.rows().constFirst()->accessibleName(), u"Evening"_qs);
    // findChild() also finds hidden widgets, so the checkmark exists from the start and is only
    // shown for a selected row.
    QVERIFY(!browser.rows().constFirst()->findChild<QLabel*>(u"profileCheckmark"_qs)->isVisible());
    QTest::mouseClick(browser.rows().constFirst(), Qt::LeftButton);
    QVERIFY(!browser.isVisible());
    QCOMPARE(fixture.section, EditorSection::dock);
    QCOMPARE(fixture.editor->activeProfile()->name, u"Evening"_qs);
    QCOMPARE(fixture.editor->currentStyle().radius, 30);
    // The browser is closed but still alive on the stack, and its rows go on following the
    // editor's selection.
    QVERIFY(browser.rows().constFirst()->isSelected());
}

void TestProfileBrowser::rowsAndImportIgnoreInputWhileAnActionRuns()
{
    const QList<DockProfile> stored{{QUuid::createUuid(), u"Evening"_qs, tinted()}};
    ProfilesFixture fixture(false, stored);
    ProfileBrowser browser(*fixture.editor);
    browser.show();
    // Starts at 0, so the action blocks in acquire() and the editor stays busy until the test
    // calls release(). The action therefore has to run outside this thread. The lambda shares
    // ownership, so the semaphore lives as long as either side needs it.
    auto gate = std::make_shared<QSemaphore>(0);
    fixture.editor->perform(u"Updating the Dock…"_qs, {}, [gate] {
        gate->acquire();
        return ActionResult{true, u"Dock updated."_qs};
    });
    QVERIFY(!browser.rows().constFirst()->isEnabled());
    QVERIFY(!browser.importButton()->isEnabled());
    QTest::mouseClick(browser.rows().constFirst(), Qt::LeftButton);
    QTest::mouseClick(browser.importButton(), Qt::LeftButton);
    // Delivers whatever the clicks may have queued, so that the checks below don't pass merely
    // because it hadn't run yet.
    QCoreApplication::processEvents();
    QCOMPARE(fixture.openPanels, 0);
    QCOMPARE(fixture.editor->state().profiles.selectedProfile, std::nullopt);
    gate->release();
    // The end of the action reaches the editor through the event loop, so it is awaited before the
    // row and button are checked.
    QTRY_VERIFY(!fixture.editor->busy());
    QVERIFY(browser.rows().constFirst()->isEnabled());
    QVERIFY(browser.importButton()->isEnabled());
}

void TestProfileBrowser::sheetsFollowTheFlag()
{
    ProfilesFixture fixture;
    QWidget window;
    ProfileSheets sheets(fixture.editor.get(), &window);
    QVERIFY(!sheets.browser());
    fixture.editor->changeState([](VarnokitState& state) { state.profiles.showProfileBrowser = true; });
    // The browser is there as soon as changeState() returns, whereas its removal further down has
    // to be awaited.
    QVERIFY(sheets.browser());
    QCOMPARE(sheets.browser()->parentWidget(), &window);
    // Escape clears the flag.
    sheets.browser()->reject();
    QVERIFY(!fixture.editor->state().profiles.showProfileBrowser);
    QTRY_VERIFY(!sheets.browser());
}

QTEST_MAIN(TestProfileBrowser)
#include "tst_ProfileBrowser.moc"
