/*
 * Clicks through the Dock Widgets page and checks both what it shows and what it stores. A test
 * first writes preferences, the login item policy and an app bundle under a temporary root, then
 * builds DockWidgets on them, and last the page on top of DockWidgets. That order matters, since
 * the stored values are meant to be there from the start. The page takes its time and battery
 * reading from two injected functions, so most tests run on a fixed moment and charge. Results are
 * read back from the page, the DockWidgets object, the stored preferences, files left on disk and,
 * for two tests, rendered pixels.
 */
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SymbolLabel.h"
#include "editor/widgets/DockWidgetCell.h"
#include "editor/widgets/DockWidgetsPanel.h"
#include "editor/widgets/ExtrasSwitch.h"
#include "extras/DockWidgetTile.h"
#include "extras/DockWidgets.h"
#include "extras/ExtrasPanelRules.h"
#include "platform/AppService.h"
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

// The Dock Widgets page driven through its widgets, over a stand-in Mac's login items and widget selection.
namespace {

// Gives an empty string when the file can't be opened, so a log that was never written fails the
// comparison with its expected text.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Ends in a newline because it is compared with the whole log: a second opening would add text and
// fail the test.
const QString loginItemsPane = QStringLiteral("x-apple.systempreferences:com.apple.LoginItems-Settings.extension\n");

QDateTime christmasEve(int hour = 15, int minute = 7)
{
    return QDateTime(QDate(2026, 12, 24), QTime(hour, minute), Qt::LocalTime);
}

// The widget apps of a test bundle as real processes, the selection and starting at login stored beforehand.
struct WidgetApps
{
    // Build this before DockWidgets, so that the selection and the login choice are already
    // stored. Each widget's app gets its own marker path, for example "started-clock" under the
    // root.
    WidgetApps(const TestRoot& root, const QStringList& selection, bool atLogin)
    {
        root.writePreferences(DockWidget::ownerIdentifier(),
                              {{DockWidget::selectionKey(), selection}, {DockWidgets::atLoginKey(), atLogin}});
        for (DockWidget widget : DockWidget::allCases()) {
            bundle.addLoginItemApp(widget.bundleName(), widget.bundleIdentifier(),
                                   root.path(QStringLiteral("started-") + widget.rawValue()));
        }
    }

    // Members are destroyed in reverse order, so kill goes before the bundle that holds the apps.
    // Keep this order.
    TestAppBundle bundle;
    StandInApps::KillListedApps kill;
};

// Null when the page has no cell for the widget. The tests use the result without a check, so they
// ask only for widgets that the page lists.
DockWidgetCell* cell(const DockWidgetsPanel& page, DockWidget widget)
{
    for (DockWidgetCell* cell : page.cells()) {
        if (cell->widget() == widget)
            return cell;
    }
    return nullptr;
}

QStringList storedSelection()
{
    // The "none" entry stands for a missing key. It keeps that case apart from a stored empty
    // list, which is what switching off the last widget must leave behind.
    return UserDefaults::standard().stringArray(DockWidget::selectionKey()).value_or(QStringList{u"none"_qs});
}

} // namespace

class TestDockWidgetsPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One fixed style for the whole run keeps the pixel checks below independent of the platform's
    // default style.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    // Qt Test calls init and cleanup around every data row, so each row starts with a fresh root.
    // A test's local objects are gone before cleanup drops the root.
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup() { m_root.reset(); }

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
    std::unique_ptr<DockWidgetsPanel> widgetsPage(DockWidgets& widgets,
                                                  DockWidgetsPanel::Sources sources = fixedSources());
    // The default for widgetsPage: 24 December 2026 at 15:07 and a battery at 87 percent, whatever
    // the machine running the test has.
    static DockWidgetsPanel::Sources fixedSources()
    {
        return {[] { return christmasEve(); },
                [] {
                    return std::optional<BatteryStatus>(BatteryStatus{87, false});
                }};
    }

    std::unique_ptr<TestRoot> m_root;
};

