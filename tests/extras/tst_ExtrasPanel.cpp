/*
 * Opens the settings page in its two sections and drives it with mouse clicks, then compares what
 * it shows with what was stored, logged or launched. Each test gets a fresh root that holds the
 * preferences, permission file and login item policy; these are written before the engine or
 * widget set that reads them is made. Window Previews tests pair a page with an engine and a
 * setting, Dock Widgets tests with a widget set, and in both the page is destroyed before the
 * objects it refers to. Answers that arrive through the event loop are awaited with QTRY macros,
 * while plain comparisons demand an immediate effect.
 */
#include "editor/kit/ReadableToggle.h"
#include "extras/DockHoverPreviews.h"
#include "extras/DockWidgetCell.h"
#include "extras/DockWidgetTile.h"
#include "extras/DockWidgets.h"
#include "extras/ExtrasPanel.h"
#include "extras/ExtrasPanelRules.h"
#include "extras/ExtrasSwitch.h"
#include "extras/PermissionRow.h"
#include "extras/SymbolLabel.h"
#include "platform/AppService.h"
#include "platform/PropertyList.h"
#include "platform/ScreenCaptureAccess.h"
#include "platform/SystemSettings.h"
#include "preview/DockPreviewWidget.h"
#include "support/EnvironmentVariable.h"
#include "support/StandInApps.h"
#include "support/TestAppBundle.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <chrono>
#include <memory>
#include <mutex>

// The Window Previews and Dock Widgets pages driven through their widgets, over a stand-in Mac's permissions,
// login items and widget selection.
namespace {

using Status = DockHoverPreviews::Status;

// The line break at the end matters: these are compared with the whole log of opened panes, so a
// second entry would fail the test too.
const QString accessibilityPane =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility\n");
const QString screenCapturePane =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture\n");

// A file that can't be opened reads as empty text, so a missing log shows up as a failed
// comparison.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Writes a map with nothing but the grant. A request count kept in the same file therefore has to
// be checked before this is called again.
void grantScreenRecording(const TestRoot& root, bool granted)
{
    root.writeFile(ScreenCaptureAccess::path(), PropertyList::toXml(QVariantMap{{u"granted"_qs, granted}}).value());
}

// The hover setting as the application keeps it.
struct Setting
{
    bool on = false;
    // Both functions keep a pointer to this object, so a Setting must stay in place and outlive
    // the page that holds the binding. The tests declare it before the page for that reason.
    EditorBinding<bool> binding()
    {
        return {[this] { return on; },
                [this](const bool& value) {
                    on = value;
                }};
    }
};

const QString loginItemsPane = QStringLiteral("x-apple.systempreferences:com.apple.LoginItems-Settings.extension\n");

QDateTime christmasEve(int hour = 15, int minute = 7)
{
    return QDateTime(QDate(2026, 12, 24), QTime(hour, minute), Qt::LocalTime);
}

// The widget apps of a test bundle as real processes, the selection and starting at login stored beforehand.
struct WidgetApps
{
    // The body runs after bundle has been built, so the apps can be added to it here. Each app
    // gets its own started- path below the root, named after the widget's raw value.
    WidgetApps(const TestRoot& root, const QStringList& selection, bool atLogin)
    {
        root.writePreferences(DockWidget::ownerIdentifier(),
                              {{DockWidget::selectionKey(), selection}, {DockWidgets::atLoginKey(), atLogin}});
        for (DockWidget widget : DockWidget::allCases()) {
            bundle.addLoginItemApp(widget.bundleName(), widget.bundleIdentifier(),
                                   root.path(QStringLiteral("started-") + widget.rawValue()));
        }
    }

    TestAppBundle bundle;
    // Declared after bundle and so destroyed before it, while the bundle's apps are still in
    // place.
    StandInApps::KillListedApps kill;
};

// Finds the cell by its widget and not by position, so the tests don't depend on the order of the
// cells. Without a match the result is null, and the callers use it unchecked.
DockWidgetCell* cell(const ExtrasPanel& page, DockWidget widget)
{
    for (DockWidgetCell* cell : page.cells()) {
        if (cell->widget() == widget)
            return cell;
    }
    return nullptr;
}

// An absent key reads as "none", which sets it apart from a stored empty list. Turning off the
// last widget has to store that empty list, not remove the key.
QStringList storedSelection()
{
    return UserDefaults::standard().stringArray(DockWidget::selectionKey()).value_or(QStringList{u"none"_qs});
}

} // namespace

class TestExtrasPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    // Runs before every data row as well, so no row sees the preferences, permissions or logs of
    // the one before.
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup() { m_root.reset(); }

    void statusLineByPermissions_data();
    void statusLineByPermissions();
    void statusLineShowsEveryEngineStatus();
    void hoverToggleWritesTheSetting();
    void permissionRows_data();
    void permissionRows();
    void grantButtonsAskForTheirPermission_data();
    void grantButtonsAskForTheirPermission();
    void shownPageWatchesThePermissions();
    void applicationStateSetsThePaceOfTheWatch();

    void loginToggleNeedsASelectedWidget_data();
    void loginToggleNeedsASelectedWidget();
    void switchingAWidgetShowsItAtOnce_data();
    void switchingAWidgetShowsItAtOnce();
    void loginToggleTurnsStartingAtLoginOff();
    void openLoginItemsWhileApprovalWaits_data();
    void openLoginItemsWhileApprovalWaits();
    void noticeShowsTheWidgetSetsProblem();
    void noticeFollowsEachProblem_data();
    void noticeFollowsEachProblem();
    void batteryCellReadsThisMac_data();
    void batteryCellReadsThisMac();
    void refreshesAtEveryWholeMinute();

private:
    // An engine whose Accessibility probe answers readable and whose Screen Recording is the stand-in's file,
    // both read as the page appears.
    std::unique_ptr<DockHoverPreviews> engine(bool readable, bool screenRecording);
    // The page keeps using the engine and the setting, so both must outlive it. The result is null
    // if the window never appears, which the tests check first.
    std::unique_ptr<ExtrasPanel> windowPreviewsPage(DockHoverPreviews& engine, Setting& setting);
    std::unique_ptr<ExtrasPanel> widgetsPage(DockWidgets& widgets, ExtrasPanel::Sources sources = fixedSources());
    // A fixed moment and battery reading keep the cells' texts independent of the clock and
    // hardware of the machine that runs the tests.
    static ExtrasPanel::Sources fixedSources()
    {
        return {[] { return christmasEve(); },
                [] {
                    return std::optional<BatteryStatus>(BatteryStatus{87, false});
                }};
    }

    std::unique_ptr<TestRoot> m_root;
};

// The permission file is written before the engine exists, but the engine doesn't know the grant
// until a page is shown. The Accessibility answer is captured by value, so it stays valid for
// later checks.
std::unique_ptr<DockHoverPreviews> TestExtrasPanel::engine(bool readable, bool screenRecording)
{
    grantScreenRecording(*m_root, screenRecording);
    auto engine = std::make_unique<DockHoverPreviews>();
    engine->setAccessibilityProbe([readable] { return readable; });
    return engine;
}

