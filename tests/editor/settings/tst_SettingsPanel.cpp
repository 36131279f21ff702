/*
 * Drives the editor's settings page through its real widgets and checks what each click leaves
 * behind. SettingsPage::settingsPanel builds the page on a Varnokit whose bindings point into a
 * local AppValues, and tests that need to watch or hold background work swap single functions in
 * VarnokitServices. Controls are found by object name and clicked, then the outcome is read from
 * AppValues, AppSettings, the editor's state or the widgets. Where a test writes the editor's
 * state by hand after the widgets exist, it has to emit stateChanged before they follow. Tests run
 * under a fresh TestRoot that must outlive the work started on the thread pool.
 */
#include "editor/frame/EditorConfirmations.h"
#include "editor/frame/EditorFixture.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SegmentedPicker.h"
#include "editor/settings/SettingsPage.h"
#include "editor/state/ResetEverything.h"
#include "editor/state/StartupRecovery.h"
#include "engine/DeveloperAccess.h"
#include "extras/DockWidgets.h"
#include "model/AppSettings.h"
#include "platform/AdministratorApproval.h"
#include "platform/UserDefaults.h"
#include "support/EnvironmentVariable.h"
#include "support/LayoutChecks.h"
#include "support/Palettes.h"
#include "support/Screenshots.h"
#include "support/Scripts.h"
#include "support/TestRoot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSemaphore>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>
#include <memory>

namespace {

// The values the application's bindings stand for.
struct AppValues
{
    // These starting values are the baseline for the expected results. One click flips a switch,
    // so menuBarIcon and automaticUpdates end up false while hoverPreviews ends up true.
    EditorSection section = EditorSection::settings;
    DockVantrelAppearance appearance = DockVantrelAppearance::system;
    bool menuBarIcon = true;
    bool automaticUpdates = true;
    bool hoverPreviews = false;
    // Goes up by one each time the editor calls the callback that editorWith hands it.
    int updateChecks = 0;
};

// Makes the getter and setter pair a binding consists of. Both lambdas hold a reference to value,
// so value must outlive the editor; the tests ensure this by declaring AppValues before the
// editor.
template <typename T> EditorBinding<T> over(T& value)
{
    return {[&value] { return value; },
            [&value](const T& changed) {
                value = changed;
            }};
}

// Builds the editor and runs the event loop until checkingSetup turns false, so that a test starts
// from a settled state and a late readiness snapshot cannot overwrite what the test sets by hand.
std::unique_ptr<Varnokit> editorWith(AppValues& values, VarnokitServices services = EditorFixture::services(),
                                     DockWidgets* widgets = nullptr)
{
    auto made = std::make_unique<Varnokit>(
        nullptr, [&values] { ++values.updateChecks; },
        Varnokit::Bindings{over(values.section), over(values.appearance), over(values.menuBarIcon),
                           over(values.automaticUpdates), over(values.hoverPreviews)},
        widgets, nullptr, std::move(services));
    Varnokit* const editor = made.get();
    // The wait ends as soon as the snapshot is in. After 30 seconds it only warns and still
    // returns the editor, leaving the verdict to the calling test.
    if (!QTest::qWaitFor([editor] { return !editor->state().checkingSetup; }, 30000))
        qWarning("The editor's readiness snapshot did not arrive.");
    return made;
}

// Finds a switch's check box by the switch's name plus "Box": reapplyAtLogin gives
// reapplyAtLoginBox. The result is null when the page has no such child, and callers use it
// without checking.
QCheckBox* box(QWidget* view, const QString& name)
{
    return view->findChild<QCheckBox*>(name + QStringLiteral("Box"));
}

// The background part of an action that waits until the test lets it end.
struct Gate
{
    // Shared so that copies of the gate captured by a lambda and by a scope guard act on one
    // semaphore, which stays alive as long as a worker holds it. It starts at 0, so the first
    // acquire blocks.
    std::shared_ptr<QSemaphore> semaphore = std::make_shared<QSemaphore>(0);
    // Adds a single permit, which lets one waiting action through.
    void open() const { semaphore->release(); }
};

} // namespace

class TestSettingsPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row as well as each plain test, so settings
    // written by one row do not reach the next.
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup()
    {
        // Tasks left on the pool may still be using the root, so they have to end before it is
        // dropped.
        QThreadPool::globalInstance()->waitForDone();
        m_root.reset();
    }

    void controlsWriteTheirSettings_data();
    void controlsWriteTheirSettings();
    void buttonsOfThePage();
    void widgetSwitchesGoThroughTheWidgetSet();
    void aSettingChangedElsewhereShows();
    void startupRecoveryRows_data();
    void startupRecoveryRows();
    void reapplyAtLoginGoesThroughTheRunner();
    void reapplyAtLoginWaitsForTheRunningAction();
    void resetEverythingAsksFirst();
    void passwordFreeReapplyAsksFirst();
    void pageInLightAndDark_data();
    void pageInLightAndDark();

private:
    std::unique_ptr<TestRoot> m_root;
};

void TestSettingsPanel::controlsWriteTheirSettings_data()
{
    // Either a switch's name as box() takes it, or "appearance:" followed by the index of the
    // segment to click.
    QTest::addColumn<QString>("control");
    // A key of the map that the test builds from the values it reads back; it need not equal the
    // control's name.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("after"); // what the setting reads after one click

    QTest::addRow("the menu-bar switch turns the icon off") << u"menuBarIcon"_qs << u"menuBarIcon"_qs << false;
    QTest::addRow("the update switch turns automatic checks off")
        << u"automaticUpdates"_qs << u"automaticUpdates"_qs << false;
    QTest::addRow("the hover switch turns window previews on") << u"hoverPreviews"_qs << u"hoverPreviews"_qs << true;
    // The box says whether the reminder is shown, while the stored setting says whether it is
    // hidden. The click unchecks the box and so takes hideStartupReminder from false to true.
    QTest::addRow("the reminder switch, shown inverted, hides the reminder")
        << u"startupReminder"_qs << u"hideStartupReminder"_qs << true;
    QTest::addRow("the Dark segment picks the dark appearance") << u"appearance:2"_qs << u"dark"_qs << true;
    QTest::addRow("the Light segment picks the light appearance") << u"appearance:1"_qs << u"light"_qs << true;
}

// Clicks one control once and reads the setting behind it. Afterwards the box must agree with the
// setting, except for the reminder, where the two are opposites.
void TestSettingsPanel::controlsWriteTheirSettings()
{
    QFETCH(QString, control);
    QFETCH(QString, setting);
    AppValues values;
    const auto editor = editorWith(values);
    std::unique_ptr<QWidget> page(SettingsPage::settingsPanel(*editor));
    // The expected values assume one flip from a known start, so the stored reminder setting and
    // its inverted box are both checked first.
    QVERIFY(!AppSettings::hideStartupReminder());
    QVERIFY(box(page.get(), u"startupReminder"_qs)->isChecked());

    if (control.startsWith(u"appearance:"_qs)) {
        auto* picker = page->findChild<SegmentedPicker*>(u"appearancePicker"_qs);
        // Segment 0 stands for the system appearance that AppValues starts with; clicking another
        // segment is then a real change.
        QVERIFY(picker->segment(0)->isChecked());
        // Takes the text after the colon, so "appearance:2" clicks segment 2.
        picker->segment(control.section(u':', 1).toInt())->click();
    } else {
        box(page.get(), control)->click();
    }
    // Built after the click because the map copies the values; made earlier, it would hold the old
    // ones.
    const QMap<QString, bool> read{{u"menuBarIcon"_qs, values.menuBarIcon},
                                   {u"automaticUpdates"_qs, values.automaticUpdates},
                                   {u"hoverPreviews"_qs, values.hoverPreviews},
                                   {u"hideStartupReminder"_qs, AppSettings::hideStartupReminder()},
                                   {u"dark"_qs, values.appearance == DockVantrelAppearance::dark},
                                   {u"light"_qs, values.appearance == DockVantrelAppearance::light}};
    QTEST(read.value(setting), "after");
    // The control shows what it wrote.
    if (!control.startsWith(u"appearance:"_qs))
        QCOMPARE(box(page.get(), control)->isChecked(),
                 control == u"startupReminder"_qs ? !read.value(setting) : read.value(setting));
}

