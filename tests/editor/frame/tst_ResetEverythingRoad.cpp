/*
 * Drives the editor's full reset and its developer access switch against a fake Mac root, then
 * reads back the editor's state, the stored settings and the files on that root. Each test builds
 * its own fixture, prepares a starting state and starts an action; the resets run in the
 * background, so those tests wait until the editor is no longer busy before checking. Failures are
 * provoked from outside the editor: a wrapped launchctl, a broken preference file, an icon record
 * that cannot be honoured, or an approval script that refuses.
 */
#include "DockApplyFixture.h"
#include "editor/state/ResetEverything.h"
#include "engine/DeveloperAccess.h"
#include "icons/IconFixtures.h"
#include "icons/ManagedAppIcons.h"
#include "model/AccessRestoration.h"
#include "model/AppSettings.h"
#include "model/FinderCorners.h"
#include "platform/AdministratorApproval.h"
#include "platform/FileIcons.h"
#include "platform/GroupDatabase.h"
#include "platform/MacRoot.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString notes = QStringLiteral("/Applications/Notes.app");

void waitForTheRunner(Varnokit& editor)
{
    // The macro keeps processing events while it polls, so results posted to the main thread can
    // still arrive; a plain blocking wait would hold them back.
    QTRY_VERIFY_WITH_TIMEOUT(!editor.busy(), 60000);
}

// launchctl's kickstart of one label fails, as when launchd refuses it; everything else reaches the stand-in.
void failKickstart(const QString& label)
{
    const QString launchctl = MacRoot::path(QStringLiteral("/bin/launchctl"));
    // The tool has to move aside before the wrapper takes its path, because the wrapper hands
    // other commands on to the renamed file.
    QFile::rename(launchctl, launchctl + QStringLiteral(".real"));
    // The pattern needs arguments that begin with kickstart and contain the label, so other
    // launchctl commands, and kickstarts of other labels, run normally. The text sent to stderr is
    // what the expected status shows after the step's name, as in "Dock: Operation not permitted".
    writeScript(launchctl,
                QStringLiteral("case \"$*\" in kickstart*%1*) echo 'Operation not permitted' >&2; exit 1;; esac\n"
                               "exec '%2.real' \"$@\"\n")
                    .arg(label, launchctl));
}

// Notes has a custom icon the application set; without its earlier icon's file it cannot be put back.
void iconSetByTheApplication(bool restorable)
{
    using namespace IconFixtures;
    makeBundle(notes, QStringLiteral("local.notes"));
    const QByteArray ours = png(solidImage(16, 16, Qt::red));
    writeBytes(FileIcons::customIconPath(notes), ours);
    // The recorded digest matches the bytes just written, which marks the icon on disk as the
    // application's own. With no previousDigest there is no earlier icon to bring back, and the
    // reset is expected to remove both the file and the record.
    QVariantMap item{{QStringLiteral("digest"), sha256(ours)}};
    if (!restorable)
        item.insert(QStringLiteral("previousDigest"), sha256("an icon whose file is gone"));
    UserDefaults::standard().set(ManagedAppIcons::key(), QVariantMap{{notes, item}});
}

} // namespace

// Reset everything on copies of the stand-in Mac: the real engine steps, one made to fail at a time by the
// stand-in's own tools or files.
class TestResetEverythingRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each data row, so pool work left over from one row cannot reach into the next
    // row's fixture.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

    void oneStepFailingAtATime_data();
    void oneStepFailingAtATime();
    void blockedNativeThemingTakesTheStandardRoad();
    void ignoredWhileBusy();
    void developerAccessGoesThroughTheStandInTools_data();
    void developerAccessGoesThroughTheStandInTools();
};

void TestResetEverythingRoad::oneStepFailingAtATime_data()
{
    QTest::addColumn<QString>("failing"); // empty: nothing fails
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("dockReset");   // the applied look is Apple's and the tint is gone
    QTest::addColumn<bool>("draftsReset"); // the drafts are back at their defaults

    const QString someFailed = ResetEverything::someFailed;
    QTest::addRow("everything restored") << QString() << true << ResetEverything::undone << true << true;
    QTest::addRow("the Dock failing keeps the applied look and the drafts")
        << u"dock"_qs << false << someFailed + u"Dock: Operation not permitted"_qs << false << false;
    // The two flags part here: the Dock's own reset goes through, so the applied look is Apple's,
    // but a failed step still holds back the drafts.
    QTest::addRow("Finder failing still finishes what the Dock's reset needs")
        << u"finder"_qs << false << someFailed + u"Finder: Operation not permitted"_qs << true << false;
    QTest::addRow("only the window corners failing names them alone")
        << u"windows"_qs << false << someFailed + u"App windows: Couldn’t save the system-wide window radius."_qs
        << true << false;
    // Icons left behind make the result unsuccessful yet do not count as a failed step, so the
    // drafts are reset and the status has no "some failed" prefix.
    QTest::addRow("icons needing more than a reset still reset the drafts")
        << u"icons"_qs << false << ResetEverything::iconsLeftSentence << true << true;
    // The space after "permitted" separates the two messages, which are joined into one status in
    // the order Finder, icons.
    QTest::addRow("a failing step and the icons are both named")
        << u"finder+icons"_qs << false
        << someFailed + u"Finder: Operation not permitted "_qs + ResetEverything::iconsLeftStep << true << false;
}

