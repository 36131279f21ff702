#include "extras/DockWidgets.h"
#include "model/WidgetIconStyle.h"
#include "platform/AppService.h"
#include "platform/MacRoot.h"
#include "platform/PropertyList.h"
#include "platform/Workspace.h"
#include "support/Scripts.h"
#include "support/StandInApps.h"
#include "support/TestAppBundle.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// The domain is also the base name of the settings file. The keys are spelt out here, so a key
// renamed in the code makes these tests fail.
const QString domain = QStringLiteral("local.varnokit");
const QString selectionKey = QStringLiteral("dockVantrelStandaloneWidgets");
const QString atLoginKey = QStringLiteral("dockVantrelWidgetsAtLogin");
// The setting for a single widget, which counts only while no list is stored under selectionKey.
const QString singleKey = QStringLiteral("dockVantrelTileWidget");

QString preferencesPath()
{
    return MacRoot::preferencesDirectory() + QStringLiteral("/local.varnokit.plist");
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parses the file itself instead of asking UserDefaults, so a value counts as stored only once it
// is on disk. Anything unreadable comes back as an empty map.
QVariantMap storedValues()
{
    const std::optional<QVariant> root = PropertyList::fromXml(fileBytes(preferencesPath()));
    return root ? root->toMap() : QVariantMap();
}

// Builds a list of variants, the form in which a stored list comes back from the file, so that the
// two can be compared directly.
QVariantList strings(std::initializer_list<const char*> list)
{
    QVariantList values;
    for (const char* text : list)
        values.append(QString::fromUtf8(text));
    return values;
}

using Widgets = QList<DockWidget>;

QString startedLog(DockWidget widget)
{
    return MacRoot::path(QStringLiteral("/started-") + widget.rawValue());
}

// One line in the log stands for one start, so a second instance shows up in the count even after
// it has exited.
int starts(DockWidget widget)
{
    return static_cast<int>(readText(startedLog(widget)).count(QLatin1Char('\n')));
}

// A root whose bundle holds the widget's app as a real process, with starting at login as given.
struct WidgetApps
{
    // Members are constructed before this body runs, so the root exists when the settings are
    // written. With starting at login off, which is the default here, turning a widget on launches
    // its app without registering a login item.
    explicit WidgetApps(bool atLogin = false, QStringList selection = {})
    {
        root.writePreferences(domain, {{selectionKey, QVariant(selection)}, {atLoginKey, atLogin}});
    }
    // Called before the widget is turned on; a widget left out of the bundle is how notices()
    // produces the missing app.
    void add(DockWidget widget) const
    {
        bundle.addLoginItemApp(widget.bundleName(), widget.bundleIdentifier(), startedLog(widget));
    }

    // Members are destroyed in reverse order: first kill, then the bundle, and the root last, so
    // the directories outlast the clean-up of the processes.
    TestRoot root;
    TestAppBundle bundle;
    StandInApps::KillListedApps kill;
};

// A process that has exited has an empty command line, even before it is reaped.
bool processRuns(qint64 pid)
{
    return !readText(QStringLiteral("/proc/%1/cmdline").arg(pid)).isEmpty();
}

} // namespace

class TestDockWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reading_data();
    void reading();
    void startsAtLogin_data();
    void startsAtLogin();
    void unreadableStoreIsKeptAside();

    void loginApproval_data();
    void loginApproval();
    void approvalIsWrittenOnlyWhenItChanges();
    void previewNeverAsksForApproval();

    void turningOnStartsTheAppOnceAndOffQuitsIt();
    void turningOffWhileLaunchingQuitsTheApp();
    void notices_data();
    void notices();
    void loginItemsFollowTheSelection();
    void turningLoginOffStartsTheWidgetsAgain_data();
    void turningLoginOffStartsTheWidgetsAgain();
    void startSelectedPublishesTheStyleAndStartsOnce();
};

