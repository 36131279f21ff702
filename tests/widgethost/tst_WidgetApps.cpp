/*
 * Runs the widget hosts of the built bundle as real processes and judges them from outside, by the
 * tile's picture file, the Dock tree on disk, the login item and the process itself. Three tests
 * switch widgets through DockWidgets and poll for the effect, since the hosts work at their own
 * pace. Two start the executable directly, to control its environment or the bundle around it.
 * DOCK_VANTREL_BIN must name the folder that holds the built app.
 */
#include "HostFixture.h"
#include "extras/DockWidgets.h"
#include "platform/AppService.h"
#include "support/EnvironmentVariable.h"
#include "support/Scripts.h"
#include "support/StandInApps.h"
#include "widgethost/WidgetHost.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace HostFixture;

namespace {

QString builtBundle()
{
    return qEnvironmentVariable("DOCK_VANTREL_BIN") + QStringLiteral("/Dock Vantrel.app");
}

QString hostExecutable(DockWidget widget)
{
    return DockWidgets::bundlePath(widget) + QStringLiteral("/Contents/MacOS/dock-vantrel-widget");
}

DockTile tileOf(DockWidget widget)
{
    // chopped(4) drops ".app": "Dock Vantrel Clock.app" gives the title "Dock Vantrel Clock".
    return DockTile(widget.bundleIdentifier(), DockWidgets::bundlePath(widget), widget.bundleName().chopped(4));
}

// A process that has exited has an empty command line, even before it is reaped.
bool processRuns(qint64 pid)
{
    return !readText(QStringLiteral("/proc/%1/cmdline").arg(pid)).isEmpty();
}

// The widget apps of the built bundle, started on a stand-in Mac with a Dock.
struct BuiltWidgets
{
    explicit BuiltWidgets(bool atLogin = true)
    {
        // The stored selection starts out empty, so a host has no widget to show until the test
        // selects one.
        root.writePreferences(domain,
                              {{selectionKey, QStringList()}, {QStringLiteral("dockVantrelWidgetsAtLogin"), atLogin}});
        StandInDockTree::write(root, dockTree());
    }

    // The order of these members matters: they are destroyed from the last to the first, so kill
    // goes while the root folder and the bundle variable still stand.
    TestRoot root;
    EnvironmentVariable bundle{"DOCK_VANTREL_BUNDLE", builtBundle()};
    StandInApps::KillListedApps kill;
};

} // namespace

class TestWidgetApps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bundlesCarryTheHost();
    void selectingAWidgetRunsItsHostUntilItIsDeselected();
    void theHostRedrawsOnTheStyleNotification();
    void widgetsStartedTogetherEachListTheirTile();
    void theHostNeedsNoDisplay();
    void hostsWithoutASelectedWidgetQuitAtOnce_data();
    void hostsWithoutASelectedWidgetQuitAtOnce();
};

void TestWidgetApps::bundlesCarryTheHost()
{
    BuiltWidgets widgets;
    for (DockWidget widget : DockWidget::allCases()) {
        QVERIFY2(QFileInfo(hostExecutable(widget)).isExecutable(), qPrintable(hostExecutable(widget)));
        // Under a fresh root no login item may count as registered before a widget is selected.
        QCOMPARE(AppService::loginItem(widget.bundleIdentifier()).status(), AppService::Status::notRegistered);
    }
}