void TestResetEverythingRoad::oneStepFailingAtATime()
{
    QFETCH(QString, failing);
    DockApplyFixture mac;
    mac.root().writeFile(mac.root().path(u"private/var/stand-in/launchd/com.apple.Finder.pid"_qs), "301\n");
    Varnokit& editor = mac.editor();

    // An applied tinted look with a radius, and drafts that differ from the defaults.
    DockStyle look;
    // The values set from here on differ from the defaults, so a reset that skipped one of the
    // checked settings would show up below.
    look.radius = 12;
    look.details = DockThemeDetails();
    look.details->useTint = true;
    look.details->tint = u"336699"_qs;
    editor.state().dock.appliedDockAppearance = look;
    editor.state().dock.hasAppliedTint = true;
    editor.loadAppearance(look);
    editor.draftLayout(&DockLayout::size).write(30);
    editor.state().dock.pendingSpacers = {DockSpacer::small};
    AppSettings::setCustomFileRadius(true);
    editor.state().systemAppearance.customSidebar = true;
    iconSetByTheApplication(!failing.contains(u"icons"_qs));

    // Dock and windows are matched as whole names, while finder and icons are searched for within
    // the text, which lets the row "finder+icons" switch on both failures.
    if (failing == u"dock"_qs)
        failKickstart(u"com.apple.Dock.agent"_qs);
    if (failing.contains(u"finder"_qs))
        failKickstart(u"com.apple.Finder"_qs);
    // The XML stops in the middle of a number, so the file cannot be parsed as a property list and
    // the window radius step fails with its own message.
    if (failing == u"windows"_qs)
        mac.root().writeFile(PreferenceDomain(PreferenceDomain::anyApplicationName()).filePath(),
                             "<?xml version=\"1.0\"?><plist><dict><key>NSConvolutionOverride1</key><real>9");

    editor.resetEverything();
    // The reset has only been started when the call returns; the busy flag and the progress text
    // must already be in place by then.
    QVERIFY(editor.busy());
    QCOMPARE(editor.state().status, ResetEverything::progress);
    waitForTheRunner(editor);
    QTEST(editor.state().succeeded, "succeeded");
    QTEST(editor.state().status, "status");

    QFETCH(bool, dockReset);
    // Comparing with a filled optional matters: an applied look that is merely unknown (an empty
    // optional) would not count as Apple's default style.
    QCOMPARE(editor.state().dock.appliedDockAppearance == std::optional(DockStyle()), dockReset);
    QCOMPARE(editor.state().dock.hasAppliedTint, !dockReset);
    // The last recorded tint call must have switched the tint off. The emptiness test comes first
    // because last() may not be called on an empty list, and no call at all means the tint was not
    // reset.
    QCOMPARE(!mac.tints().isEmpty() && !mac.tints().last().first, dockReset);
    if (dockReset)
        QCOMPARE(editor.state().dock.applied.appliedDockLayout, DockLayout::current());

    QFETCH(bool, draftsReset);
    QCOMPARE(editor.state().dock.pendingSpacers.isEmpty(), draftsReset);
    QCOMPARE(editor.state().dock.includeLayout, !draftsReset);
    QCOMPARE(editor.draftSettings().customDockRadius, !draftsReset);
    QCOMPARE(AppSettings::customFileRadius(), !draftsReset);
    QCOMPARE(editor.state().systemAppearance.customSidebar, !draftsReset);

    // The icon restore is tried whatever failed before it.
    QCOMPARE(FileIcons::hasCustomIconFile(notes), failing.contains(u"icons"_qs));
    // An icon that could not be put back keeps its record along with its file, so the application
    // still knows the icon is its own.
    QCOMPARE(ManagedAppIcons::read().count(), failing.contains(u"icons"_qs) ? 1 : 0);
}

void TestResetEverythingRoad::blockedNativeThemingTakesTheStandardRoad()
{
    // With true the fixture yields an editor whose features are locked, which the check below
    // confirms before the reset is tried.
    DockApplyFixture mac(true);
    Varnokit& editor = mac.editor();
    QVERIFY(editor.lockedFeatures());
    // The tile size is 30 now, and the record says the application put 30 in place of 48. The
    // reset therefore has an original to return to, and 48 is expected at the end.
    mac.root().writePreferences(DockLayout::domain(), {{u"tilesize"_qs, 30.0}, {u"largesize"_qs, 100.0}});
    UserDefaults::standard().set(AccessRestoration::recordKey(DockLayout::domain(), u"tilesize"_qs),
                                 QVariantMap{{u"original"_qs, 48.0}, {u"applied"_qs, 30.0}});
    // Taken before the reset, since a changed process id is the evidence that the Dock was
    // restarted.
    const QString pid = mac.dockPid();

    editor.resetEverything();
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    // Standard settings only: the Dock restarted, the helper never ran, the tile size is back.
    QVERIFY(mac.helperRuns().isEmpty());
    QVERIFY(mac.dockPid() != pid);
    QCOMPARE(mac.dockValues().value(u"tilesize"_qs), QVariant(48.0));
}