// Returns null when the window isn't exposed in time, which is why each caller verifies the result
// first. The page is given a plain pointer to widgets, so callers declare widgets before the page
// and the page is destroyed first.
std::unique_ptr<DockWidgetsPanel> TestDockWidgetsPanel::widgetsPage(DockWidgets& widgets,
                                                                    DockWidgetsPanel::Sources sources)
{
    auto page = std::make_unique<DockWidgetsPanel>(&widgets, DockStyle(), DockLayout::defaults(), true, nullptr,
                                                   std::move(sources));
    page->resize(800, page->sizeHint().height());
    // A child's isVisible is true only while its window is shown, so the visibility checks would
    // mean nothing on a hidden page.
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

void TestDockWidgetsPanel::loginToggleNeedsASelectedWidget_data()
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

void TestDockWidgetsPanel::loginToggleNeedsASelectedWidget()
{
    QFETCH(QStringList, selection);
    QFETCH(bool, enabled);
    QFETCH(QString, help);

    // Starting at login is stored as on for every row. The box must therefore stay checked even in
    // the row where an empty selection disables it.
    WidgetApps apps(*m_root, selection, true);
    DockWidgets widgets(UserDefaults::standard(), false);
    const auto page = widgetsPage(widgets);
    QVERIFY(page);
    QCOMPARE(page->loginToggle()->isEnabled(), enabled);
    QCOMPARE(page->loginToggle()->box()->isEnabled(), enabled);
    QCOMPARE(page->loginToggle()->toolTip(), help);
    QVERIFY(page->loginToggle()->box()->isChecked());
    // The sample Dock holds one tile per selected widget, none without a selection.
    QCOMPARE(page->sampleDock()->preview().sampleWidgets().size(), selection.size());
    for (const DockWidgetCell* cell : page->cells())
        QCOMPARE(cell->selected(), selection.contains(cell->widget().rawValue()));
    QVERIFY(!page->openLoginItems()->isVisible());
    QVERIFY(!page->notice()->isVisible());
}

void TestDockWidgetsPanel::switchingAWidgetShowsItAtOnce_data()
{
    QTest::addColumn<int>("kind");
    // The kind travels through the data table as an int and is cast back in the test.
    for (DockWidget widget : DockWidget::allCases())
        QTest::addRow("%s", qPrintable(widget.title())) << int(widget.kind());
}

void TestDockWidgetsPanel::switchingAWidgetShowsItAtOnce()
{
    QFETCH(int, kind);
    const DockWidget widget(static_cast<DockWidget::Kind>(kind));
    WidgetApps apps(*m_root, {}, false);
    DockWidgets widgets(UserDefaults::standard(), false);
    const auto page = widgetsPage(widgets);
    QVERIFY(page);
    DockWidgetCell* shown = cell(*page, widget);
    QVERIFY(!shown->added()->isVisible());
    QVERIFY(!page->loginToggle()->isEnabled());
    // Samples the middle pixel of the bottom row of the cell's box, where its outline runs. A grab
    // of 200 by 100 pixels is read at (100, 99). The size comes from the image, so this also holds
    // on a scaled display.
    const auto outline = [shown] {
        const QImage image = shown->box()->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() - 1);
    };
    // Taken before the first click. The colour must differ from it while the widget is on and
    // match it again once it is off.
    const QColor plain = outline();

    QCOMPARE(shown->toggle()->accessibleName(), widget.title());
    QTest::mouseClick(shown->toggle(), Qt::LeftButton);
    QVERIFY(widgets.selected().contains(widget));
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
    // Exactly the switched cell carries the label; the others must not change along with it.
    for (const DockWidgetCell* other : page->cells())
        QCOMPARE(other->added()->isVisible(), other == shown);

    QTest::mouseClick(shown->toggle(), Qt::LeftButton);
    QVERIFY(!widgets.selected().contains(widget));
    // An empty list must be stored. Had the key been removed, storedSelection would return "none"
    // and this would fail.
    QCOMPARE(storedSelection(), QStringList());
    QVERIFY(!shown->added()->isVisible());
    QCOMPARE(outline(), plain);
    QCOMPARE(page->sampleDock()->preview().sampleWidgets().size(), 0);
}

void TestDockWidgetsPanel::loginToggleTurnsStartingAtLoginOff()
{
    WidgetApps apps(*m_root, {u"clock"_qs}, true);
    DockWidgets widgets(UserDefaults::standard(), false);
    const auto page = widgetsPage(widgets);
    QVERIFY(page);
    QVERIFY(page->loginToggle()->box()->isChecked());
    QTest::mouseClick(page->loginToggle()->box(), Qt::LeftButton);
    QVERIFY(!widgets.startsAtLogin());
    // Compared as an optional, so a missing key doesn't pass for a stored false.
    QCOMPARE(UserDefaults::standard().boolean(DockWidgets::atLoginKey()), std::optional<bool>(false));
    QVERIFY(!page->loginToggle()->box()->isChecked());
    // Turned back on elsewhere, the page follows.
    widgets.setStartsAtLogin(true);
    QVERIFY(page->loginToggle()->box()->isChecked());
}

void TestDockWidgetsPanel::openLoginItemsWhileApprovalWaits_data()
{
    QTest::addColumn<QByteArray>("policy");
    QTest::addColumn<bool>("atLogin");
    QTest::addColumn<bool>("shown");

    // The button needs both conditions at once: a policy that makes login items wait and starting
    // at login switched on. The other two rows each take one of them away.
    QTest::addRow("approval waits and starting at login is on") << QByteArray("approve\n") << true << true;
    QTest::addRow("starting at login is off") << QByteArray("approve\n") << false << false;
    QTest::addRow("login items are allowed") << QByteArray("allow\n") << true << false;
}

