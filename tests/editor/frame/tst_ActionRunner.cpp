/*
 * Runs actions through the editor's perform() and checks the status text, its symbol, the busy
 * state, the follow-up and the controls that depend on them. An action runs away from the main
 * thread and its result comes back through the event loop, so the tests wait with the QTRY macros.
 * After a success with apps listed, the relaunch service runs next; busy clears when it reports
 * back, and the follow-up comes last. GatedAction holds an action open so the state in between can
 * be read, and a started one needs its finish() before cleanup can get past the pool.
 */
#include "EditorFixture.h"
#include "editor/frame/ActionControls.h"
#include "editor/frame/EditorStatusLine.h"
#include "platform/PreferenceDomain.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <memory>

namespace {

using Symbol = Varnokit::StatusSymbol;

// An action that waits until the test lets it finish.
struct GatedAction
{
    // Starts with no permits, so acquire() blocks until finish() releases one. Each finish() lets
    // a single run through.
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>(0);
    ActionResult result;

    Varnokit::Action action() const
    {
        // The copies let the action outlive this struct. They also fix the result at this moment,
        // so it has to be set before action() is called.
        return [gate = gate, result = result] {
            gate->acquire();
            return result;
        };
    }
    void finish() const { gate->release(); }
};

// Only the identifier and the process number are set. The test with the standard relauncher relies
// on the bundle being left out.
QList<RunningApplications::Application> someApps()
{
    RunningApplications::Application app;
    app.bundleIdentifier = QStringLiteral("com.example.Notes");
    app.processIdentifier = 4242;
    return {app};
}

} // namespace

class TestActionRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so preferences written by one do not reach
    // the next.
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup()
    {
        // Work left on the pool may still use files below the root, so it has to end before the
        // root goes away.
        QThreadPool::globalInstance()->waitForDone();
        m_root.reset();
    }

    void outcomeInTheStatusLine_data();
    void outcomeInTheStatusLine();
    void failedActionRelaunchesNothing();
    void successRelaunchesThenAppendsTheSummary_data();
    void successRelaunchesThenAppendsTheSummary();
    void standardServicesRelaunchThroughTheEngine();
    void onSuccessRunsAfterBusyClearsAndMayPerformAgain();
    void overlappingActionsKeepBusyUntilTheLastEnds();
    void controlsKeepTheirOwnCondition();
    void reapplySavedLookRefreshesStartupAndAppliedSettings();
    void failedReapplyChangesNothingElse();
    void statusLineShowsWhatTheRunnerWrote();
    void statusLineFollowsTheApplicationsPalette();
    void editorGoneBeforeTheActionEnds();

private:
    std::unique_ptr<TestRoot> m_root;
};

void TestActionRunner::outcomeInTheStatusLine_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<bool>("completion");

    QTest::addRow("success shows the checkmark and completes")
        << true << QStringLiteral("Dock updated.") << int(Symbol::checkmark) << true;
    QTest::addRow("failure shows the warning and does not complete")
        << false << QStringLiteral("The Dock couldn’t be restarted.") << int(Symbol::warning) << false;
    // The symbol depends on the text as well as on the outcome: a success without a message has
    // nothing to mark, yet its follow-up still runs.
    QTest::addRow("empty success message leaves the line empty") << true << QString() << int(Symbol::none) << true;
}

void TestActionRunner::outcomeInTheStatusLine()
{
    QFETCH(bool, success);
    QFETCH(QString, message);
    const auto editor = EditorFixture::editor();
    // Leaves succeeded at false, so the check during the run can tell that starting an action does
    // not touch it.
    editor->setStatus(QStringLiteral("Earlier problem."), false);

    GatedAction gated;
    gated.result = {success, message};
    int completions = 0;
    editor->perform(QStringLiteral("Updating the Dock…"), {}, gated.action(), [&completions] { ++completions; });
    QVERIFY(editor->busy());
    QCOMPARE(editor->state().status, QStringLiteral("Updating the Dock…"));
    QVERIFY(!editor->state().succeeded); // kept while the action runs
    QCOMPARE(editor->statusSymbol(), Symbol::progress);

    gated.finish();
    QTRY_VERIFY(!editor->busy());
    QCOMPARE(editor->state().status, message);
    QCOMPARE(editor->state().succeeded, success);
    QTEST(int(editor->statusSymbol()), "symbol");
    QFETCH(bool, completion);
    QCOMPARE(completions, completion ? 1 : 0);
}