// The rows fall into two groups. A stored list, even an empty one, is taken as it stands and the
// file is left alone. Without a list, the single widget setting is converted and the result is
// stored, as an empty list if it names no kind.
void TestDockWidgets::reading_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<Widgets>("selected");
    QTest::addColumn<QVariant>("written"); // the stored list afterwards; invalid: the file is not rewritten

    // "Clock" with a capital is unknown in the list, because raw values are matched exactly there.
    QTest::addRow("repeats and unknown strings collapse, nothing rewritten")
        << QVariantMap{{selectionKey, strings({"clock", "clock", "Clock", "sundial"})}} << Widgets{DockWidget::clock}
        << QVariant();
    // The result is in the fixed order of the kinds, not in the stored one: battery comes first in
    // the file but last here.
    QTest::addRow("stored list wins over the single widget")
        << QVariantMap{{selectionKey, strings({"battery", "analog-clock"})}, {singleKey, QStringLiteral("calendar")}}
        << Widgets{DockWidget::analogClock, DockWidget::battery} << QVariant();
    // An empty list is a choice the user made, so the older setting must not bring the calendar
    // back.
    QTest::addRow("empty stored list selects nothing")
        << QVariantMap{{selectionKey, QVariantList()}, {singleKey, QStringLiteral("calendar")}} << Widgets{}
        << QVariant();
    QTest::addRow("non-string elements are ignored")
        << QVariantMap{{selectionKey, QVariantList{3, QStringLiteral("calendar"), true}}}
        << Widgets{DockWidget::calendar} << QVariant();
    // The single setting, unlike the list, is matched without regard to case.
    QTest::addRow("single widget with a capital migrates")
        << QVariantMap{{singleKey, QStringLiteral("Battery")}} << Widgets{DockWidget::battery}
        << QVariant(strings({"battery"}));
    QTest::addRow("single widget in capitals with hyphen migrates")
        << QVariantMap{{singleKey, QStringLiteral("ANALOG-CLOCK")}} << Widgets{DockWidget::analogClock}
        << QVariant(strings({"analog-clock"}));
    // Ignoring case gives "analog clock", which still has a blank where the raw value has a
    // hyphen.
    QTest::addRow("single widget that names no kind stores an empty list")
        << QVariantMap{{singleKey, QStringLiteral("Analog Clock")}} << Widgets{} << QVariant(QVariantList());
    QTest::addRow("single widget that is not a string stores an empty list")
        << QVariantMap{{singleKey, 2}} << Widgets{} << QVariant(QVariantList());
    QTest::addRow("nothing stored yet stores an empty list") << QVariantMap() << Widgets{} << QVariant(QVariantList());
    // A bare string under the list's key counts as no list at all, even though "clock" would name
    // a widget, and the real list replaces it.
    QTest::addRow("selection that is not a list migrates the single widget")
        << QVariantMap{{selectionKey, QStringLiteral("clock")}, {singleKey, QStringLiteral("calendar")}}
        << Widgets{DockWidget::calendar} << QVariant(strings({"calendar"}));
}

void TestDockWidgets::reading()
{
    QFETCH(QVariantMap, stored);
    QFETCH(Widgets, selected);
    QFETCH(QVariant, written);
    TestRoot root;
    QVariantMap before = stored;
    // An unrelated setting that has to survive when the list is written.
    before.insert(QStringLiteral("otherSetting"), 7);
    root.writePreferences(domain, before);
    // Taken before the object exists, since its constructor may already rewrite the file.
    const QByteArray bytes = fileBytes(preferencesPath());

    // The second argument is the preview flag, off here. Constructing the object is the whole
    // action of this test; the rest only looks at the outcome.
    DockWidgets widgets(UserDefaults::standard(), false);
    QCOMPARE(widgets.selectedInOrder(), selected);
    QCOMPARE(widgets.selected().size(), selected.size());
    QVERIFY(!widgets.notice());
    QVERIFY(!widgets.needsLoginApproval());

    if (!written.isValid()) {
        // Comparing bytes rather than values also catches a rewrite that changes nothing but the
        // layout.
        QCOMPARE(fileBytes(preferencesPath()), bytes);
        return;
    }
    // Exactly one key may differ from what was there before.
    QVariantMap after = before;
    after.insert(selectionKey, written);
    QVERIFY(PropertyList::equal(storedValues(), after));
    // The old single-widget setting is only read.
    QCOMPARE(storedValues().value(singleKey), before.value(singleKey));
}