void TestDockWidgetsPanel::openLoginItemsWhileApprovalWaits()
{
    QFETCH(QByteArray, policy);
    QFETCH(bool, atLogin);
    QFETCH(bool, shown);

    // Nothing is selected yet, so the button is hidden at first in every row, even where approval
    // will be needed. Switching on the calendar below is what brings it up.
    WidgetApps apps(*m_root, {}, atLogin);
    m_root->writeFile(AppService::policyPath(), policy);
    DockWidgets widgets(UserDefaults::standard(), false);
    const auto page = widgetsPage(widgets);
    QVERIFY(page);
    QVERIFY(!page->openLoginItems()->isVisible());
    QTest::mouseClick(cell(*page, DockWidget::calendar)->toggle(), Qt::LeftButton);
    QCOMPARE(widgets.needsLoginApproval(), shown);
    QCOMPARE(page->openLoginItems()->isVisible(), shown);
    // The remaining steps click the button, which is there only in the waiting row.
    if (!shown)
        return;
    QCOMPARE(page->openLoginItems()->text(), u"Open Login Items…"_qs);
    QTest::mouseClick(page->openLoginItems(), Qt::LeftButton);
    QCOMPARE(readText(SystemSettings::logPath()), loginItemsPane);

    // Starting at login turned off on the page: nothing waits any more.
    QTest::mouseClick(page->loginToggle()->box(), Qt::LeftButton);
    QVERIFY(!page->openLoginItems()->isVisible());
}

void TestDockWidgetsPanel::noticeShowsTheWidgetSetsProblem()
{
    // A bundle without the widget apps.
    m_root->writePreferences(DockWidget::ownerIdentifier(),
                             {{DockWidget::selectionKey(), QStringList()}, {DockWidgets::atLoginKey(), false}});
    TestAppBundle bundle;
    DockWidgets widgets(UserDefaults::standard(), false);
    const auto page = widgetsPage(widgets);
    QVERIFY(page);
    QVERIFY(!page->notice()->isVisible());
    // The missing app is noticed during the click itself, so the notice is checked at once,
    // without waiting.
    QTest::mouseClick(cell(*page, DockWidget::battery)->toggle(), Qt::LeftButton);
    QVERIFY(page->notice()->isVisible());
    QCOMPARE(page->notice()->text(), u"Couldn’t find the Battery widget in Dock Vantrel."_qs);
    // The selection stays as the user set it; the next switch clears the notice.
    QVERIFY(cell(*page, DockWidget::battery)->added()->isVisible());
    QTest::mouseClick(cell(*page, DockWidget::battery)->toggle(), Qt::LeftButton);
    QVERIFY(!page->notice()->isVisible());
}

void TestDockWidgetsPanel::noticeFollowsEachProblem_data()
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

void TestDockWidgetsPanel::noticeFollowsEachProblem()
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
    const QString started = m_root->path(u"started-battery"_qs);
    // Sets up the three cases: a login item without an executable, a complete app under the
    // widget's own identifier, and a complete app under a foreign one.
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
    // Waits, because a failed launch is reported only after the click has returned.
    QTRY_VERIFY(page->notice()->isVisible());
    QCOMPARE(page->notice()->text(), notice);
    QCOMPARE(widgets.notice(), std::optional<QString>(notice));
    // The selection stays as the user set it, stored for the widget hosts.
    QVERIFY(batteryCell->added()->isVisible());
    QCOMPARE(storedSelection(), QStringList{battery.rawValue()});
    // The app must start even when its login item is refused or unknown: starting now and starting
    // at login are separate. Its process writes the marker file later, hence the wait.
    if (bundle != u"no executable")
        QTRY_VERIFY(QFileInfo::exists(started));

    // Changing starting at login clears it: with the login item no longer wanted, or now registered, nothing fails.
    QTest::mouseClick(page->loginToggle()->box(), Qt::LeftButton);
    // The click flips the stored value, so the launch failure row goes from off to on and the two
    // login item rows go from on to off.
    QCOMPARE(widgets.startsAtLogin(), !atLogin);
    QVERIFY(!widgets.notice());
    QVERIFY(!page->notice()->isVisible());
}

void TestDockWidgetsPanel::batteryCellReadsThisMac_data()
{
    QTest::addColumn<bool>("battery");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("faceText");

    QTest::addRow("no internal battery: a dash") << false << u"No internal battery"_qs << u"—"_qs;
    QTest::addRow("a battery at 87 percent") << true << u"87% charged"_qs << u"87%"_qs;
}