void TestActionRunner::failedActionRelaunchesNothing()
{
    int relaunches = 0;
    VarnokitServices services = EditorFixture::services();
    services.relaunch = [&relaunches](const auto&, const auto&) {
        ++relaunches;
    };
    const auto editor = EditorFixture::editor(services);

    bool completed = false;
    editor->perform(
        QStringLiteral("Updating window corners…"), someApps(),
        [] {
            return ActionResult{false, QStringLiteral("The window corners couldn’t be saved.")};
        },
        [&completed] { completed = true; });
    QTRY_VERIFY(!editor->busy());
    // In a successful run the relaunch starts before busy clears, so a count of 0 taken after that
    // is not just an early reading.
    QCOMPARE(relaunches, 0);
    QVERIFY(!completed);
    QCOMPARE(editor->state().status, QStringLiteral("The window corners couldn’t be saved."));
    QCOMPARE(editor->statusSymbol(), Symbol::warning);
}

void TestActionRunner::successRelaunchesThenAppendsTheSummary_data()
{
    QTest::addColumn<QString>("summary");
    QTest::addColumn<bool>("reopenedAll");
    QTest::addColumn<int>("symbol");

    QTest::addRow("every app reopened keeps the checkmark")
        << QStringLiteral("Reopened 1 app.") << true << int(Symbol::checkmark);
    QTest::addRow("an app that could not be reopened gets the warning")
        << QStringLiteral("Relaunched 0 other apps. Couldn’t reopen 1. Open them manually.") << false
        << int(Symbol::warning);
}

void TestActionRunner::successRelaunchesThenAppendsTheSummary()
{
    QFETCH(QString, summary);
    QFETCH(bool, reopenedAll);
    QList<RunningApplications::Application> relaunched;
    std::function<void(const OpenAppRelauncher::Outcome&)> finishRelaunch;
    VarnokitServices services = EditorFixture::services();
    // Keeps the callback instead of calling it, which holds the editor between the action's end
    // and the relaunch's end for as long as the test needs.
    services.relaunch = [&](const QList<RunningApplications::Application>& apps, auto done) {
        relaunched = apps;
        finishRelaunch = std::move(done);
    };
    const auto editor = EditorFixture::editor(services);
    // Sets succeeded to false, so finding it true further down shows that the action's own success
    // was recorded before the relaunch ended.
    editor->setStatus(QString(), false);

    // Starts as the opposite of the expected value, so a follow-up that never writes it cannot
    // pass the last check.
    bool busyAtCompletion = true;
    int completions = 0;
    Varnokit* raw = editor.get();
    editor->perform(
        QStringLiteral("Updating window corners…"), someApps(),
        [] {
            return ActionResult{true, QStringLiteral("Window corners set to 12 pt.")};
        },
        [&, raw] {
            ++completions;
            busyAtCompletion = raw->busy();
        });
    // The stored callback is empty until the editor calls relaunch, so this waits for that call.
    QTRY_VERIFY(finishRelaunch);
    QCOMPARE(relaunched, someApps());
    QVERIFY(editor->busy());
    QCOMPARE(editor->statusSymbol(), Symbol::progress);
    QVERIFY(editor->state().succeeded);
    QCOMPARE(editor->state().status, QStringLiteral("Window corners set to 12 pt. Relaunching open apps…"));
    QCOMPARE(completions, 0);

    finishRelaunch({summary, reopenedAll});
    // Nothing is awaited here: the callback has to settle busy, text, symbol and follow-up before
    // it returns. The summary takes the place of the "Relaunching" part, giving "Window corners
    // set to 12 pt. Reopened 1 app." in the first row. In the second row the action succeeded, but
    // reopenedAll is false and the symbol turns to the warning.
    QVERIFY(!editor->busy());
    QCOMPARE(editor->state().status, QStringLiteral("Window corners set to 12 pt. ") + summary);
    QTEST(int(editor->statusSymbol()), "symbol");
    // The corners were set: the page's follow-up runs either way.
    QCOMPARE(completions, 1);
    QVERIFY(!busyAtCompletion);
}

