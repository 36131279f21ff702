/*
 * Builds the panel over an engine whose Accessibility answer comes from a lambda and whose Screen
 * Recording answer comes from a property list file, then clicks its widgets and compares texts,
 * symbols and the files left behind. The page holds a plain pointer to the engine and a binding
 * into a Setting, so the tests create both before the page and let the page go first. The
 * Accessibility answer arrives through the event loop and has to be awaited, while the Screen
 * Recording answer is there as soon as the page has been shown.
 */
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SymbolLabel.h"
#include "editor/previews/PermissionRow.h"
#include "editor/previews/WindowPreviewsPanel.h"
#include "extras/DockHoverPreviews.h"
#include "extras/ExtrasPanelRules.h"
#include "platform/PropertyList.h"
#include "platform/ScreenCaptureAccess.h"
#include "platform/SystemSettings.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <memory>

// The Window Previews page driven through its widgets, over a stand-in Mac's permissions.
namespace {

using Status = DockHoverPreviews::Status;

// The line break belongs to the expected value: the whole log is compared with it, so a second
// opened pane would fail the test too.
const QString accessibilityPane =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility\n");
const QString screenCapturePane =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture\n");

// A file that can't be opened reads as empty text, so a missing log turns up as a failed
// comparison with the expected pane.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Changes only the file. An engine that has already read the old answer keeps it until it looks
// again.
void grantScreenRecording(const TestRoot& root, bool granted)
{
    root.writeFile(ScreenCaptureAccess::path(), PropertyList::toXml(QVariantMap{{u"granted"_qs, granted}}).value());
}

// The hover setting as the application keeps it.
struct Setting
{
    bool on = false;
    // Both lambdas capture this, so the Setting must neither move nor go away while a page uses
    // the binding.
    EditorBinding<bool> binding()
    {
        return {[this] { return on; },
                [this](const bool& value) {
                    on = value;
                }};
    }
};

} // namespace

// QTest runs init() and cleanup() around each test function and around each of its data rows, so
// no two rows share a root.
class TestWindowPreviewsPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fusion is drawn by Qt itself, so the widgets don't depend on the platform's native style.
    // QApplication takes ownership of the style object.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void init() { m_root = std::make_unique<TestRoot>(); }
    // The page and the engine are locals of the test function and are already destroyed here, so
    // neither outlives the root.
    void cleanup() { m_root.reset(); }

    void statusLineByPermissions_data();
    void statusLineByPermissions();
    void statusLineShowsEveryEngineStatus();
    void hoverToggleWritesTheSetting();
    void permissionRows_data();
    void permissionRows();
    void grantButtonsAskForTheirPermission_data();
    void grantButtonsAskForTheirPermission();
    void shownPageReadsThePermissionsAndLeavesTheMonitorToTheWindow();

private:
    // An engine whose Accessibility probe answers readable and whose Screen Recording is the stand-in's file,
    // both read as the page appears.
    std::unique_ptr<DockHoverPreviews> engine(bool readable, bool screenRecording);
    // Returns null when the window isn't exposed in time; callers check the pointer before they
    // use it.
    std::unique_ptr<WindowPreviewsPanel> windowPreviewsPage(DockHoverPreviews& engine, Setting& setting);

    std::unique_ptr<TestRoot> m_root;
};

std::unique_ptr<DockHoverPreviews> TestWindowPreviewsPanel::engine(bool readable, bool screenRecording)
{
    // The file has to be in place before the page is shown, because showing the page is what makes
    // the engine read it.
    grantScreenRecording(*m_root, screenRecording);
    auto engine = std::make_unique<DockHoverPreviews>();
    // The lambda keeps its own copy of readable, since it is called after this function has
    // returned.
    engine->setAccessibilityProbe([readable] { return readable; });
    return engine;
}