void TestDockWidgets::startsAtLogin_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("startsAtLogin");

    // An invalid variant means the key is left out, and starting at login is on unless a Boolean
    // false is stored.
    QTest::addRow("absent") << QVariant() << true;
    QTest::addRow("false") << QVariant(false) << false;
    QTest::addRow("true") << QVariant(true) << true;
    // Neither 0 nor "NO" is converted to false; a value of the wrong type leaves the default of
    // true in force.
    QTest::addRow("integer 0 is not a Boolean") << QVariant(0) << true;
    QTest::addRow("string is not a Boolean") << QVariant(QStringLiteral("NO")) << true;
}

void TestDockWidgets::startsAtLogin()
{
    QFETCH(QVariant, stored);
    TestRoot root;
    // A stored empty list leaves the constructor nothing to migrate, so the row is about this one
    // setting.
    QVariantMap values{{selectionKey, QVariantList()}};
    if (stored.isValid())
        values.insert(atLoginKey, stored);
    root.writePreferences(domain, values);
    const DockWidgets widgets(UserDefaults::standard(), false);
    QTEST(widgets.startsAtLogin(), "startsAtLogin");
}

// The first write, the empty selection, keeps the unreadable file's bytes under a new name and starts a new one.
void TestDockWidgets::unreadableStoreIsKeptAside()
{
    TestRoot root;
    // XML that breaks off in the middle of a key, so no value can be recovered from it.
    const QByteArray corrupt = QByteArrayLiteral("<?xml version=\"1.0\"?><plist><dict><key>dockVantrel");
    root.writeFile(preferencesPath(), corrupt);
    // Has to come before the object is made, since the warning appears while it is constructed. An
    // announced message that never arrives fails the test, so this checks the warning as well.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^The settings file “local\\.varnokit\\.plist”")));
    const DockWidgets widgets(UserDefaults::standard(), false);
    QVERIFY(widgets.selected().isEmpty());
    // With nothing readable both settings fall back to their defaults.
    QVERIFY(widgets.startsAtLogin());
    QCOMPARE(storedValues().value(selectionKey), QVariant(QVariantList()));
    const QStringList kept = QDir(MacRoot::preferencesDirectory())
                                 .entryList({QStringLiteral("local.varnokit (unreadable *).plist")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    // The bytes must be the old ones, as the kept file is the user's remaining copy of the
    // settings.
    QCOMPARE(fileBytes(MacRoot::preferencesDirectory() + QLatin1Char('/') + kept.first()), corrupt);
}

// Approval is needed when four things meet: starting at login is on, the widget is selected, its
// app is in the bundle and its item waits for approval. Each negative row takes one of them away
// or leaves nothing selected.
void TestDockWidgets::loginApproval_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QVariantMap>("registry");
    QTest::addColumn<bool>("needsApproval");

    const QString clockItem = QStringLiteral("local.varnokit.widget.clock");
    const QString batteryItem = QStringLiteral("local.varnokit.widget.battery");
    const QString waiting = QStringLiteral("requiresApproval");
    const QString enabled = QStringLiteral("enabled");
    QTest::addRow("a selected widget waits for approval")
        << QVariantMap{{selectionKey, strings({"clock", "battery"})}}
        << QVariantMap{{clockItem, enabled}, {batteryItem, waiting}} << true;
    // The other rows store no value for this key and so run with starting at login on.
    QTest::addRow("starting at login is off") << QVariantMap{{selectionKey, strings({"battery"})}, {atLoginKey, false}}
                                              << QVariantMap{{batteryItem, waiting}} << false;
    QTest::addRow("only an unselected widget waits")
        << QVariantMap{{selectionKey, strings({"clock"})}} << QVariantMap{{batteryItem, waiting}} << false;
    QTest::addRow("selected items are enabled") << QVariantMap{{selectionKey, strings({"clock", "battery"})}}
                                                << QVariantMap{{clockItem, enabled}, {batteryItem, enabled}} << false;
    QTest::addRow("nothing selected") << QVariantMap{{selectionKey, QVariantList()}}
                                      << QVariantMap{{clockItem, waiting}} << false;
    // loginApproval() puts just the clock and the battery into the bundle, so the calendar's
    // registry entry has no app behind it.
    QTest::addRow("a waiting item whose app the bundle lacks is not found")
        << QVariantMap{{selectionKey, strings({"calendar"})}}
        << QVariantMap{{QStringLiteral("local.varnokit.widget.calendar"), waiting}} << false;
}

void TestDockWidgets::loginApproval()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantMap, registry);
    QFETCH(bool, needsApproval);
    TestRoot root;
    TestAppBundle bundle;
    for (DockWidget widget : {DockWidget(DockWidget::clock), DockWidget(DockWidget::battery)})
        bundle.addLoginItem(widget.bundleName(), widget.bundleIdentifier());
    root.writePreferences(domain, stored);
    writeLoginItemRegistry(registry);

    DockWidgets widgets(UserDefaults::standard(), false);
    // The constructor does not look at the registry; the state stays false until it is refreshed.
    QVERIFY(!widgets.needsLoginApproval());
    QSignalSpy changes(&widgets, &DockWidgets::needsLoginApprovalChanged);
    widgets.refreshLoginApproval();
    QCOMPARE(widgets.needsLoginApproval(), needsApproval);
    // The signal reports a change, not a refresh: staying at false is silent.
    QCOMPARE(changes.count(), needsApproval ? 1 : 0);
}