void TestActionRunner::standardServicesRelaunchThroughTheEngine()
{
    VarnokitServices services = EditorFixture::services();
    // Only the relaunch is the standard one; the other services still run no system tool.
    services.relaunch = VarnokitServices::standard().relaunch;
    const auto editor = EditorFixture::editor(services);

    bool completed = false;
    // The app has no bundle, so the relauncher passes it over and only reports.
    editor->perform(
        QStringLiteral("Updating window corners…"), someApps(),
        [] {
            return ActionResult{true, QStringLiteral("Window corners set to 12 pt.")};
        },
        [&completed] { completed = true; });
    // Waits for the follow-up rather than for busy, because it is the last step of a run.
    QTRY_VERIFY(completed);
    QVERIFY(!editor->busy());
    QCOMPARE(editor->state().status, QStringLiteral("Window corners set to 12 pt. No other open apps to relaunch."));
    QCOMPARE(editor->statusSymbol(), Symbol::checkmark);
}

void TestActionRunner::onSuccessRunsAfterBusyClearsAndMayPerformAgain()
{
    const auto editor = EditorFixture::editor();
    Varnokit* raw = editor.get();
    bool busyInCompletion = true;
    bool secondCompleted = false;
    editor->perform(
        QStringLiteral("First…"), {},
        [] {
            return ActionResult{true, QStringLiteral("First done.")};
        },
        [&, raw] {
            // Read before the nested perform(), which makes the editor busy again.
            busyInCompletion = raw->busy();
            raw->perform(
                QStringLiteral("Second…"), {},
                [] {
                    return ActionResult{true, QStringLiteral("Second done.")};
                },
                [&secondCompleted] { secondCompleted = true; });
        });
    QTRY_VERIFY(secondCompleted);
    QVERIFY(!busyInCompletion);
    QVERIFY(!editor->busy());
    QCOMPARE(editor->state().status, QStringLiteral("Second done."));
}

void TestActionRunner::overlappingActionsKeepBusyUntilTheLastEnds()
{
    const auto editor = EditorFixture::editor();
    ActionControls controls(editor.get());
    QPushButton apply;
    controls.add(&apply);
    QVERIFY(apply.isEnabled());
    // Created before the first action, so it records the change to busy as well as the change
    // back.
    QSignalSpy busyChanges(editor.get(), &Varnokit::busyChanged);

    GatedAction first;
    first.result = {true, QStringLiteral("Dock updated.")};
    GatedAction second;
    second.result = {false, QStringLiteral("Reapply at Login couldn’t be turned on.")};
    // Both actions block at the same time, each on its own gate, so they have to run on separate
    // threads for the second to end first.
    editor->perform(QStringLiteral("Updating the Dock…"), {}, first.action());
    editor->perform(QStringLiteral("Turning on Reapply at Login…"), {}, second.action());
    QCOMPARE(editor->runningActions(), 2);
    QCOMPARE(editor->state().status, QStringLiteral("Turning on Reapply at Login…"));
    QVERIFY(!apply.isEnabled());

    // The second ends first: its outcome is written, but the first still runs.
    second.finish();
    QTRY_COMPARE(editor->runningActions(), 1);
    QCOMPARE(editor->state().status, QStringLiteral("Reapply at Login couldn’t be turned on."));
    QVERIFY(editor->busy());
    // Progress outranks the warning while anything runs, even though the text already tells of the
    // failure.
    QCOMPARE(editor->statusSymbol(), Symbol::progress);
    QVERIFY(!apply.isEnabled());

    first.finish();
    QTRY_VERIFY(!editor->busy());
    // The outcome written last stays: the first action's success replaces the second one's
    // failure, in the text and in succeeded.
    QCOMPARE(editor->state().status, QStringLiteral("Dock updated."));
    QVERIFY(editor->state().succeeded);
    QVERIFY(apply.isEnabled());
    // The signal marks only the steps between idle and busy. The count of running actions goes 0,
    // 1, 2, 1, 0, and just the first and last of these steps emit it.
    QCOMPARE(busyChanges.size(), 2);
    QCOMPARE(busyChanges.at(0).at(0).toBool(), true);
    QCOMPARE(busyChanges.at(1).at(0).toBool(), false);
}