std::unique_ptr<WindowPreviewsPanel> TestWindowPreviewsPanel::windowPreviewsPage(DockHoverPreviews& engine,
                                                                                 Setting& setting)
{
    // The page refers to the caller's engine and setting without owning them. Callers declare it
    // last, so it is destroyed first.
    auto page = std::make_unique<WindowPreviewsPanel>(setting.binding(), &engine);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

void TestWindowPreviewsPanel::statusLineByPermissions_data()
{
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<bool>("accessibility");
    QTest::addColumn<bool>("screenRecording");
    QTest::addColumn<QString>("line");

    // Taken from the engine rather than spelled out, so this row checks that the page passes the
    // engine's text on, whatever its wording.
    const QString ready = DockHoverPreviews::text(Status::ready);
    QTest::addRow("on with both permissions: the engine's status") << true << true << true << ready;
    QTest::addRow("on without Accessibility")
        << true << false << true << u"Accessibility access required. Window previews aren’t active yet."_qs;
    QTest::addRow("on without Screen Recording")
        << true << true << false << u"Screen Recording access required. Window previews aren’t active yet."_qs;
    QTest::addRow("on without either")
        << true << false << false
        << u"Accessibility and Screen Recording access required. Window previews aren’t active yet."_qs;
    // With the toggle off the permissions don't matter: both rows expect the same "Off", with no
    // word about missing access.
    QTest::addRow("off with both permissions") << false << true << true << u"Off"_qs;
    QTest::addRow("off without either") << false << false << false << u"Off"_qs;
}

void TestWindowPreviewsPanel::statusLineByPermissions()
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
    // Waits as well, because the line has to follow the answer that has just arrived.
    QTRY_COMPARE(page->statusLine()->text(), line);
    QCOMPARE(previews->hasScreenRecording(), screenRecording);
    QCOMPARE(page->hoverToggle()->box()->isChecked(), toggle);
}

// Asks the rule directly, without a page, so the engine needn't be brought into each state. With
// the toggle and both permissions on, the engine's text comes through unchanged; with the toggle
// off, the same status gives "Off".
void TestWindowPreviewsPanel::statusLineShowsEveryEngineStatus()
{
    for (Status status : {Status::ready, Status::noApplication, Status::starting, Status::noWindow, Status::showing,
                          Status::failed, Status::focusFailed}) {
        QCOMPARE(ExtrasPanelRules::hoverStatusLine(true, true, true, status), DockHoverPreviews::text(status));
        QCOMPARE(ExtrasPanelRules::hoverStatusLine(false, true, true, status), u"Off"_qs);
    }
}

void TestWindowPreviewsPanel::hoverToggleWritesTheSetting()
{
    const auto previews = engine(true, true);
    Setting setting;
    const auto page = windowPreviewsPage(*previews, setting);
    QVERIFY(page);
    // Needs no waiting: "Off" doesn't depend on the Accessibility answer, unlike the ready text
    // awaited after the first click.
    QCOMPARE(page->statusLine()->text(), u"Off"_qs);
    QCOMPARE(page->hoverToggle()->box()->accessibleName(), u"Show live previews when hovering over Dock icons"_qs);
    QTest::mouseClick(page->hoverToggle()->box(), Qt::LeftButton);
    QVERIFY(setting.on);
    QTRY_COMPARE(page->statusLine()->text(), DockHoverPreviews::text(Status::ready));
    QTest::mouseClick(page->hoverToggle()->box(), Qt::LeftButton);
    QVERIFY(!setting.on);
    QCOMPARE(page->statusLine()->text(), u"Off"_qs);

    // A change made elsewhere shows once the page is refreshed.
    setting.on = true;
    page->refresh();
    QVERIFY(page->hoverToggle()->box()->isChecked());
}

// The two mixed rows matter most: a row wired to the other permission would still pass when both
// answers are equal.
void TestWindowPreviewsPanel::permissionRows_data()
{
    QTest::addColumn<bool>("accessibility");
    QTest::addColumn<bool>("screenRecording");

    QTest::addRow("both granted") << true << true;
    QTest::addRow("only Accessibility granted") << true << false;
    QTest::addRow("only Screen Recording granted") << false << true;
    QTest::addRow("neither granted") << false << false;
}

void TestWindowPreviewsPanel::permissionRows()
{
    QFETCH(bool, accessibility);
    QFETCH(bool, screenRecording);

    const auto previews = engine(accessibility, screenRecording);
    Setting setting{true};
    const auto page = windowPreviewsPage(*previews, setting);
    QVERIFY(page);
    QTRY_COMPARE(previews->hasAccessibility(), accessibility);
    const QList<std::pair<PermissionRow*, bool>> rows{{page->accessibilityRow(), accessibility},
                                                      {page->screenRecordingRow(), screenRecording}};
    for (const auto& [row, granted] : rows) {
        QCOMPARE(row->granted(), granted);
        QCOMPARE(row->state()->text(), granted ? u"Granted"_qs : u"Access needed"_qs);
        QCOMPARE(row->state()->symbol(), granted ? u"checkmark.circle"_qs : u"info.circle"_qs);
        // A granted row only hides its button, so the text and accessible name below are checked
        // in both cases.
        QCOMPARE(row->grantButton()->isVisible(), !granted);
        QCOMPARE(row->grantButton()->text(), u"Grant Access…"_qs);
        QCOMPARE(row->grantButton()->accessibleName(), u"Grant "_qs + row->name() + u" Access"_qs);
    }
    // The loop builds the expected button name from the row's own name, so a wrong name would pass
    // there. These two lines pin the real wording.
    QCOMPARE(page->accessibilityRow()->name(), u"Accessibility"_qs);
    QCOMPARE(page->screenRecordingRow()->grantButton()->accessibleName(), u"Grant Screen Recording Access"_qs);
}