void TestDockWidgets::approvalIsWrittenOnlyWhenItChanges()
{
    TestRoot root;
    TestAppBundle bundle;
    const DockWidget battery = DockWidget::battery;
    bundle.addLoginItem(battery.bundleName(), battery.bundleIdentifier());
    root.writePreferences(domain, {{selectionKey, strings({"battery"})}});
    writeLoginItemRegistry({{battery.bundleIdentifier(), QStringLiteral("requiresApproval")}});

    DockWidgets widgets(UserDefaults::standard(), false);
    QSignalSpy changes(&widgets, &DockWidgets::needsLoginApprovalChanged);
    widgets.refreshLoginApproval();
    // The second refresh finds the same state and must add no signal.
    widgets.refreshLoginApproval();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toBool(), true);

    // The user approves the item in the Login Items settings.
    writeLoginItemRegistry({{battery.bundleIdentifier(), QStringLiteral("enabled")}});
    // Approval given outside the application is not noticed by itself; a refresh has to read the
    // status again.
    widgets.refreshLoginApproval();
    QVERIFY(!widgets.needsLoginApproval());
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1).at(0).toBool(), false);
}

void TestDockWidgets::previewNeverAsksForApproval()
{
    TestRoot root;
    TestAppBundle bundle;
    const DockWidget battery = DockWidget::battery;
    bundle.addLoginItem(battery.bundleName(), battery.bundleIdentifier());
    // The older setting is used here, which shows that a preview still reads and converts the
    // selection.
    root.writePreferences(domain, {{singleKey, QStringLiteral("battery")}});
    writeLoginItemRegistry({{battery.bundleIdentifier(), QStringLiteral("requiresApproval")}});

    DockWidgets widgets(UserDefaults::standard(), true);
    QVERIFY(widgets.isPreview());
    QCOMPARE(widgets.selectedInOrder(), Widgets{DockWidget::battery});
    // Outside a preview this setup would ask for approval: the battery is selected, starting at
    // login is on by default and the item waits.
    widgets.refreshLoginApproval();
    QVERIFY(!widgets.needsLoginApproval());
}