void TestResetEverythingRoad::ignoredWhileBusy()
{
    DockApplyFixture mac;
    Varnokit& editor = mac.editor();
    editor.setDraftSettings({true, 10, Glass::system});
    editor.applyDock();
    editor.resetEverything();
    // The apply is still running, so the second request must neither start nor queue: the count
    // stays at 1, and the custom radius in the drafts, which a completed reset would clear,
    // survives.
    QCOMPARE(editor.runningActions(), 1);
    waitForTheRunner(editor);
    QVERIFY(editor.draftSettings().customDockRadius);
}

void TestResetEverythingRoad::developerAccessGoesThroughTheStandInTools_data()
{
    QTest::addColumn<bool>("allow");
    QTest::addColumn<bool>("approves");
    QTest::addColumn<bool>("allowedAfter");
    QTest::addColumn<QString>("status");

    QTest::addRow("switched on with approval")
        << true << true << true << u"Dock Vantrel will reapply your Dock look without a password from now on."_qs;
    QTest::addRow("a dismissed prompt changes nothing")
        << true << false << false << u"The change wasn’t made. macOS needs an administrator to approve it."_qs;
    QTest::addRow("switched off again") << false << true << false
                                        << u"macOS will ask for a password again when your Dock look is reapplied."_qs;
}

void TestResetEverythingRoad::developerAccessGoesThroughTheStandInTools()
{
    QFETCH(bool, allow);
    QFETCH(bool, approves);
    QTemporaryDir scripts;
    const QString approval = scripts.path() + u"/approve.sh"_qs;
    // The script takes the place of the administrator prompt: either it runs the command it is
    // handed, or it exits with 126 without running anything, as a dismissed prompt.
    writeScript(approval, approves ? u"exec \"$@\"\n"_qs : u"exit 126\n"_qs);
    EnvironmentVariable launcher(AdministratorApproval::launcherVariable().constData(), approval);
    // The editor reads developer access through the real check, so its state follows what the
    // tools left on the fake root and not a fixed answer.
    DockApplyFixture mac(false, [](VarnokitServices& services) {
        services.developerAccessAllowed = &DeveloperAccess::allowsWithoutPassword;
    });
    Varnokit& editor = mac.editor();
    // Forgets a developer mode read on another root within the last five seconds; nothing is recorded to undo.
    QVERIFY(DeveloperAccess::set(false));
    const QString modeFile = mac.root().path(u"private/var/stand-in/developer-mode"_qs);
    // Switching off needs something to undo: the mode enabled, the login name in the _developer
    // group (for a user "sam" the entry starts "_developer:*:204:sam"), and a record under each
    // key that the application made the change.
    if (!allow) {
        // Turned on earlier by the application itself.
        mac.root().writeFile(modeFile, "enabled\n");
        UserDefaults::standard().set(DeveloperAccess::modeKey, true);
        QString groups = readText(GroupDatabase::databasePath());
        mac.root().writeFile(
            GroupDatabase::databasePath(),
            groups.replace(u"_developer:*:204:"_qs, u"_developer:*:204:"_qs + MacRoot::loginName()).toUtf8());
        UserDefaults::standard().set(DeveloperAccess::groupKey, true);
    }
    // Stands for the open confirmation question when switching on; the call below has to clear it
    // whether or not approval is given.
    editor.state().confirmDeveloperAccess = allow;

    editor.setDeveloperAccess(allow);
    QVERIFY(!editor.state().confirmDeveloperAccess);
    // Unlike the reset, this action is finished when the call returns, so the results are checked
    // without waiting.
    QVERIFY(!editor.busy());
    QTEST(editor.state().status, "status");
    QCOMPARE(editor.state().succeeded, approves);
    QFETCH(bool, allowedAfter);
    QCOMPARE(editor.state().developerAccessAllowed, allowedAfter);
    // Only the stand-in's own files changed.
    QCOMPARE(readText(modeFile).trimmed() == u"enabled"_qs, allowedAfter);
    QCOMPARE(DeveloperAccess::isMember(u"_developer"_qs), allowedAfter);
    // The ownership record follows the outcome: present after an approved switch on, absent after
    // a dismissed prompt, and removed again by switching off.
    QCOMPARE(DeveloperAccess::changedByDockVantrel(), allowedAfter);
}

QTEST_MAIN(TestResetEverythingRoad)
#include "tst_ResetEverythingRoad.moc"