// Shown pages start watching the permissions, so the engine is already at work when this returns.
std::unique_ptr<ExtrasPanel> TestExtrasPanel::windowPreviewsPage(DockHoverPreviews& engine, Setting& setting)
{
    auto page = std::make_unique<ExtrasPanel>(ExtrasPanel::Section::windowPreviews, nullptr, setting.binding(), &engine,
                                              DockStyle(), DockLayout::defaults(), true);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

std::unique_ptr<ExtrasPanel> TestExtrasPanel::widgetsPage(DockWidgets& widgets, ExtrasPanel::Sources sources)
{
    auto page = std::make_unique<ExtrasPanel>(ExtrasPanel::Section::widgets, &widgets, EditorBinding<bool>(), nullptr,
                                              DockStyle(), DockLayout::defaults(), true, nullptr, std::move(sources));
    // The height is the page's own wish at construction, taken with a fixed width of 800, so the
    // cells are laid out with room to be clicked and grabbed.
    page->resize(800, page->sizeHint().height());
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

void TestExtrasPanel::statusLineByPermissions_data()
{
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<bool>("accessibility");
    QTest::addColumn<bool>("screenRecording");
    QTest::addColumn<QString>("line");

    // The expected text is taken from the engine, so a new wording there needs no change here. The
    // texts for missing permissions belong to the page and are spelled out.
    const QString ready = DockHoverPreviews::text(Status::ready);
    QTest::addRow("on with both permissions: the engine's status") << true << true << true << ready;
    QTest::addRow("on without Accessibility")
        << true << false << true << u"Accessibility access required. Window previews aren’t active yet."_qs;
    QTest::addRow("on without Screen Recording")
        << true << true << false << u"Screen Recording access required. Window previews aren’t active yet."_qs;
    QTest::addRow("on without either")
        << true << false << false
        << u"Accessibility and Screen Recording access required. Window previews aren’t active yet."_qs;
    // Off wins over everything: missing permissions are not mentioned while the feature is not
    // wanted.
    QTest::addRow("off with both permissions") << false << true << true << u"Off"_qs;
    QTest::addRow("off without either") << false << false << false << u"Off"_qs;
}

void TestExtrasPanel::statusLineByPermissions()
{
    QFETCH(bool, toggle);
    QFETCH(bool, accessibility);
    QFETCH(bool, screenRecording);
    QFETCH(QString, line);

    const auto previews = engine(accessibility, screenRecording);
    Setting setting{toggle};
    const auto page = windowPreviewsPage(*previews, setting);
    QVERIFY(page);
    // The Accessibility check answers through the event loop; "Off" may show before it has.
    QTRY_COMPARE(previews->hasAccessibility(), accessibility);
    QTRY_COMPARE(page->statusLine()->text(), line);
    // Read at once, without waiting: Screen Recording is looked up as the page appears, while
    // Accessibility takes a turn of the event loop.
    QCOMPARE(previews->hasScreenRecording(), screenRecording);
    QCOMPARE(page->hoverToggle()->box()->isChecked(), toggle);
}

// Calls the rule directly, since most of these statuses would need real hovering to reach. With
// the toggle on and both permissions there, the engine's text passes through unchanged; with the
// toggle off the same status gives "Off".
void TestExtrasPanel::statusLineShowsEveryEngineStatus()
{
    for (Status status : {Status::ready, Status::noApplication, Status::starting, Status::noWindow, Status::showing,
                          Status::failed, Status::focusFailed}) {
        QCOMPARE(ExtrasPanelRules::hoverStatusLine(true, true, true, status), DockHoverPreviews::text(status));
        QCOMPARE(ExtrasPanelRules::hoverStatusLine(false, true, true, status), u"Off"_qs);
    }
}

void TestExtrasPanel::hoverToggleWritesTheSetting()
{
    const auto previews = engine(true, true);
    Setting setting;
    const auto page = windowPreviewsPage(*previews, setting);
    QVERIFY(page);
    QCOMPARE(page->statusLine()->text(), u"Off"_qs);
    QCOMPARE(page->hoverToggle()->box()->accessibleName(), u"Show live previews when hovering over Dock icons"_qs);
    QTest::mouseClick(page->hoverToggle()->box(), Qt::LeftButton);
    QVERIFY(setting.on);
    // Turning on may have to wait for the Accessibility answer. Turning off needs no permission,
    // so its text is compared without waiting below.
    QTRY_COMPARE(page->statusLine()->text(), DockHoverPreviews::text(Status::ready));
    QTest::mouseClick(page->hoverToggle()->box(), Qt::LeftButton);
    QVERIFY(!setting.on);
    QCOMPARE(page->statusLine()->text(), u"Off"_qs);

    // A change made elsewhere shows once the page is refreshed.
    setting.on = true;
    // The binding is only read, it announces nothing: writing setting.on directly changes no
    // checkbox until refresh() reads it again.
    page->refresh();
    QVERIFY(page->hoverToggle()->box()->isChecked());
}

void TestExtrasPanel::permissionRows_data()
{
    QTest::addColumn<bool>("accessibility");
    QTest::addColumn<bool>("screenRecording");

    QTest::addRow("both granted") << true << true;
    QTest::addRow("only Accessibility granted") << true << false;
    QTest::addRow("only Screen Recording granted") << false << true;
    QTest::addRow("neither granted") << false << false;
}

void TestExtrasPanel::permissionRows()
{
    QFETCH(bool, accessibility);
    QFETCH(bool, screenRecording);

    const auto previews = engine(accessibility, screenRecording);
    Setting setting{true};
    const auto page = windowPreviewsPage(*previews, setting);
    QVERIFY(page);
    // The rows are compared only after the asynchronous check has answered; before that, a granted
    // Accessibility would still show as needed.
    QTRY_COMPARE(previews->hasAccessibility(), accessibility);
    const QList<std::pair<PermissionRow*, bool>> rows{{page->accessibilityRow(), accessibility},
                                                      {page->screenRecordingRow(), screenRecording}};
    // Both rows follow the same rules, each from its own permission alone, so the mixed data rows
    // would reveal a row wired to the other's grant.
    for (const auto& [row, granted] : rows) {
        QCOMPARE(row->granted(), granted);
        QCOMPARE(row->state()->text(), granted ? u"Granted"_qs : u"Access needed"_qs);
        QCOMPARE(row->state()->symbol(), granted ? u"checkmark.circle"_qs : u"info.circle"_qs);
        // isVisible() is true only if all parents are shown as well, so this check means something
        // only because the page is on screen.
        QCOMPARE(row->grantButton()->isVisible(), !granted);
        QCOMPARE(row->grantButton()->text(), u"Grant Access…"_qs);
        QCOMPARE(row->grantButton()->accessibleName(), u"Grant "_qs + row->name() + u" Access"_qs);
    }
    QCOMPARE(page->accessibilityRow()->name(), u"Accessibility"_qs);
    QCOMPARE(page->screenRecordingRow()->grantButton()->accessibleName(), u"Grant Screen Recording Access"_qs);
}

void TestExtrasPanel::grantButtonsAskForTheirPermission_data()
{
    QTest::addColumn<bool>("screenRecording"); // the row whose button is clicked
    QTest::addColumn<QString>("pane");

    QTest::addRow("Accessibility opens its privacy pane") << false << accessibilityPane;
    QTest::addRow("Screen Recording prompts and opens its privacy pane") << true << screenCapturePane;
}

void TestExtrasPanel::grantButtonsAskForTheirPermission()
{
    QFETCH(bool, screenRecording);
    QFETCH(QString, pane);

    // Both permissions are missing, so both buttons are there to be clicked and either can be
    // tested from the same start.
    const auto previews = engine(false, false);
    Setting setting{true};
    const auto page = windowPreviewsPage(*previews, setting);
    QVERIFY(page);
    PermissionRow* row = screenRecording ? page->screenRecordingRow() : page->accessibilityRow();
    QTest::mouseClick(row->grantButton(), Qt::LeftButton);
    QCOMPARE(readText(SystemSettings::logPath()), pane);
    // Screen Recording is also requested from the system, which counts the request in the
    // permission file. One click must ask exactly once.
    if (screenRecording) {
        const QVariantMap file =
            PropertyList::fromXml(readText(ScreenCaptureAccess::path()).toUtf8()).value_or(QVariant()).toMap();
        QCOMPARE(file.value(u"requestCount"_qs).toInt(), 1);
    }

    // The user grants it in System Settings; the page shows it once the engine has looked again.
    if (screenRecording)
        grantScreenRecording(*m_root, true);
    else
        previews->setAccessibilityProbe([] { return true; });
    // The second click makes the engine look again. This way the test doesn't wait for the next
    // periodic check.
    QTest::mouseClick(row->grantButton(), Qt::LeftButton);
    QTRY_VERIFY(row->granted());
    QVERIFY(!row->grantButton()->isVisible());
}

void TestExtrasPanel::shownPageWatchesThePermissions()
{
    const auto previews = engine(true, true);
    // The file already grants it, yet the engine says no until a page is shown. The page is built
    // by hand here, since the helper would show it at once.
    QVERIFY(!previews->hasScreenRecording());
    Setting setting{true};
    auto page = std::make_unique<ExtrasPanel>(ExtrasPanel::Section::windowPreviews, nullptr, setting.binding(),
                                              previews.get(), DockStyle(), DockLayout::defaults(), true);
    // Building a page starts nothing; the watch belongs to its time on screen.
    QVERIFY(!previews->isMonitoringAccessibility());
    page->show();
    QVERIFY(previews->hasScreenRecording());
    QVERIFY(previews->isMonitoringAccessibility());
    QTRY_VERIFY(previews->hasAccessibility());
    QTRY_COMPARE(page->screenRecordingRow()->state()->text(), u"Granted"_qs);

    // Access revoked while the page shows: the monitor sees it and the row follows.
    previews->setAccessibilityProbe([] { return false; });
    // The change is noticed only at the next periodic check, 3 seconds apart in an active
    // application, so the usual 5 seconds are given explicitly.
    QTRY_VERIFY_WITH_TIMEOUT(!previews->hasAccessibility(), 5000);
    // No waiting here: once the engine has changed its mind, the row must already have followed.
    QCOMPARE(page->accessibilityRow()->state()->text(), u"Access needed"_qs);

    page->hide();
    QVERIFY(!previews->isMonitoringAccessibility());
    page->show();
    QVERIFY(previews->isMonitoringAccessibility());
    // The page is destroyed while visible, without a hide() before it. The watch must stop in that
    // case too, as the engine lives on.
    page.reset();
    QVERIFY(!previews->isMonitoringAccessibility());
}

void TestExtrasPanel::applicationStateSetsThePaceOfTheWatch()
{
    const auto previews = engine(true, true);
    // When each check started, in milliseconds of a steady clock; the checks run on the thread pool.
    struct Checks
    {
        // Guards times, which the pool thread writes while the test reads. Both methods take this
        // lock themselves and it is not recursive, so neither may call the other while holding it.
        std::mutex lock;
        QList<qint64> times;
        qsizetype count()
        {
            const std::lock_guard guard(lock);
            return times.size();
        }
        // The time between check number later and the one before it, counted from 0. later must be
        // at least 1 and below count().
        qint64 interval(qsizetype later)
        {
            const std::lock_guard guard(lock);
            return times.at(later) - times.at(later - 1);
        }
    };
    // Shared with the probe, so a check still running on the pool when the test returns has valid
    // memory to write to.
    auto checks = std::make_shared<Checks>();
    previews->setAccessibilityProbe([checks] {
        const std::lock_guard guard(checks->lock);
        checks->times.append(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count());
        return true;
    });
    Setting setting{true};
    const auto page = windowPreviewsPage(*previews, setting);
    QVERIFY(page);
    // The first check has answered (the platform may have restarted the watch as the window became active), so
    // the next one is a check of its own.
    QTRY_VERIFY(previews->hasAccessibility());
    // Handles what is still queued, so that a restart already under way is counted in before and
    // not taken for a reaction to the signal below.
    QApplication::processEvents();
    const qsizetype before = checks->count();

    // Inactive: the watch starts again with a check at once, then waits 6 s (a coarse timer may fire up to 5 %
    // early).
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QTRY_COMPARE(checks->count(), before + 1);
    QTRY_COMPARE_WITH_TIMEOUT(checks->count(), before + 2, 8000);
    // Entry before is the check made at once and before + 1 the one after the wait. 6000 ms less 5
    // % is 5700 ms; the upper limit is the 8 second timeout above.
    QVERIFY2(checks->interval(before + 1) >= 5700, qPrintable(QString::number(checks->interval(before + 1))));

    // Active again: a check at once and the next one 3 s later.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    // Must come well within the 6 seconds of the slow pace. That shows the change of state starts
    // a new check instead of waiting out the running timer.
    QTRY_COMPARE(checks->count(), before + 3);
    QTRY_COMPARE_WITH_TIMEOUT(checks->count(), before + 4, 4500);
    // The same reckoning at the fast pace: 3000 ms less 5 % is 2850 ms.
    QVERIFY2(checks->interval(before + 3) >= 2850, qPrintable(QString::number(checks->interval(before + 3))));
}

void TestExtrasPanel::loginToggleNeedsASelectedWidget_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("help");

    QTest::addRow("no widget selected: disabled, and the help says why")
        << QStringList() << false << u"Enable a widget to use this option."_qs;
    QTest::addRow("one widget selected") << QStringList{u"calendar"_qs} << true << QString();
    QTest::addRow("every widget selected")
        << QStringList{u"clock"_qs, u"analog-clock"_qs, u"calendar"_qs, u"battery"_qs} << true << QString();
}

void TestExtrasPanel::loginToggleNeedsASelectedWidget()
{
    QFETCH(QStringList, selection);
    QFETCH(bool, enabled);
    QFETCH(QString, help);

    // Starting at login is on in every row, so the only thing that varies is the selection.
    WidgetApps apps(*m_root, selection, true);
    DockWidgets widgets(UserDefaults::standard(), false);
    const auto page = widgetsPage(widgets);
    QVERIFY(page);
    QCOMPARE(page->loginToggle()->isEnabled(), enabled);
    QCOMPARE(page->loginToggle()->box()->isEnabled(), enabled);
    QCOMPARE(page->loginToggle()->toolTip(), help);
    // Without a widget the box is disabled but stays checked: the stored wish is kept and shown,
    // it just can't be changed.
    QVERIFY(page->loginToggle()->box()->isChecked());
    // The sample Dock holds one tile per selected widget, none without a selection.
    QCOMPARE(page->sampleDock()->preview().sampleWidgets().size(), selection.size());
    for (const DockWidgetCell* cell : page->cells())
        QCOMPARE(cell->selected(), selection.contains(cell->widget().rawValue()));
    QVERIFY(!page->openLoginItems()->isVisible());
    QVERIFY(!page->notice()->isVisible());
}

void TestExtrasPanel::switchingAWidgetShowsItAtOnce_data()
{
    QTest::addColumn<int>("kind");
    // The kind travels as an int, a type the data table knows without registration, and is cast
    // back in the test.
    for (DockWidget widget : DockWidget::allCases())
        QTest::addRow("%s", qPrintable(widget.title())) << int(widget.kind());
}

void TestExtrasPanel::switchingAWidgetShowsItAtOnce()
{
    QFETCH(int, kind);
    const DockWidget widget(static_cast<DockWidget::Kind>(kind));
    WidgetApps apps(*m_root, {}, false);
    DockWidgets widgets(UserDefaults::standard(), false);
    const auto page = widgetsPage(widgets);
    QVERIFY(page);
    // Nothing is selected at the start, so the cell shows its plain state and the login toggle is
    // disabled; both must change with one click.
    DockWidgetCell* shown = cell(*page, widget);
    QVERIFY(!shown->added()->isVisible());
    QVERIFY(!page->loginToggle()->isEnabled());
    // Samples the middle of the bottom edge of the cell's box, where its outline runs. For a grab
    // of 200 × 100 pixels that is (100, 99). The size is taken from the image, so a scaled display
    // works as well.
    const auto outline = [shown] {
        const QImage image = shown->box()->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() - 1);
    };
    const QColor plain = outline();

    QCOMPARE(shown->toggle()->accessibleName(), widget.title());
    QTest::mouseClick(shown->toggle(), Qt::LeftButton);
    QVERIFY(widgets.selected().contains(widget));
    // Read from the preferences rather than from the widget set, which shows that the click was
    // saved and not just remembered.
    QCOMPARE(storedSelection(), QStringList{widget.rawValue()});
    QVERIFY(shown->toggle()->isChecked());
    QVERIFY(shown->added()->isVisible());
    QCOMPARE(shown->added()->text(), u"Added to Dock"_qs);
    QCOMPARE(shown->added()->symbol(), u"checkmark.circle.fill"_qs);
    QVERIFY(shown->selected());
    QVERIFY2(outline() != plain, qPrintable(outline().name()));
    QCOMPARE(page->sampleDock()->preview().sampleWidgets().size(), 1);
    QVERIFY(page->loginToggle()->isEnabled());
    QCOMPARE(page->loginToggle()->toolTip(), QString());
    // Walks over all cells so that a mark appearing on a wrong or second cell is caught too.
    for (const DockWidgetCell* other : page->cells())
        QCOMPARE(other->added()->isVisible(), other == shown);

    QTest::mouseClick(shown->toggle(), Qt::LeftButton);
    QVERIFY(!widgets.selected().contains(widget));
    QCOMPARE(storedSelection(), QStringList());
    QVERIFY(!shown->added()->isVisible());
    // The colour must return exactly, so no trace of the selected state may stay behind.
    QCOMPARE(outline(), plain);
    QCOMPARE(page->sampleDock()->preview().sampleWidgets().size(), 0);
}