void TestDockWidgets::turningOnStartsTheAppOnceAndOffQuitsIt()
{
    const DockWidget clock = DockWidget::clock;
    WidgetApps apps;
    apps.add(clock);
    DockWidgets widgets(UserDefaults::standard(), false);
    QSignalSpy selection(&widgets, &DockWidgets::selectedChanged);
    widgets.set(clock, true);
    // The signal and the stored list are there as soon as set() returns; the app itself starts
    // later, hence the wait below.
    QCOMPARE(selection.count(), 1);
    QCOMPARE(storedValues().value(selectionKey), QVariant(strings({"clock"})));
    QTRY_COMPARE(starts(clock), 1);
    QCOMPARE(DockWidgets::running(clock).size(), 1);
    // Kept for later, as the process can no longer be found through the running list once it has
    // quit.
    const qint64 pid = DockWidgets::running(clock).first().processIdentifier;

    // Another run of the application starts no second instance of a running widget.
    DockWidgets again(UserDefaults::standard(), false);
    // The second object reads the clock from the stored selection and has to notice that its app
    // is already running.
    again.startSelected(std::nullopt);
    // Nothing is to start, so only waiting shows that nothing does: long enough for a started widget to log.
    QTest::qWait(300);
    QCOMPARE(starts(clock), 1);
    QCOMPARE(DockWidgets::running(clock).size(), 1);

    widgets.set(clock, false);
    QCOMPARE(storedValues().value(selectionKey), QVariant(QVariantList()));
    // Quitting takes time: the selection is already stored while the process may still be shutting
    // down.
    QTRY_VERIFY(!processRuns(pid));
    QVERIFY(DockWidgets::running(clock).isEmpty());
    QVERIFY(!widgets.notice());
}

// Covers the case where a widget is turned off before its app is listed, so there is no process to
// quit yet. The launch cannot be recalled; once it has finished, the app has to be quit because
// the widget is no longer selected.
void TestDockWidgets::turningOffWhileLaunchingQuitsTheApp()
{
    const DockWidget battery = DockWidget::battery;
    WidgetApps apps;
    apps.add(battery);
    DockWidgets widgets(UserDefaults::standard(), false);
    widgets.set(battery, true);
    // No event loop may run between the two calls, or the launch could finish first and the case
    // would be an ordinary quit.
    widgets.set(battery, false);
    QVERIFY(RunningApplications::listed().isEmpty()); // the launch is still under way
    QTRY_COMPARE(RunningApplications::listed().size(), 1);
    // The process identifier has to be read now, before the app is quit and leaves the list.
    const qint64 pid = RunningApplications::listed().first().processIdentifier;
    QTRY_VERIFY(!processRuns(pid));
    QVERIFY(widgets.selected().isEmpty());
}

// The first two rows fail while starting the app directly, with starting at login off; the last
// two fail at the login item, with it on.
void TestDockWidgets::notices_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("atLogin");
    QTest::addColumn<QString>("notice");

    QTest::addRow("a widget missing from the bundle is not started")
        << "missing" << false << "Couldn’t find the Battery widget in Dock Vantrel.";
    QTest::addRow("an app whose executable cannot run is reported")
        << "not executable" << false << "Couldn’t start Battery. Turn it off and back on to retry.";
    QTest::addRow("a bundle macOS does not know as the login item is reported")
        << "other identifier" << true << "macOS couldn’t find the Battery login item.";
    QTest::addRow("a refused registration is reported")
        << "refused" << true << "Couldn’t update login settings for Battery.";
}