void TestDockWidgetsPanel::batteryCellReadsThisMac()
{
    QFETCH(bool, battery);
    QFETCH(QString, detail);
    QFETCH(QString, faceText);

    QTemporaryDir supplies;
    // Points battery readings at a temporary folder. It has to be set before the page is built and
    // stay set until the direct reading further down. Left empty, the folder means no battery.
    const EnvironmentVariable folder("DOCK_VANTREL_POWER_SUPPLY", supplies.path());
    if (battery) {
        m_root->writeFile(supplies.path() + u"/BAT0/type"_qs, "Battery\n");
        m_root->writeFile(supplies.path() + u"/BAT0/capacity"_qs, "87\n");
        m_root->writeFile(supplies.path() + u"/BAT0/status"_qs, "Discharging\n");
    }
    m_root->writePreferences(DockWidget::ownerIdentifier(), {{DockWidget::selectionKey(), QStringList()}});
    DockWidgets widgets(UserDefaults::standard(), false);
    // The standard sources replace the fixed ones here, so the page does a real reading of the
    // folder above.
    const auto page = widgetsPage(widgets, DockWidgetsPanel::Sources::standard());
    QVERIFY(page);
    DockWidgetCell* batteryCell = cell(*page, DockWidget::battery);
    QCOMPARE(batteryCell->detail()->text(), detail);

    // The face is the battery face of that reading.
    const std::optional<BatteryStatus> reading = BatteryStatus::current();
    QCOMPARE(reading.has_value(), battery);
    QCOMPARE(DockWidgetTile::batteryText(reading), faceText);
    const QImage face = batteryCell->face()->grab().toImage();
    QImage expected(face.size(), QImage::Format_ARGB32_Premultiplied);
    // Set before painting, so the painter works in the same logical units as the face's size,
    // while the image keeps the pixel size of the grab.
    expected.setDevicePixelRatio(face.devicePixelRatio());
    expected.fill(batteryCell->box()->palette().color(QPalette::Window));
    QImage drawn = expected;
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        DockWidgetTile(DockWidget::battery, QSizeF(batteryCell->face()->size()), page->moment(), reading)
            .paint(painter);
    }
    QImage other = expected;
    {
        QPainter painter(&other);
        painter.setRenderHint(QPainter::Antialiasing);
        // The reading that the face must not show: none when there is a battery, 87 percent when
        // there is none.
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
                // A pixel counts as different when its red and green distances add up to more than
                // 60; blue is left out. Distances of 40 and 25 give 65 and count, while 40 and 20
                // give exactly 60 and don't.
                count += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) > 60 ? 1 : 0;
            }
        }
        return count;
    };
    // The right drawing only has to be closer than the opposite one, not identical, so small
    // rendering differences don't fail the test.
    QVERIFY2(differences(drawn) < differences(other), qPrintable(QString::number(differences(drawn))));
}

void TestDockWidgetsPanel::refreshesAtEveryWholeMinute()
{
    m_root->writePreferences(DockWidget::ownerIdentifier(), {{DockWidget::selectionKey(), QStringList()}});
    DockWidgets widgets(UserDefaults::standard(), false);
    // 59,850 ms past 15:07 is 15:07:59.850, so the next whole minute is 150 ms away and the test
    // needn't wait long. The shared pointer lets the test move the clock that the page's function
    // reads.
    auto now = std::make_shared<QDateTime>(christmasEve(15, 7).addMSecs(59'850));
    int readings = 0;
    const auto page = widgetsPage(widgets, {[now] { return *now; },
                                            [&readings] {
                                                ++readings;
                                                return std::optional<BatteryStatus>(BatteryStatus{50, false});
                                            }});
    QVERIFY(page);
    // Counted from here, so the test doesn't depend on how many readings building the page takes.
    const int before = readings;
    QCOMPARE(page->moment(), *now);
    const QString analogBefore = cell(*page, DockWidget::analogClock)->detail()->text();
    QCOMPARE(analogBefore, DockWidget(DockWidget::analogClock).detail(*now, BatteryStatus{50, false}));

    *now = christmasEve(15, 8);
    QTRY_COMPARE_WITH_TIMEOUT(page->moment(), christmasEve(15, 8), 2000);
    // One refresh takes exactly one battery reading.
    QCOMPARE(readings, before + 1);
    QCOMPARE(cell(*page, DockWidget::analogClock)->detail()->text(),
             DockWidget(DockWidget::analogClock).detail(christmasEve(15, 8), BatteryStatus{50, false}));
    // Makes sure the two minutes give different texts; otherwise a label that was never refreshed
    // would pass the comparison above.
    QVERIFY(cell(*page, DockWidget::analogClock)->detail()->text() != analogBefore);
}
QTEST_MAIN(TestDockWidgetsPanel)
#include "tst_DockWidgetsPanel.moc"