void TestSettingsPanel::buttonsOfThePage()
{
    AppValues values;
    const auto editor = editorWith(values);
    std::unique_ptr<QWidget> page(SettingsPage::settingsPanel(*editor));
    page->findChild<QPushButton*>(u"checkForUpdates"_qs)->click();
    QCOMPARE(values.updateChecks, 1);

    // Straight to the permissions page, keeping what the status line says.
    editor->setStatus(u"Dock updated."_qs, true);
    page->findChild<QPushButton*>(u"permissions"_qs)->click();
    // The page change is written through the section binding, so it can be read from the local
    // values.
    QCOMPARE(values.section, EditorSection::permissions);
    QCOMPARE(editor->state().status, u"Dock updated."_qs);

    // The login-items button shows only while the agent waits for approval.
    auto* loginItems = page->findChild<QPushButton*>(u"openLoginItems"_qs);
    // The page is not shown in this test, so isVisible would be false for all its children.
    // isHidden tells only whether the button itself was hidden.
    QVERIFY(loginItems->isHidden());
    editor->state().startup.needsApproval = true;
    // Writing to the state notifies nobody; the signal is what makes the page read it again.
    Q_EMIT editor->stateChanged();
    QVERIFY(!loginItems->isHidden());
}

void TestSettingsPanel::widgetSwitchesGoThroughTheWidgetSet()
{
    AppValues values;
    // Declared before the editor, which receives a plain pointer to it, so that it is destroyed
    // after the editor.
    DockWidgets widgets(UserDefaults::standard(), false);
    // Gives the later click on the login switch a known start, so that turning it on is a visible
    // change.
    widgets.setStartsAtLogin(false);
    const auto editor = editorWith(values, EditorFixture::services(), &widgets);
    std::unique_ptr<QWidget> page(SettingsPage::settingsPanel(*editor));
    // Shown because mouseClick sends events to a position inside the box, which needs its laid-out
    // geometry.
    page->show();

    ReadableToggle* const atLogin = page->findChild<ReadableToggle*>(u"widgetsAtLogin"_qs);
    auto* const notice = page->findChild<QLabel*>(u"widgetNotice"_qs);
    // With no widget selected there is nothing to start at login, so the switch is off limits and
    // its tool tip says how to get it.
    QVERIFY(!atLogin->isEnabled());
    QCOMPARE(atLogin->toolTip(), u"Enable a widget on the Dock Widgets page to use this option."_qs);
    QVERIFY(notice->isHidden());

    // This root's bundle holds no widget apps, so the widget set's notice says so under the switches.
    QTest::mouseClick(box(page.get(), u"widget-battery"_qs), Qt::LeftButton);
    // The selection is kept although the widget's app was not found: the box stays checked, the
    // login switch becomes available, and only the notice reports the problem.
    QVERIFY(widgets.selected().contains(DockWidget::battery));
    QVERIFY(box(page.get(), u"widget-battery"_qs)->isChecked());
    QVERIFY(atLogin->isEnabled());
    QVERIFY(atLogin->toolTip().isEmpty());
    QVERIFY(!notice->isHidden());
    QCOMPARE(notice->text(), u"Couldn’t find the Battery widget in Dock Vantrel."_qs);

    // This depends on the click above. Without a selected widget the switch is disabled and would
    // ignore the mouse.
    QTest::mouseClick(box(page.get(), u"widgetsAtLogin"_qs), Qt::LeftButton);
    QVERIFY(widgets.startsAtLogin());
    QVERIFY(box(page.get(), u"widgetsAtLogin"_qs)->isChecked());

    // A change made elsewhere, as on the Dock Widgets page, shows here too.
    widgets.set(DockWidget::battery, false);
    QVERIFY(!box(page.get(), u"widget-battery"_qs)->isChecked());
    // Taking away the only selected widget disables the login switch again, even though starting
    // at login was turned on before.
    QVERIFY(!atLogin->isEnabled());
}