void TestDockWidgets::notices()
{
    QFETCH(QString, setup);
    QFETCH(bool, atLogin);
    QFETCH(QString, notice);
    const DockWidget battery = DockWidget::battery;
    WidgetApps apps(atLogin);
    // The app has the right name, but its identifier is not the one under which the widget
    // registers its login item.
    if (setup == QStringLiteral("other identifier"))
        apps.bundle.addLoginItemApp(battery.bundleName(), QStringLiteral("test.other"), startedLog(battery));
    else if (setup != QStringLiteral("missing"))
        apps.add(battery);
    // The file stays readable but loses its execute permission, so the app is found and then fails
    // to launch.
    if (setup == QStringLiteral("not executable"))
        QFile::setPermissions(apps.bundle.loginItemPath(battery.bundleName()) +
                                  QStringLiteral("/Contents/MacOS/widget"),
                              QFile::ReadOwner | QFile::WriteOwner);
    // The policy file decides how registrations are answered, so it has to exist before the widget
    // is turned on.
    if (setup == QStringLiteral("refused"))
        apps.root.writeFile(AppService::policyPath(), "refuse\n");

    DockWidgets widgets(UserDefaults::standard(), false);
    QSignalSpy changes(&widgets, &DockWidgets::noticeChanged);
    widgets.set(battery, true);
    // A failed launch is reported later than a failed registration, so the test waits. An absent
    // notice compares as an empty string instead of being dereferenced.
    QTRY_COMPARE(widgets.notice().value_or(QString()), notice);
    // The notice stays: no later turn of the event loop replaces it, which only waiting shows.
    QTest::qWait(100);
    QCOMPARE(widgets.notice().value_or(QString()), notice);
    // The selection stays as the user set it; the next change clears the notice.
    QCOMPARE(widgets.selectedInOrder(), Widgets{battery});
    widgets.set(battery, false);
    QVERIFY(!widgets.notice());
    // At least one signal for the notice and one for clearing it; further ones in between are
    // allowed.
    QVERIFY(changes.count() >= 2);
}

void TestDockWidgets::loginItemsFollowTheSelection()
{
    const DockWidget clock = DockWidget::clock;
    const DockWidget calendar = DockWidget::calendar;
    WidgetApps apps(true);
    apps.add(clock);
    apps.add(calendar);
    // These handles are made before anything is registered, and status() is asked again each time,
    // so they follow later changes.
    const AppService clockItem = AppService::loginItem(clock.bundleIdentifier());
    const AppService calendarItem = AppService::loginItem(calendar.bundleIdentifier());

    DockWidgets widgets(UserDefaults::standard(), false);
    widgets.set(clock, true);
    widgets.set(calendar, true);
    // Registration happens within set(), so no waiting is needed.
    QCOMPARE(clockItem.status(), AppService::Status::enabled);
    QCOMPARE(calendarItem.status(), AppService::Status::enabled);
    widgets.set(calendar, false);
    QCOMPARE(calendarItem.status(), AppService::Status::notRegistered);
    // The record has to be gone from disk too, not just be reported as not registered.
    QVERIFY(!QFile::exists(calendarItem.recordPath()));

    // A registration waiting for the user's approval is shown, and turning starting at login off removes it.
    apps.root.writeFile(AppService::policyPath(), "approve\n");
    // The policy applies to registrations made from now on; the clock keeps the approval it
    // already has.
    widgets.set(calendar, true);
    QCOMPARE(calendarItem.status(), AppService::Status::requiresApproval);
    // set() refreshes the approval state itself, without a call to refreshLoginApproval().
    QVERIFY(widgets.needsLoginApproval());
    widgets.setStartsAtLogin(false);
    QCOMPARE(storedValues().value(atLoginKey), QVariant(false));
    // Switching off removes the items of all selected widgets, the enabled one as well as the
    // waiting one.
    QCOMPARE(clockItem.status(), AppService::Status::notRegistered);
    QCOMPARE(calendarItem.status(), AppService::Status::notRegistered);
    // With no item left waiting the request for approval goes away at once.
    QVERIFY(!widgets.needsLoginApproval());
    QVERIFY(!widgets.notice());
}

void TestDockWidgets::turningLoginOffStartsTheWidgetsAgain_data()
{
    QTest::addColumn<bool>("backOn");
    QTest::addRow("the widgets that are not running start again") << false;
    QTest::addRow("turning it back on at once starts nothing") << true;
}