void TestActionRunner::controlsKeepTheirOwnCondition()
{
    const auto editor = EditorFixture::editor();
    ActionControls controls(editor.get());
    bool hasDraft = false;
    QPushButton apply;
    QPushButton reapply;
    // The condition reads hasDraft by reference and is asked as soon as the button is added, so
    // the button starts disabled.
    controls.add(&apply, [&hasDraft] { return hasDraft; });
    controls.add(&reapply);
    QVERIFY(!apply.isEnabled());

    hasDraft = true;
    // Nothing watches hasDraft, so a change to it shows only after the conditions are asked again.
    controls.refresh();
    QVERIFY(apply.isEnabled());
    GatedAction action;
    action.result = {true, QStringLiteral("Done.")};
    editor->perform(QStringLiteral("Working…"), {}, action.action(), [&hasDraft] { hasDraft = false; });
    QVERIFY(!apply.isEnabled());
    // This button has no condition of its own, so busy alone disables it.
    QVERIFY(!reapply.isEnabled());
    action.finish();
    QTRY_VERIFY(!editor->busy());
    // The follow-up clears hasDraft after busy has ended, so a condition asked at the busy change
    // may still have seen true.
    controls.refresh();
    QVERIFY(!apply.isEnabled());
    QVERIFY(reapply.isEnabled());
}

void TestActionRunner::reapplySavedLookRefreshesStartupAndAppliedSettings()
{
    GatedAction reapply;
    reapply.result = {true, QStringLiteral("Your Dock look is back. Dock updated.")};
    int stateReads = 0;
    VarnokitServices services = EditorFixture::services();
    services.reapplySaved = reapply.action();
    services.startupState = [&stateReads] {
        DockStartup::State state;
        // The first read, made for the new editor, gives false and later ones give true, so
        // enabled turns on only if the reapply reads the state again.
        state.enabled = ++stateReads > 1;
        return state;
    };
    // Built before the preferences are written, so the size of 36 and the other values checked at
    // the end are meant to come from a read made after the reapply.
    const auto editor = EditorFixture::editor(services);
    QVERIFY(!editor->state().startup.enabled);

    // The Dock's preferences change while the look is reapplied.
    m_root->writePreferences(DockLayout::domain(), {{QStringLiteral("tilesize"), 36},
                                                    {QStringLiteral("magnification"), true},
                                                    {QStringLiteral("show-process-indicators"), false}});
    QVERIFY(PreferenceDomain(DockLayout::domain()).synchronize());

    editor->reapplySavedLook();
    QCOMPARE(editor->state().status, QStringLiteral("Reapplying your Dock look…"));
    QVERIFY(editor->busy());
    reapply.finish();
    QTRY_VERIFY(!editor->busy());
    QCOMPARE(editor->state().status, QStringLiteral("Your Dock look is back. Dock updated."));
    QVERIFY(editor->state().startup.enabled);
    QCOMPARE(editor->state().dock.applied.appliedDockLayout.size, 36);
    QVERIFY(editor->state().dock.applied.appliedDockLayout.magnify);
    // The one show-process-indicators preference is held in two places, the applied indicators and
    // the applied behaviour, and the refresh has to update both.
    QVERIFY(!editor->state().dock.applied.appliedDockIndicators);
    QVERIFY(!editor->state().dock.applied.appliedBehavior.indicators);
}

void TestActionRunner::failedReapplyChangesNothingElse()
{
    int stateReads = 0;
    VarnokitServices services = EditorFixture::services();
    services.reapplySaved = [] {
        return ActionResult{
            false, QStringLiteral("There’s no saved Dock look to reapply. Apply one from Dock Vantrel first.")};
    };
    services.startupState = [&stateReads] {
        ++stateReads;
        return DockStartup::State();
    };
    m_root->writePreferences(DockLayout::domain(), {{QStringLiteral("tilesize"), 36}});
    QVERIFY(PreferenceDomain(DockLayout::domain()).synchronize());
    const auto editor = EditorFixture::editor(services);

    editor->reapplySavedLook();
    QTRY_VERIFY(!editor->busy());
    QCOMPARE(editor->state().status,
             QStringLiteral("There’s no saved Dock look to reapply. Apply one from Dock Vantrel first."));
    QCOMPARE(editor->statusSymbol(), Symbol::warning);
    // The single read belongs to the editor's start; a second would mean that a failure refreshed
    // the startup state too.
    QCOMPARE(stateReads, 1);
    // A tile size of 36 was stored before the editor was built, yet the applied settings have to
    // equal default ones: neither the start nor the failed reapply may load it.
    QCOMPARE(editor->state().dock.applied, AppliedDockSettings());
}