void TestWindowPreviewsPanel::grantButtonsAskForTheirPermission_data()
{
    QTest::addColumn<bool>("screenRecording"); // the row whose button is clicked
    QTest::addColumn<QString>("pane");

    QTest::addRow("Accessibility opens its privacy pane") << false << accessibilityPane;
    QTest::addRow("Screen Recording prompts and opens its privacy pane") << true << screenCapturePane;
}

void TestWindowPreviewsPanel::grantButtonsAskForTheirPermission()
{
    QFETCH(bool, screenRecording);
    QFETCH(QString, pane);

    // Both permissions start out missing, so both rows show a button to click.
    const auto previews = engine(false, false);
    Setting setting{true};
    const auto page = windowPreviewsPage(*previews, setting);
    QVERIFY(page);
    PermissionRow* row = screenRecording ? page->screenRecordingRow() : page->accessibilityRow();
    QTest::mouseClick(row->grantButton(), Qt::LeftButton);
    QCOMPARE(readText(SystemSettings::logPath()), pane);
    if (screenRecording) {
        // A missing or unreadable file becomes an empty map, whose requestCount reads as 0 and
        // fails the comparison with 1.
        const QVariantMap file =
            PropertyList::fromXml(readText(ScreenCaptureAccess::path()).toUtf8()).value_or(QVariant()).toMap();
        QCOMPARE(file.value(u"requestCount"_qs).toInt(), 1);
    }

    // The user grants it in System Settings; the page shows it once the engine has looked again, as the window's
    // Accessibility monitor has it do while this page shows.
    if (screenRecording)
        grantScreenRecording(*m_root, true);
    else
        previews->setAccessibilityProbe([] { return true; });
    previews->monitorAccessibility(true);
    // This second click comes after the grant, and the row must still end up granted with its
    // button hidden. The pane log was compared before it and isn't looked at again.
    QTest::mouseClick(row->grantButton(), Qt::LeftButton);
    QTRY_VERIFY(row->granted());
    QVERIFY(!row->grantButton()->isVisible());
}

void TestWindowPreviewsPanel::shownPageReadsThePermissionsAndLeavesTheMonitorToTheWindow()
{
    const auto previews = engine(true, true);
    // The file already says granted, yet the engine answers no: nothing has made it read the file
    // so far.
    QVERIFY(!previews->hasScreenRecording());
    Setting setting{true};
    auto page = std::make_unique<WindowPreviewsPanel>(setting.binding(), previews.get());
    page->show();
    // Checked without waiting, so the reading has to happen within show() itself.
    QVERIFY(previews->hasScreenRecording());
    QTRY_VERIFY(previews->hasAccessibility());
    QTRY_COMPARE(page->screenRecordingRow()->state()->text(), u"Granted"_qs);
    // Showing the page read both permissions but didn't start the monitor, which is left to the
    // owner of the engine.
    QVERIFY(!previews->isMonitoringAccessibility());

    // Access revoked while the window's monitor runs: the row follows.
    previews->monitorAccessibility(true);
    previews->setAccessibilityProbe([] { return false; });
    QTRY_VERIFY_WITH_TIMEOUT(!previews->hasAccessibility(), 5000);
    // Compared at once: when the engine's answer has changed, the row must have changed with it.
    QCOMPARE(page->accessibilityRow()->state()->text(), u"Access needed"_qs);

    // Hidden or gone, the page leaves the monitor to its owner.
    page->hide();
    // Hiding and destroying the page are checked separately, since either one could have stopped a
    // monitor that the page didn't start.
    QVERIFY(previews->isMonitoringAccessibility());
    page.reset();
    QVERIFY(previews->isMonitoringAccessibility());
    previews->stopMonitoringAccessibility();
}

// Supplies main() with a QApplication. The moc file is included below because a class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(TestWindowPreviewsPanel)
#include "tst_WindowPreviewsPanel.moc"