void TestSettingsPanel::aSettingChangedElsewhereShows()
{
    AppValues values;
    const auto editor = editorWith(values);
    std::unique_ptr<QWidget> page(SettingsPage::settingsPanel(*editor));
    page->show();
    QVERIFY(box(page.get(), u"startupReminder"_qs)->isChecked());
    // The write bypasses the editor, and the next check runs without returning to the event loop,
    // so the page has to follow the change at once.
    AppSettings::setHideStartupReminder(true);
    QVERIFY(!box(page.get(), u"startupReminder"_qs)->isChecked());
}

void TestSettingsPanel::startupRecoveryRows_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("failure"); // empty: none
    // Goes into developerAccessAllowed, while changedByUs is a stored preference. Together they
    // decide whether a button may offer to take the access back.
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("changedByUs");
    QTest::addColumn<QString>("note");   // empty: no note
    QTest::addColumn<QString>("button"); // empty: no button
    QTest::addColumn<bool>("choice");    // what the button asks to confirm

    // One empty string serves as no failure, no note and no button.
    const QString none;
    QTest::addRow("off without a failure shows nothing") << false << none << false << false << none << none << false;
    // Reapply is on and access is not yet allowed, so the button offers to set it up and asks to
    // confirm true.
    QTest::addRow("a failure with reapply on shows both rows")
        << true << u"The helper stopped."_qs << false << false << StartupRecovery::passwordNote
        << StartupRecovery::withoutPasswordButton << true;
    // Access is allowed and was set up by us, yet no note appears: the access row depends on
    // reapply being on.
    QTest::addRow("a failure with reapply off shows the failure alone")
        << false << u"The helper stopped."_qs << true << true << none << none << false;
    QTest::addRow("password-free access we set up can be taken back")
        << true << none << true << true << StartupRecovery::withoutPasswordNote << StartupRecovery::askAgainButton
        << false;
    // Differs from the row above only in changedByUs, which is what removes the button while the
    // note stays.
    QTest::addRow("password-free access set up otherwise shows the text alone")
        << true << none << true << false << StartupRecovery::withoutPasswordNote << none << false;
}

void TestSettingsPanel::startupRecoveryRows()
{
    QFETCH(bool, enabled);
    QFETCH(QString, failure);
    QFETCH(bool, allowed);
    QFETCH(bool, changedByUs);
    QFETCH(QString, note);
    QFETCH(QString, button);
    // Stored before the editor exists, so the preference is in place whenever it is read. For
    // false nothing is written and the key stays absent.
    if (changedByUs)
        UserDefaults::standard().set(DeveloperAccess::modeKey, true);
    AppValues values;
    const auto editor = editorWith(values);
    // Set only after editorWith has waited for the snapshot, which would otherwise replace these
    // values.
    editor->state().startup.enabled = enabled;
    if (!failure.isEmpty())
        editor->state().startup.loginFailure = failure;
    editor->state().developerAccessAllowed = allowed;
    // Adding the widget to the layout makes it a child of card, so findChild reaches it and card
    // deletes it. Being declared later, card goes before the editor.
    QWidget card;
    auto* layout = new QVBoxLayout(&card);
    layout->addWidget(editor->startupRecovery());
    Q_EMIT editor->stateChanged();
    auto* recovery = card.findChild<QWidget*>(u"startupRecovery"_qs);

    // The block as a whole disappears only when both rows are empty. A failure without a note, or
    // a note without a failure, keeps it on the page.
    QCOMPARE(recovery->isHidden(), failure.isEmpty() && note.isEmpty());
    QCOMPARE(!card.findChild<QWidget*>(u"loginFailure"_qs)->isHidden(), !failure.isEmpty());
    QCOMPARE(card.findChild<QLabel*>(u"loginFailureText"_qs)->toolTip(), failure);
    QCOMPARE(!card.findChild<QPushButton*>(u"reapplyNow"_qs)->isHidden(), !failure.isEmpty());
    auto* noteLabel = card.findChild<QLabel*>(u"developerAccessNote"_qs);
    // A hidden label counts as an empty text, which lets one column cover both visibility and
    // wording.
    QCOMPARE(noteLabel->isHidden() ? QString() : noteLabel->text(), note);
    auto* access = card.findChild<QPushButton*>(u"developerAccess"_qs);
    QCOMPARE(access->isHidden() ? QString() : access->text(), button);
    if (!button.isEmpty()) {
        // The click only records the wanted choice as a request in the state. No
        // EditorConfirmations exists here to answer it, so it is still there to be read.
        access->click();
        QVERIFY(editor->state().confirmDeveloperAccess.has_value());
        QTEST(*editor->state().confirmDeveloperAccess, "choice");
    }
}