void TestExtrasPanel::loginToggleTurnsStartingAtLoginOff()
{
    WidgetApps apps(*m_root, {u"clock"_qs}, true);
    DockWidgets widgets(UserDefaults::standard(), false);
    const auto page = widgetsPage(widgets);
    QVERIFY(page);
    QVERIFY(page->loginToggle()->box()->isChecked());
    QTest::mouseClick(page->loginToggle()->box(), Qt::LeftButton);
    QVERIFY(!widgets.startsAtLogin());
    // An explicit false has to be stored. A removed key would give no value here and fail.
    QCOMPARE(UserDefaults::standard().boolean(DockWidgets::atLoginKey()), std::optional<bool>(false));
    QVERIFY(!page->loginToggle()->box()->isChecked());
    // Turned back on elsewhere, the page follows.
    widgets.setStartsAtLogin(true);
    QVERIFY(page->loginToggle()->box()->isChecked());
}

void TestExtrasPanel::openLoginItemsWhileApprovalWaits_data()
{
    QTest::addColumn<QByteArray>("policy");
    QTest::addColumn<bool>("atLogin");
    QTest::addColumn<bool>("shown");

    QTest::addRow("approval waits and starting at login is on") << QByteArray("approve\n") << true << true;
    // The policy is the same as above, so it is the setting alone that keeps the button away.
    QTest::addRow("starting at login is off") << QByteArray("approve\n") << false << false;
    QTest::addRow("login items are allowed") << QByteArray("allow\n") << true << false;
}