void TestWidgetApps::selectingAWidgetRunsItsHostUntilItIsDeselected()
{
    BuiltWidgets apps;
    const DockWidget clock = DockWidget::clock;
    const DockTile tile = tileOf(clock);
    DockWidgets widgets(UserDefaults::standard(), false);

    widgets.set(clock, true);
    // The host is a separate process, so its first picture is polled for, with up to 20 seconds
    // for it to start.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tile.imagePath()), 20000);
    QVERIFY(!widgets.notice());
    QCOMPARE(DockWidgets::running(clock).size(), 1);
    // Kept now, because the list of running hosts no longer gives the pid once the host has gone.
    const qint64 pid = DockWidgets::running(clock).first().processIdentifier;
    QCOMPARE(tileTitles(),
             (QStringList{QStringLiteral("Finder"), QStringLiteral("Mail"), QStringLiteral("Dock Vantrel Clock")}));
    // The tile is 64 points wide and drawn at two pixels to the point, hence 128.
    QTRY_COMPARE(picture(tile).size(), QSize(128, 128));
    QCOMPARE(AppService::loginItem(clock.bundleIdentifier()).status(), AppService::Status::enabled);

    widgets.set(clock, false);
    QTRY_VERIFY_WITH_TIMEOUT(!processRuns(pid), 20000);
    QVERIFY(DockWidgets::running(clock).isEmpty());
    QTRY_VERIFY(!QFile::exists(tile.imagePath()));
    // The whole tree must match the one written at the start, so a leftover entry or a changed app
    // tile fails here too.
    QVERIFY(PropertyList::equal(readTree(), dockTree()));
    QCOMPARE(AppService::loginItem(clock.bundleIdentifier()).status(), AppService::Status::notRegistered);
}

void TestWidgetApps::theHostRedrawsOnTheStyleNotification()
{
    BuiltWidgets apps(false);
    const DockWidget calendar = DockWidget::calendar;
    const DockTile tile = tileOf(calendar);
    DockWidgets widgets(UserDefaults::standard(), false);
    widgets.set(calendar, true);
    QTRY_VERIFY_WITH_TIMEOUT(!picture(tile).isNull(), 20000);
    // The reference is drawn in this process by the function under test's own library, then
    // brought to the format that picture() returns. It shows that the host draws the right face,
    // not how that face looks.
    const QImage plain = comparable(
        WidgetHost::tileImage(calendar, QSizeF(64, 64), QDateTime::currentDateTime(), std::nullopt, std::nullopt));
    QCOMPARE(picture(tile), plain);

    // The running host has to pick this up from another process; it is neither restarted nor
    // selected again.
    WidgetIconStyle::publish(std::nullopt, 100);
    const QImage circle = comparable(WidgetHost::tileImage(calendar, QSizeF(64, 64), QDateTime::currentDateTime(),
                                                           std::nullopt, WidgetIconStyle{std::nullopt, 100}));
    QTRY_COMPARE_WITH_TIMEOUT(picture(tile), circle, 10000);
    widgets.set(calendar, false);
    QTRY_VERIFY_WITH_TIMEOUT(DockWidgets::running(calendar).isEmpty(), 20000);
}