// Holds the login change at a gate to check the state in between: the editor is busy and the
// user's choice is recorded, but the switch still shows the old login state.
void TestSettingsPanel::reapplyAtLoginGoesThroughTheRunner()
{
    Gate gate;
    // Runs on every way out, including a failed check that returns early. Otherwise the worker
    // would stay blocked and waitForDone in cleanup would not return.
    const auto opener = qScopeGuard([gate] { gate.semaphore->release(10); });
    // Empty until the service has been called, which keeps "not called" apart from a call with
    // false. The worker writes it, and the test reads it only once the editor is idle.
    std::optional<std::pair<bool, DockStyle>> asked;
    bool enabledNow = false;
    VarnokitServices services = EditorFixture::services();
    services.setStartupEnabled = [&asked, gate](bool on, const DockStyle& look) {
        gate.semaphore->acquire();
        asked = {on, look};
        return ActionResult{true, u"Reapply at Login is on."_qs};
    };
    // Reports whatever enabledNow says at the moment of the call, so the test decides when the
    // login state appears to change.
    services.startupState = [&enabledNow] {
        DockStartup::State state;
        state.enabled = enabledNow;
        return state;
    };
    AppValues values;
    const auto editor = editorWith(values, services);
    std::unique_ptr<QWidget> page(SettingsPage::settingsPanel(*editor));
    QCheckBox* reapply = box(page.get(), u"reapplyAtLogin"_qs);
    QVERIFY(!AppSettings::dockStartupChosenByUser());

    reapply->click();
    QVERIFY(editor->busy());
    QCOMPARE(editor->state().status, u"Updating login settings…"_qs);
    QVERIFY(AppSettings::dockStartupChosenByUser());
    // The switch follows the login state, which has not changed yet.
    QVERIFY(!reapply->isChecked());
    // Must come before the gate opens. The other way round, the worker could finish and the login
    // state be read while it still says false.
    enabledNow = true;
    gate.open();
    QTRY_VERIFY(!editor->busy());
    QCOMPARE(editor->state().status, u"Reapply at Login is on."_qs);
    QVERIFY(editor->state().startup.enabled);
    QVERIFY(reapply->isChecked());
    // With no applied look the login record gets the default look.
    QVERIFY(asked && asked->first);
    QCOMPARE(asked->second, DockStyle());
}