void TestExtrasPanel::openLoginItemsWhileApprovalWaits()
{
    QFETCH(QByteArray, policy);
    QFETCH(bool, atLogin);
    QFETCH(bool, shown);

    // No widget is selected yet, so nothing needs a login item and the button is hidden in every
    // row, whatever the policy says.
    WidgetApps apps(*m_root, {}, atLogin);
    m_root->writeFile(AppService::policyPath(), policy);
    DockWidgets widgets(UserDefaults::standard(), false);
    const auto page = widgetsPage(widgets);
    QVERIFY(page);
    QVERIFY(!page->openLoginItems()->isVisible());
    // Selecting the widget is what brings in its login item and with it, under the approve policy,
    // the waiting state.
    QTest::mouseClick(cell(*page, DockWidget::calendar)->toggle(), Qt::LeftButton);
    QCOMPARE(widgets.needsLoginApproval(), shown);
    QCOMPARE(page->openLoginItems()->isVisible(), shown);
    // The rest clicks the button, which is possible only in the row that shows it.
    if (!shown)
        return;
    QCOMPARE(page->openLoginItems()->text(), u"Open Login Items…"_qs);
    QTest::mouseClick(page->openLoginItems(), Qt::LeftButton);
    QCOMPARE(readText(SystemSettings::logPath()), loginItemsPane);

    // Starting at login turned off on the page: nothing waits any more.
    QTest::mouseClick(page->loginToggle()->box(), Qt::LeftButton);
    QVERIFY(!page->openLoginItems()->isVisible());
}