void TestActionRunner::statusLineShowsWhatTheRunnerWrote()
{
    const auto editor = EditorFixture::editor();
    EditorStatusLine line(editor.get());
    auto* progress = line.findChild<QWidget*>(QStringLiteral("statusProgress"));
    auto* symbol = line.findChild<QLabel*>(QStringLiteral("statusSymbol"));
    auto* text = line.findChild<QLabel*>(QStringLiteral("statusText"));
    // The line is never shown, so isVisible() would be false for its children whatever their
    // state. isVisibleTo() asks whether they would show along with the line.
    QVERIFY(!progress->isVisibleTo(&line));
    QVERIFY(!symbol->isVisibleTo(&line));
    QVERIFY(!text->isVisibleTo(&line));

    GatedAction action;
    action.result = {false, QStringLiteral("The Dock couldn’t be restarted.")};
    editor->perform(QStringLiteral("Updating the Dock…"), {}, action.action());
    QVERIFY(progress->isVisibleTo(&line));
    // The spinner and the symbol take turns: the symbol stays hidden until the action has ended.
    QVERIFY(!symbol->isVisibleTo(&line));
    QCOMPARE(text->text(), QStringLiteral("Updating the Dock…"));
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);

    action.finish();
    QTRY_VERIFY(!editor->busy());
    QVERIFY(!progress->isVisibleTo(&line));
    QVERIFY(symbol->isVisibleTo(&line));
    QCOMPARE(text->text(), QStringLiteral("The Dock couldn’t be restarted."));
}

void TestActionRunner::statusLineFollowsTheApplicationsPalette()
{
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette original = QApplication::palette();
    QPalette light = original;
    light.setColor(QPalette::PlaceholderText, QColor(0x6e, 0x6e, 0x73));
    QPalette dark = original;
    dark.setColor(QPalette::PlaceholderText, QColor(0x98, 0x98, 0x9d));
    QApplication::setPalette(light);

    const auto editor = EditorFixture::editor();
    editor->setStatus(QStringLiteral("Dock updated."), true);
    EditorStatusLine line(editor.get());
    auto* symbol = line.findChild<QLabel*>(QStringLiteral("statusSymbol"));
    auto* text = line.findChild<QLabel*>(QStringLiteral("statusText"));
    // The secondary colour of the scheme in use: the text, and the checkmark drawn in it.
    auto shown = [&] {
        // Looks for the first fully opaque pixel, passing over the blended edges of the mark. The
        // break leaves only the inner loop, so the outer one also stops on a valid colour. Without
        // a pixmap the height is 0 and the colour stays invalid, which fails the comparison.
        const QImage mark = symbol->pixmap().toImage();
        QColor drawn;
        for (int y = 0; y < mark.height() && !drawn.isValid(); ++y) {
            for (int x = 0; x < mark.width(); ++x) {
                if (qAlpha(mark.pixel(x, y)) == 255) {
                    drawn = QColor(mark.pixel(x, y));
                    break;
                }
            }
        }
        return QList<QColor>{text->palette().color(text->foregroundRole()), drawn};
    };
    QCOMPARE(shown(), (QList<QColor>{QColor(0x6e, 0x6e, 0x73), QColor(0x6e, 0x6e, 0x73)}));

    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    // A label's text follows its palette, but a pixmap keeps the pixels it was drawn with, so the
    // mark has to be drawn anew to match.
    QCOMPARE(shown(), (QList<QColor>{QColor(0x98, 0x98, 0x9d), QColor(0x98, 0x98, 0x9d)}));
    QApplication::setPalette(original);
}

void TestActionRunner::editorGoneBeforeTheActionEnds()
{
    auto editor = EditorFixture::editor();
    GatedAction action;
    action.result = {true, QStringLiteral("Done.")};
    bool completed = false;
    editor->perform(QStringLiteral("Working…"), {}, action.action(), [&completed] { completed = true; });
    // The action is still blocked here, so destroying the editor must not wait for it, or the test
    // would hang before finish().
    editor.reset();
    action.finish();
    QThreadPool::globalInstance()->waitForDone();
    // Comes after the pool is done, so that a result posted by the action is delivered now, with
    // the editor gone, and must not reach the follow-up.
    QCoreApplication::processEvents();
    QVERIFY(!completed);
}

QTEST_MAIN(TestActionRunner)
#include "tst_ActionRunner.moc"