// Turning starting at login off restarts the selected widgets after a short delay, because the
// system may end an app together with its login item. Turning it back on within that delay has to
// call the restart off.
void TestDockWidgets::turningLoginOffStartsTheWidgetsAgain()
{
    QFETCH(bool, backOn);
    const DockWidget clock = DockWidget::clock;
    // Login is on from the beginning, so turning the clock on both registers its item and leads to
    // the first start.
    WidgetApps apps(true);
    apps.add(clock);
    DockWidgets widgets(UserDefaults::standard(), false);
    widgets.set(clock, true);
    QTRY_COMPARE(starts(clock), 1);
    // The system ends the app as its login item goes away.
    const qint64 pid = DockWidgets::running(clock).first().processIdentifier;
    Workspace::terminate(DockWidgets::running(clock).first());
    // The app has to be gone before the setting changes; one still running would leave nothing to
    // start again.
    QTRY_VERIFY(!processRuns(pid));

    widgets.setStartsAtLogin(false);
    if (backOn)
        widgets.setStartsAtLogin(true);
    // The restart waits for its delay instead of starting at once.
    QCoreApplication::processEvents();
    // After one pass of the event loop nothing may be listed yet, in either row.
    QVERIFY(DockWidgets::running(clock).isEmpty());
    if (backOn) {
        // Turned back on, nothing starts at all: an app opened when the 0.35 s delay ends is listed as running at
        // once, so waiting just past it shows none was.
        QTest::qWait(350 + 150);
        QVERIFY(DockWidgets::running(clock).isEmpty());
        // Still the single start from before, so no app was started and ended unseen either.
        QCOMPARE(starts(clock), 1);
    } else {
        // The first start and the one after the delay; a third would mean that the restart ran
        // twice.
        QTRY_COMPARE(starts(clock), 2);
        QCOMPARE(DockWidgets::running(clock).size(), 1);
    }
}

void TestDockWidgets::startSelectedPublishesTheStyleAndStartsOnce()
{
    const DockWidget analog = DockWidget::analogClock;
    // The selection is already in the settings, as after an earlier run, so no call to set() is
    // needed.
    WidgetApps apps(false, {QStringLiteral("analog-clock")});
    apps.add(analog);
    DockThemeDetails details;
    // This one value is expected back as the second member of the published style, while the first
    // stays unset.
    details.allIconRadiusPercent = 40;
    DockStyle look;
    look.details = details;

    DockWidgets widgets(UserDefaults::standard(), false);
    widgets.startSelected(look);
    // The style is in place when startSelected() returns, before the app has logged its start, so
    // the app can find it.
    QCOMPARE(WidgetIconStyle::current(), std::optional<WidgetIconStyle>(WidgetIconStyle{std::nullopt, 40}));
    QTRY_COMPARE(starts(analog), 1);

    // Once per process: a second call neither publishes nor starts.
    UserDefaults::standard().remove(WidgetIconStyle::key);
    Workspace::terminate(DockWidgets::running(analog).first());
    // Without this wait the app might still be running, and that alone would explain why no second
    // one starts.
    QTRY_VERIFY(DockWidgets::running(analog).isEmpty());
    widgets.startSelected(look);
    // Nothing is to start, so only waiting shows that nothing does: long enough for a started widget to log.
    QTest::qWait(300);
    // The key was removed above, so its absence shows that the second call published nothing.
    QVERIFY(!WidgetIconStyle::current());
    QCOMPARE(starts(analog), 1);

    // A look without theme details publishes the original style: the key is removed.
    UserDefaults::standard().set(WidgetIconStyle::key, QByteArray("{\"shape\": 30}"));
    DockWidgets later(UserDefaults::standard(), false);
    // A new object can publish again, whereas a further call on the first one would do nothing.
    // The old value stored above has to disappear rather than stay in force.
    later.startSelected(DockStyle());
    QVERIFY(!UserDefaults::standard().contains(WidgetIconStyle::key));
}

// No window is needed, but the core application's event loop is: launches, exits and the delayed
// restart depend on it.
QTEST_GUILESS_MAIN(TestDockWidgets)
#include "tst_DockWidgets.moc"