void TestExtrasPanel::noticeShowsTheWidgetSetsProblem()
{
    // A bundle without the widget apps.
    m_root->writePreferences(DockWidget::ownerIdentifier(),
                             {{DockWidget::selectionKey(), QStringList()}, {DockWidgets::atLoginKey(), false}});
    // The bundle stays empty, so switching on a widget fails at once and the notice can be checked
    // without waiting.
    TestAppBundle bundle;
    DockWidgets widgets(UserDefaults::standard(), false);
    const auto page = widgetsPage(widgets);
    QVERIFY(page);
    QVERIFY(!page->notice()->isVisible());
    QTest::mouseClick(cell(*page, DockWidget::battery)->toggle(), Qt::LeftButton);
    QVERIFY(page->notice()->isVisible());
    QCOMPARE(page->notice()->text(), u"Couldn’t find the Battery widget in Dock Vantrel."_qs);
    // The selection stays as the user set it; the next switch clears the notice.
    QVERIFY(cell(*page, DockWidget::battery)->added()->isVisible());
    QTest::mouseClick(cell(*page, DockWidget::battery)->toggle(), Qt::LeftButton);
    QVERIFY(!page->notice()->isVisible());
}

// Each row makes one step fail: launching the app, registering its login item or finding that
// item. The first has starting at login off, so no login item can be the cause.
void TestExtrasPanel::noticeFollowsEachProblem_data()
{
    QTest::addColumn<QString>("bundle"); // what the application's bundle holds of the battery widget
    QTest::addColumn<QByteArray>("policy");
    QTest::addColumn<bool>("atLogin");
    QTest::addColumn<QString>("notice");

    QTest::addRow("its app has no executable: the launch fails later")
        << u"no executable"_qs << QByteArray("allow\n") << false
        << u"Couldn’t start Battery. Turn it off and back on to retry."_qs;
    QTest::addRow("the system refuses its login item")
        << u"app"_qs << QByteArray("refuse\n") << true << u"Couldn’t update login settings for Battery."_qs;
    QTest::addRow("the system knows no login item of its identifier")
        << u"other identifier"_qs << QByteArray("allow\n") << true << u"macOS couldn’t find the Battery login item."_qs;
}