void TestWidgetApps::widgetsStartedTogetherEachListTheirTile()
{
    BuiltWidgets apps(false);
    DockWidgets widgets(UserDefaults::standard(), false);
    QList<qint64> hosts;
    // All are selected before the first is waited for, so the hosts start side by side and change
    // the same Dock tree. If one overwrote another's entry, a title would be missing below.
    for (DockWidget widget : DockWidget::allCases())
        widgets.set(widget, true);
    for (DockWidget widget : DockWidget::allCases()) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tileOf(widget).imagePath()), 20000);
        hosts.append(DockWidgets::running(widget).value(0).processIdentifier);
    }
    // Finder and Mail plus the four widgets make six.
    QTRY_COMPARE(tileTitles().size(), 6);
    // The two apps stay in front and are skipped; the rest is sorted because the order in which
    // the hosts get to list their tiles is not fixed.
    QStringList titles = tileTitles().mid(2);
    titles.sort();
    QCOMPARE(titles, (QStringList{QStringLiteral("Dock Vantrel Analog Clock"), QStringLiteral("Dock Vantrel Battery"),
                                  QStringLiteral("Dock Vantrel Calendar"), QStringLiteral("Dock Vantrel Clock")}));

    for (DockWidget widget : DockWidget::allCases())
        widgets.set(widget, false);
    // All were deselected first, so the hosts also leave side by side; the pids collected above
    // tell when each has really exited.
    for (qint64 pid : hosts)
        QTRY_VERIFY_WITH_TIMEOUT(!processRuns(pid), 20000);
    QTRY_VERIFY(PropertyList::equal(readTree(), dockTree()));
    // Hidden files count as well, so a temporary file left beside the pictures fails the test.
    QVERIFY(QDir(DockTile::folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestWidgetApps::theHostNeedsNoDisplay()
{
    BuiltWidgets apps(false);
    // Here the test starts the host itself, so the selection must be in the preferences
    // beforehand; a host whose widget is not selected quits at once.
    apps.root.writePreferences(domain, {{selectionKey, QStringList{QStringLiteral("battery")}}});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these gone the environment names neither a display nor a Qt platform, and the host has
    // to manage without both.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(hostExecutable(DockWidget::battery), {});
    const DockTile tile = tileOf(DockWidget::battery);
    QTRY_VERIFY_WITH_TIMEOUT(!picture(tile).isNull(), 20000);
    QCOMPARE(host.state(), QProcess::Running);
    // terminate() sends SIGTERM, which by default ends a process as a crash in QProcess's terms. A
    // normal exit with code 0 therefore means that the host handled the signal, and since it has
    // finished, the tile and the tree can be checked without polling.
    host.terminate();
    QVERIFY(host.waitForFinished(20000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
    QVERIFY(!QFile::exists(tile.imagePath()));
    QVERIFY(PropertyList::equal(readTree(), dockTree()));
}

void TestWidgetApps::hostsWithoutASelectedWidgetQuitAtOnce_data()
{
    QTest::addColumn<QVariant>("widgetValue"); // invalid: no key
    QTest::addColumn<QStringList>("selection");

    QTest::addRow("an Info.plist without the widget key") << QVariant() << QStringList{QStringLiteral("clock")};
    // Raw values are matched by case: "Clock" is refused although "clock" is selected.
    QTest::addRow("a widget name that is no raw value")
        << QVariant(QStringLiteral("Clock")) << QStringList{QStringLiteral("clock")};
    QTest::addRow("a widget the user did not select")
        << QVariant(QStringLiteral("clock")) << QStringList{QStringLiteral("battery")};
}

void TestWidgetApps::hostsWithoutASelectedWidgetQuitAtOnce()
{
    QFETCH(QVariant, widgetValue);
    QFETCH(QStringList, selection);
    TestRoot root;
    root.writePreferences(domain, {{selectionKey, selection}});
    StandInDockTree::write(root, dockTree());
    QTemporaryDir folder;
    const QString bundle = folder.filePath(QStringLiteral("Widget.app"));
    QVERIFY(QDir().mkpath(bundle + QStringLiteral("/Contents/MacOS")));
    // A bundle made by hand, so that its Info.plist can lack the widget key or hold a wrong value;
    // an invalid widgetValue leaves the key out.
    QVariantMap info{{QStringLiteral("CFBundleIdentifier"), QStringLiteral("local.varnokit.widget.clock")}};
    if (widgetValue.isValid())
        info.insert(QStringLiteral("DockVantrelWidget"), widgetValue);
    root.writeFile(bundle + QStringLiteral("/Contents/Info.plist"), PropertyList::toXml(info).value());
    const QString executable = bundle + QStringLiteral("/Contents/MacOS/dock-vantrel-widget");
    // A real copy, so that the running executable's path lies inside this bundle, beside the
    // Info.plist under test.
    QVERIFY(QFile::copy(builtBundle() + QStringLiteral("/Contents/Library/LoginItems/Dock Vantrel Clock.app/Contents/"
                                                       "MacOS/dock-vantrel-widget"),
                        executable));

    QProcess host;
    host.start(executable, {});
    QVERIFY(host.waitForFinished(20000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
    // Not even the tiles' folder may exist: the host has to quit before it draws anything.
    QVERIFY(!QDir(DockTile::folder()).exists());
    QVERIFY(PropertyList::equal(readTree(), dockTree()));
}

QTEST_MAIN(TestWidgetApps)
#include "tst_WidgetApps.moc"