// Covers both guards against overlapping actions: the switch is disabled while another action
// runs, and the editor itself turns down a direct call.
void TestSettingsPanel::reapplyAtLoginWaitsForTheRunningAction()
{
    int calls = 0;
    VarnokitServices services = EditorFixture::services();
    services.setStartupEnabled = [&calls](bool, const DockStyle&) {
        ++calls;
        return ActionResult{true, QString()};
    };
    AppValues values;
    const auto editor = editorWith(values, services);
    std::unique_ptr<QWidget> page(SettingsPage::settingsPanel(*editor));
    QCheckBox* reapply = box(page.get(), u"reapplyAtLogin"_qs);
    QVERIFY(reapply->isEnabled());

    Gate gate;
    // A failing check must not leave the action waiting.
    const auto opener = qScopeGuard([gate] { gate.semaphore->release(10); });
    // Keeps the editor busy with an unrelated action for as long as the gate is closed.
    editor->perform(u"Updating the Dock…"_qs, {}, [gate] {
        gate.semaphore->acquire();
        return ActionResult{true, u"Dock updated."_qs};
    });
    QVERIFY(!reapply->isEnabled());
    // Called on the editor directly because the disabled switch could not send it.
    editor->setStartupEnabled(true);
    // Still one, so the second request was not started next to the first.
    QCOMPARE(editor->runningActions(), 1);
    // A refused request must not leave a mark that the user made a choice either.
    QVERIFY(!AppSettings::dockStartupChosenByUser());
    gate.open();
    QTRY_VERIFY(!editor->busy());
    QVERIFY(reapply->isEnabled());
    // Checked once the editor is idle, which shows that the request was dropped and not carried
    // out when the first action ended.
    QCOMPARE(calls, 0);
    QCOMPARE(editor->state().status, u"Dock updated."_qs);
}

void TestSettingsPanel::resetEverythingAsksFirst()
{
    AppValues values;
    VarnokitServices services = EditorFixture::services();
    int resets = 0;
    // Counts the calls and reports success only when it is handed exactly the keys ResetEverything
    // lists.
    services.applyDock = [&resets](const DockStyle&, const QList<DockSpacer>&, bool, bool, const QStringList& keys,
                                   bool) {
        ++resets;
        return ActionResult{keys == ResetEverything::preferenceKeys(), u"Dock restarted."_qs};
    };
    const auto editor = editorWith(values, services);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(SettingsPage::settingsPanel(*editor));
    // Declared after the editor and the window it works on, so it is destroyed before both.
    EditorConfirmations confirmations(editor.get(), &window);
    window.show();

    auto* reset = window.findChild<QPushButton*>(u"resetEverything"_qs);
    reset->click();
    QVERIFY(editor->state().showResetEverything);
    QMessageBox* dialog = confirmations.resetDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->text(), ResetEverything::confirmationTitle);
    QCOMPARE(dialog->informativeText(), ResetEverything::confirmationMessage);
    // Cancelling does nothing.
    dialog->button(QMessageBox::Cancel)->click();
    // The flag has to fall again after cancelling; the second click below relies on it to raise a
    // new request.
    QTRY_VERIFY(!editor->state().showResetEverything);
    QCOMPARE(resets, 0);

    reset->click();
    // Waits for the new dialog to exist before its button is looked up.
    QTRY_VERIFY(confirmations.resetDialog());
    confirmations.resetDialog()->findChild<QPushButton*>(u"confirm"_qs)->click();
    // Confirming clears the request at once, before the work ends. From then on the busy state
    // keeps the button disabled, so a second reset cannot be started from it.
    QVERIFY(!editor->state().showResetEverything);
    QVERIFY(editor->busy());
    QVERIFY(!reset->isEnabled());
    // The long limit matters only when something hangs, since the wait ends as soon as the editor
    // is idle.
    QTRY_VERIFY_WITH_TIMEOUT(!editor->busy(), 60000);
    QCOMPARE(resets, 1);
    QVERIFY(reset->isEnabled());
}