void TestExtrasPanel::noticeFollowsEachProblem()
{
    QFETCH(QString, bundle);
    QFETCH(QByteArray, policy);
    QFETCH(bool, atLogin);
    QFETCH(QString, notice);

    const DockWidget battery = DockWidget::battery;
    m_root->writePreferences(DockWidget::ownerIdentifier(),
                             {{DockWidget::selectionKey(), QStringList()}, {DockWidgets::atLoginKey(), atLogin}});
    m_root->writeFile(AppService::policyPath(), policy);
    TestAppBundle apps;
    StandInApps::KillListedApps kill;
    // The app leaves a file here once it runs, which lets the test tell a launched widget from one
    // that failed to start.
    const QString started = m_root->path(u"started-battery"_qs);
    // One helper adds the login item without a program to run. The other adds a working app, under
    // a wrong identifier in the last row, so that the system can't match the registration.
    if (bundle == u"no executable")
        apps.addLoginItem(battery.bundleName(), battery.bundleIdentifier());
    else
        apps.addLoginItemApp(battery.bundleName(),
                             bundle == u"app" ? battery.bundleIdentifier() : u"com.example.elsewhere"_qs, started);
    DockWidgets widgets(UserDefaults::standard(), false);
    const auto page = widgetsPage(widgets);
    QVERIFY(page);
    DockWidgetCell* batteryCell = cell(*page, battery);
    QTest::mouseClick(batteryCell->toggle(), Qt::LeftButton);
    // A failed launch is reported some time after the click, so the notice has to be awaited. The
    // login item problems pass the same line sooner.
    QTRY_VERIFY(page->notice()->isVisible());
    QCOMPARE(page->notice()->text(), notice);
    QCOMPARE(widgets.notice(), std::optional<QString>(notice));
    // The selection stays as the user set it, stored for the widget hosts.
    QVERIFY(batteryCell->added()->isVisible());
    QCOMPARE(storedSelection(), QStringList{battery.rawValue()});
    // A login item that can't be registered must not keep the widget from running now. In the
    // first row there is nothing to run, so no file is expected.
    if (bundle != u"no executable")
        QTRY_VERIFY(QFileInfo::exists(started));

    // Changing starting at login clears it: with the login item no longer wanted, or now registered, nothing fails.
    QTest::mouseClick(page->loginToggle()->box(), Qt::LeftButton);
    QCOMPARE(widgets.startsAtLogin(), !atLogin);
    QVERIFY(!widgets.notice());
    QVERIFY(!page->notice()->isVisible());
}

void TestExtrasPanel::batteryCellReadsThisMac_data()
{
    QTest::addColumn<bool>("battery");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("faceText");

    QTest::addRow("no internal battery: a dash") << false << u"No internal battery"_qs << u"—"_qs;
    QTest::addRow("a battery at 87 percent") << true << u"87% charged"_qs << u"87%"_qs;
}

void TestExtrasPanel::batteryCellReadsThisMac()
{
    QFETCH(bool, battery);
    QFETCH(QString, detail);
    QFETCH(QString, faceText);

    QTemporaryDir supplies;
    // Points the battery lookup at the temporary folder. It has to be set before the page is
    // built, since the page takes its reading then. An empty folder stands for a machine without a
    // battery.
    const EnvironmentVariable folder("DOCK_VANTREL_POWER_SUPPLY", supplies.path());
    if (battery) {
        m_root->writeFile(supplies.path() + u"/BAT0/type"_qs, "Battery\n");
        m_root->writeFile(supplies.path() + u"/BAT0/capacity"_qs, "87\n");
        m_root->writeFile(supplies.path() + u"/BAT0/status"_qs, "Discharging\n");
    }
    m_root->writePreferences(DockWidget::ownerIdentifier(), {{DockWidget::selectionKey(), QStringList()}});
    DockWidgets widgets(UserDefaults::standard(), false);
    // Uses the page's real sources, so the reading passes through the power supply folder and not
    // through a fixed value.
    const auto page = widgetsPage(widgets, ExtrasPanel::Sources::standard());
    QVERIFY(page);
    DockWidgetCell* batteryCell = cell(*page, DockWidget::battery);
    QCOMPARE(batteryCell->detail()->text(), detail);

    // The face is the battery face of that reading.
    const std::optional<BatteryStatus> reading = BatteryStatus::current();
    QCOMPARE(reading.has_value(), battery);
    QCOMPARE(DockWidgetTile::batteryText(reading), faceText);
    const QImage face = batteryCell->face()->grab().toImage();
    QImage expected(face.size(), QImage::Format_ARGB32_Premultiplied);
    // The grab is in device pixels. With its ratio set, the painter below works in the same
    // logical units as the widget, and both images line up pixel by pixel.
    expected.setDevicePixelRatio(face.devicePixelRatio());
    expected.fill(batteryCell->box()->palette().color(QPalette::Window));
    QImage drawn = expected;
    {
        // The inner block ends the painter before the image is read. Painting goes to a detached
        // copy, so expected stays a plain background for the second image.
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        DockWidgetTile(DockWidget::battery, QSizeF(batteryCell->face()->size()), page->moment(), reading)
            .paint(painter);
    }
    QImage other = expected;
    {
        QPainter painter(&other);
        painter.setRenderHint(QPainter::Antialiasing);
        // The counterexample: the dash where there is a battery, 87 % where there is none. The
        // face has to be nearer to its own reading than to this one.
        const std::optional<BatteryStatus> opposite =
            battery ? std::nullopt : std::optional<BatteryStatus>(BatteryStatus{87, false});
        DockWidgetTile(DockWidget::battery, QSizeF(batteryCell->face()->size()), page->moment(), opposite)
            .paint(painter);
    }
    // Compared where the face is opaque: its background colour is the same either way, the value differs.
    const auto differences = [&face](const QImage& image) {
        int count = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                const QColor a = face.pixelColor(x, y);
                const QColor b = image.pixelColor(x, y);
                // Counts a pixel when red and green together differ by more than 60, so slight
                // differences in smoothing are ignored: 40 + 25 counts, 30 + 30 does not. Both
                // images must have the size of the face.
                count += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) > 60 ? 1 : 0;
            }
        }
        return count;
    };
    // The match is relative and not exact, since small drawing differences between the widget and
    // a direct painting are tolerated.
    QVERIFY2(differences(drawn) < differences(other), qPrintable(QString::number(differences(drawn))));
}

void TestExtrasPanel::refreshesAtEveryWholeMinute()
{
    m_root->writePreferences(DockWidget::ownerIdentifier(), {{DockWidget::selectionKey(), QStringList()}});
    DockWidgets widgets(UserDefaults::standard(), false);
    // The clock stands at 15:07:59.850, so the next whole minute is 150 ms away and the test needs
    // no real minute. It is shared with the page's source, which reads whatever value is in it at
    // that time.
    auto now = std::make_shared<QDateTime>(christmasEve(15, 7).addMSecs(59'850));
    int readings = 0;
    const auto page = widgetsPage(widgets, {[now] { return *now; },
                                            [&readings] {
                                                ++readings;
                                                return std::optional<BatteryStatus>(BatteryStatus{50, false});
                                            }});
    QVERIFY(page);
    // Showing the page may take several readings, so the count starts from here instead of from
    // zero.
    const int before = readings;
    QCOMPARE(page->moment(), *now);
    const QString analogBefore = cell(*page, DockWidget::analogClock)->detail()->text();
    QCOMPARE(analogBefore, DockWidget(DockWidget::analogClock).detail(*now, BatteryStatus{50, false}));

    *now = christmasEve(15, 8);
    QTRY_COMPARE_WITH_TIMEOUT(page->moment(), christmasEve(15, 8), 2000);
    // Exactly one new reading: the battery is read together with the minute, not once for each
    // cell.
    QCOMPARE(readings, before + 1);
    QCOMPARE(cell(*page, DockWidget::analogClock)->detail()->text(),
             DockWidget(DockWidget::analogClock).detail(christmasEve(15, 8), BatteryStatus{50, false}));
    QVERIFY(cell(*page, DockWidget::analogClock)->detail()->text() != analogBefore);
}

// The page is made of widgets, so this needs a full QApplication, where the tests without a window
// get by with the guiless main.
QTEST_MAIN(TestExtrasPanel)
#include "tst_ExtrasPanel.moc"