// Goes through the access dialog twice: cancelling must leave no trace, and continuing with a
// refusing administrator must end in a failure message with the access still not allowed.
void TestSettingsPanel::passwordFreeReapplyAsksFirst()
{
    QTemporaryDir scripts;
    const QString refusing = scripts.path() + u"/refuse.sh"_qs;
    // Takes the place of the program that asks for approval. Its exit code 126 has to come out as
    // the message that an administrator must approve the change.
    writeScript(refusing, u"exit 126\n"_qs);
    // Points the launcher at the script so that no real password prompt appears. The directory is
    // declared first and therefore outlives this object.
    EnvironmentVariable approval(AdministratorApproval::launcherVariable().constData(), refusing);
    AppValues values;
    const auto editor = editorWith(values);
    // No stateChanged is needed here because the page is built afterwards and reads the state as
    // it is.
    editor->state().startup.enabled = true;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(SettingsPage::settingsPanel(*editor));
    EditorConfirmations confirmations(editor.get(), &window);
    window.show();

    auto* access = window.findChild<QPushButton*>(u"developerAccess"_qs);
    QCOMPARE(access->text(), StartupRecovery::withoutPasswordButton);
    access->click();
    QMessageBox* dialog = confirmations.accessDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->text(), u"Reapply without a password?"_qs);
    QCOMPARE(dialog->findChild<QPushButton*>(u"confirm"_qs)->text(), u"Continue"_qs);
    dialog->button(QMessageBox::Cancel)->click();
    QTRY_VERIFY(!editor->state().confirmDeveloperAccess);
    // An empty status shows that cancelling did not even attempt the change.
    QVERIFY(editor->state().status.isEmpty());

    // Continue asks an administrator, who refuses here.
    access->click();
    QTRY_VERIFY(confirmations.accessDialog());
    confirmations.accessDialog()->findChild<QPushButton*>(u"confirm"_qs)->click();
    QVERIFY(!editor->state().confirmDeveloperAccess);
    // Read straight after the click without waiting, so this change is expected to finish before
    // click returns.
    QCOMPARE(editor->state().status, u"The change wasn’t made. macOS needs an administrator to approve it."_qs);
    QVERIFY(!editor->state().succeeded);
    QVERIFY(!editor->state().developerAccessAllowed);
}

void TestSettingsPanel::pageInLightAndDark_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

// Renders the page with its optional rows showing, checks that no text is cut off, and saves one
// picture for each palette.
void TestSettingsPanel::pageInLightAndDark()
{
    QFETCH(bool, dark);
    AppValues values;
    DockStartup::State startup;
    startup.enabled = true;
    startup.needsApproval = true;
    startup.loginFailure = u"The appearance helper stopped."_qs;
    // The startup state comes in through the services, so the editor's own snapshot delivers it
    // and nothing has to be set or emitted by hand.
    const auto editor = editorWith(values, EditorFixture::services(EditorFixture::readyMac(), startup));

    QScrollArea window;
    window.setPalette(dark ? Palettes::dark() : QApplication::style()->standardPalette());
    // Fixed so that locale-dependent formatting does not vary with the machine's settings.
    window.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* padded = new QWidget;
    padded->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(padded);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(SettingsPage::settingsPanel(*editor));
    // The scroll area takes ownership of padded, and with it the whole page. It is declared after
    // the editor, so the page is gone before the editor is.
    window.setWidget(padded);
    window.setWidgetResizable(true);
    // Only the width counts here. The height is set once the window is exposed and the content,
    // laid out at this width, can tell how tall it is.
    window.resize(660, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Makes the window as tall as its content plus 4 pixels, so a 900 pixel column gives 904 and
    // the picture holds the whole page.
    window.resize(660, padded->sizeHint().height() + 4);
    // Delivers the pending resize and layout events, so that the checks and the picture see the
    // final geometry.
    QCoreApplication::processEvents();

    LayoutChecks::verifyTextsWhole(*padded);
    // A failed check inside a helper returns only from that helper, so the test has to stop itself
    // before it saves a picture.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(Screenshots::save(window.grab().toImage(), dark ? u"settings-page-dark"_qs : u"settings-page-light"_qs));
}

// The tests create widgets, which need the full QApplication this macro sets up.
QTEST_MAIN(TestSettingsPanel)
#include "tst_SettingsPanel.moc"
