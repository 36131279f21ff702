#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/DockIconEffectControls.h"
#include "extras/DockHoverPreviews.h"
#include "model/AppSettings.h"
#include "model/DockThemeDetails.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"
#include "preview/DockAppearanceSample.h"
#include "preview/DockPreviewWidget.h"
#include "preview/DockVantrelPageTitle.h"
#include "preview/MacPreviewMedia.h"
#include "shell/DockVantrelAbout.h"
#include "shell/DockVantrelApp.h"
#include "shell/EditorSidebar.h"
#include "shell/GettingStarted.h"
#include "shell/MainWindow.h"
#include "shell/SidebarButton.h"
#include "support/Screenshots.h"
#include "support/StandInApps.h"
#include "support/TestAppBundle.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <memory>
#include <mutex>

Q_DECLARE_METATYPE(EditorSection)

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    // First: the desktop photo and the Classic 3D shelf are got once per process.
    void dockPageFirstSelectedAfterTheFirstShowIsWholeAtOnce();
    void holdsTheEditorSeededFromThisMac();
    void setupSheetOnboardsOnceAndRefreshesTheSnapshot();
    void sidebarSelectsTheSectionAndFollowsIt();
    void sipStatusOfTheDockPageOpensTheRequirements();
    void windowShowsBeforeReadinessAndTheSheetWaitsForIt();
    void samplePresetShowsTheSampleSheetUntilItCloses();
    void settingsSectionShowsTheSettingsPage();
    void pagesStartTheirContentAtOneMargin_data();
    void pagesStartTheirContentAtOneMargin();
    void aboutSectionMakesItsPageWhenFirstSelected();
    void dockPageProfileMenuOpensTheSheetsOnThisWindow();
    void firstShownWindowStartsTheSelectedWidgets();
    void accessibilityMonitorFollowsThePageAndTheApplicationState();
    void activationRefreshRunsTheToolsOffTheMainThread();
};

// A window's readiness check may outlive it and its Mac; it must not fill the per-process caches that the next
// test's Mac starts from.
void TestMainWindow::cleanup()
{
    QThreadPool::globalInstance()->waitForDone();
}

void TestMainWindow::dockPageFirstSelectedAfterTheFirstShowIsWholeAtOnce()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    // The Dock page's part of the editor is made when the page is first selected.
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("dockPanel")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Its slow parts are got off the main thread once the window has shown.
    QTRY_VERIFY_WITH_TIMEOUT(DockThemeDetails::classicShelfDrawn(), 30000);
    bool photoRead = false;
    MacPreviewMedia::whenDesktopPhotoRead(
        &window, [&photoRead](const std::optional<QImage>& photo) { photoRead = photo.has_value(); });
    QTRY_VERIFY_WITH_TIMEOUT(photoRead, 30000);
    app.setSection(EditorSection::dock);
    const auto* sample = window.dockPage()->findChild<DockPreviewWidget*>(QStringLiteral("dockSample"));
    QVERIFY(sample->photoReady());
    QVERIFY(!window.dockPage()->findChild<QLabel*>(QStringLiteral("presetMatch"))->text().isEmpty());
}

void TestMainWindow::holdsTheEditorSeededFromThisMac()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setSip("enabled");
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    Varnokit* editor = window.editor();
    QVERIFY(editor);
    QCOMPARE(editor->bindings().section(), EditorSection::overview);
    QCOMPARE(editor->bindings().appearance(), DockVantrelAppearance::system);
    QVERIFY(editor->bindings().showsMenuBarIcon());
    QVERIFY(!editor->bindings().showHoverPreviews());
    editor->bindings().section.write(EditorSection::about);
    QCOMPARE(editor->bindings().section(), EditorSection::about);

    QTRY_VERIFY(!editor->state().checkingSetup);
    QCOMPARE(editor->state().setup.sip, SIPStatus::enabled);
    QCOMPARE(editor->state().setup.featureBlock(), QStringLiteral("Unavailable with SIP enabled"));
    QCOMPARE(editor->state().startup, DockStartup::State());
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("statusLine")));
}

void TestMainWindow::setupSheetOnboardsOnceAndRefreshesTheSnapshot()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setSip("enabled");
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    Varnokit* editor = window.editor();

    window.presentSetup();
    QTRY_VERIFY(window.findChild<GettingStarted*>());
    auto* sheet = window.findChild<GettingStarted*>();
    QVERIFY(sheet->isVisible());
    QVERIFY(editor->state().showSetup);
    QVERIFY(sheet->text().isOnboarding());
    QCOMPARE(sheet->text().title(), QStringLiteral("Welcome to Dock Vantrel"));

    // SIP turned off meanwhile; the sheet goes away without Continue.
    mac.setSip("disabled");
    sheet->reject();
    QTRY_VERIFY(!window.findChild<GettingStarted*>());
    QVERIFY(!editor->state().showSetup);
    QVERIFY(editor->settings().hasSeenSetup());
    QTRY_COMPARE(editor->state().setup.sip, SIPStatus::disabled);

    window.presentSetup();
    sheet = window.findChild<GettingStarted*>();
    QVERIFY(!sheet->text().isOnboarding());
    QCOMPARE(sheet->text().title(), QStringLiteral("System Integrity Protection Requirements"));
    sheet->findChild<QPushButton*>(QStringLiteral("continue"))->click();
    QTRY_VERIFY(!window.findChild<GettingStarted*>());
}

void TestMainWindow::sidebarSelectsTheSectionAndFollowsIt()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    EditorSidebar* sidebar = window.sidebar();
    QVERIFY(sidebar);
    QCOMPARE(sidebar->findChildren<SidebarButton*>(QStringLiteral("sidebarEntry")).size(),
             EditorSections::allCases().size());
    QCOMPARE(sidebar->entry(EditorSection::dock)->text(), QStringLiteral("Dock"));
    QVERIFY(sidebar->entry(EditorSection::overview)->isSelected());
    QVERIFY(!window.dockPage() && !window.aboutPage());

    sidebar->entry(EditorSection::dock)->click();
    QCOMPARE(app.section(), EditorSection::dock);
    QVERIFY(window.dockPage());
    QVERIFY(!window.aboutPage());
    QVERIFY(sidebar->entry(EditorSection::dock)->isSelected());
    QVERIFY(!sidebar->entry(EditorSection::overview)->isSelected());

    // A section chosen elsewhere, as the About command does, moves the highlight too.
    app.setSection(EditorSection::about);
    QVERIFY(sidebar->entry(EditorSection::about)->isSelected());
    QVERIFY(!sidebar->entry(EditorSection::dock)->isSelected());
    QVERIFY(window.aboutPage());
    QVERIFY(!window.dockPage());
}

void TestMainWindow::sipStatusOfTheDockPageOpensTheRequirements()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setSip("enabled");
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    QTRY_VERIFY(!window.editor()->state().checkingSetup);
    app.setSection(EditorSection::dock);
    auto* status = window.dockPage()->findChild<QAbstractButton*>(QStringLiteral("securityStatus"));
    QVERIFY(status);
    QCOMPARE(status->text(), QStringLiteral("SIP is enabled"));
    QCOMPARE(status->toolTip(), QStringLiteral("Unavailable with SIP enabled"));
    QVERIFY(Screenshots::save(window.grab().toImage(), QStringLiteral("editor-window-dock")));

    status->click();
    auto* sheet = window.findChild<GettingStarted*>();
    QVERIFY(sheet);
    QVERIFY(window.editor()->state().showSetup);
    // A second request while the sheet is open opens no second sheet.
    status->click();
    QCOMPARE(window.findChildren<GettingStarted*>().size(), 1);

    mac.setSip("disabled");
    sheet->reject();
    QTRY_VERIFY(!window.findChild<GettingStarted*>());
    QTRY_COMPARE(status->text(), QStringLiteral("SIP is disabled"));
}

void TestMainWindow::windowShowsBeforeReadinessAndTheSheetWaitsForIt()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setSip("enabled");
    // csrutil answers once the file "answer" exists, and logs each run.
    const QString csrutil = MacRoot::path(QStringLiteral("/usr/bin/csrutil"));
    const QString answer = mac.root().path(QStringLiteral("answer"));
    const QString log = mac.root().path(QStringLiteral("csrutil.log"));
    QVERIFY(QFile::rename(csrutil, csrutil + QStringLiteral(".real")));
    writeScript(csrutil, QStringLiteral("echo run >> '%1'\nwhile [ ! -e '%2' ]; do sleep 0.02; done\n"
                                        "exec '%3.real' \"$@\"\n")
                             .arg(log, answer, csrutil));

    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Varnokit* editor = window.editor();
    QVERIFY(editor->state().checkingSetup);

    // The sheet asked for meanwhile waits for the snapshot instead of taking one of its own.
    window.presentSetup();
    QVERIFY(editor->state().showSetup);
    QVERIFY(!window.setupSheet());
    mac.root().writeFile(answer, "");
    QTRY_VERIFY_WITH_TIMEOUT(window.setupSheet(), 15000);
    QVERIFY(!editor->state().checkingSetup);
    QCOMPARE(window.setupSheet()->text().setup(), editor->state().setup);
    QCOMPARE(window.setupSheet()->text().setup().sip, SIPStatus::enabled);
    QVERIFY(window.setupSheet()->text().isOnboarding());
    QCOMPARE(readText(log), QStringLiteral("run\n"));
    window.setupSheet()->reject();
    QTRY_VERIFY(!window.setupSheet());
}

void TestMainWindow::samplePresetShowsTheSampleSheetUntilItCloses()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Varnokit* editor = window.editor();
    const DockStyle draft = editor->currentStyle();

    editor->state().dock.samplePreset = DockPreset::classic;
    Q_EMIT editor->stateChanged();
    DockAppearanceSample* sheet = window.presetSampleSheet();
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    QCOMPARE(sheet->windowModality(), Qt::WindowModal);
    QCOMPARE(sheet->parentWidget(), &window);
    QCOMPARE(sheet->sample(), DockAppearanceSampleState::fromPreset(DockPreset::classic));
    // Another change while it is open opens no second sheet.
    Q_EMIT editor->stateChanged();
    QCOMPARE(window.findChildren<DockAppearanceSample*>().size(), 1);

    sheet->findChild<QPushButton*>(QStringLiteral("done"))->click();
    QTRY_VERIFY(!window.findChild<DockAppearanceSample*>());
    QVERIFY(!window.presetSampleSheet());
    QCOMPARE(editor->state().dock.samplePreset, std::nullopt);
    QCOMPARE(editor->currentStyle(), draft);

    // From the Dock Icons page the sheet carries the icon effect controls.
    app.setSection(EditorSection::icons);
    editor->state().dock.samplePreset = DockPreset::apple;
    Q_EMIT editor->stateChanged();
    QVERIFY(window.presetSampleSheet());
    QCOMPARE(window.presetSampleSheet()->windowTitle(), QStringLiteral("Dock icons preview"));
    QVERIFY(window.presetSampleSheet()->findChild<DockIconEffectControls*>());
    window.presetSampleSheet()->reject();
    QTRY_VERIFY(!window.presetSampleSheet());
}

void TestMainWindow::pagesStartTheirContentAtOneMargin_data()
{
    QTest::addColumn<EditorSection>("section");
    QTest::addRow("About") << EditorSection::about;
    QTest::addRow("Dock") << EditorSection::dock;
    QTest::addRow("App Icons") << EditorSection::appIcons;
    QTest::addRow("Settings") << EditorSection::settings;
}

void TestMainWindow::pagesStartTheirContentAtOneMargin()
{
    QFETCH(EditorSection, section);
    SetupMac mac;
    QVERIFY(mac.ready());
    // No release check reaches the network.
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), false));
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    app.setSection(section);
    auto* pages = window.findChild<QStackedWidget*>();
    QVERIFY(pages);
    QWidget* page = pages->currentWidget();
    QVERIFY(page);
    const DockVantrelPageTitle* title = nullptr;
    for (const DockVantrelPageTitle* candidate : page->findChildren<DockVantrelPageTitle*>()) {
        if (candidate->isVisible())
            title = candidate;
    }
    QVERIFY(title);
    // The title's left edge is where the page's content starts.
    QCOMPARE(title->mapTo(pages, QPoint(0, 0)).x(), 24);
}

void TestMainWindow::settingsSectionShowsTheSettingsPage()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    window.show();
    QTRY_VERIFY(!window.editor()->state().checkingSetup);
    QVERIFY(!window.settingsPage());
    // Made when first selected.
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("settingsPanel")));
    app.setSection(EditorSection::settings);
    QWidget* page = window.settingsPage();
    QVERIFY(page);
    QVERIFY(page->isVisible());

    // Its reset button asks on this window before anything changes.
    page->findChild<QPushButton*>(QStringLiteral("resetEverything"))->click();
    auto* dialog = window.findChild<QMessageBox*>(QStringLiteral("resetEverythingDialog"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    dialog->button(QMessageBox::Cancel)->click();
    QTRY_VERIFY(!window.editor()->state().showResetEverything);
    QVERIFY(!window.editor()->busy());
    QVERIFY(Screenshots::save(window.grab().toImage(), QStringLiteral("editor-window-settings")));
}

void TestMainWindow::aboutSectionMakesItsPageWhenFirstSelected()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.findChild<DockVantrelAbout*>());
    app.setSection(EditorSection::about);
    DockVantrelAbout* page = window.aboutPage();
    QVERIFY(page);
    QVERIFY(page->isVisible());
    // The window's smallest size holds the page as it did when the page was made with the window.
    QCOMPARE(window.minimumSize(), QSize(760, 660).expandedTo(window.minimumSizeHint()));
    QVERIFY(window.minimumHeight() >= page->minimumSizeHint().height());
    app.setSection(EditorSection::overview);
    app.setSection(EditorSection::about);
    QCOMPARE(window.aboutPage(), page);
    QCOMPARE(window.findChildren<DockVantrelAbout*>().size(), 1);
}

void TestMainWindow::dockPageProfileMenuOpensTheSheetsOnThisWindow()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    app.setSection(EditorSection::dock);
    MainWindow window(app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Varnokit* editor = window.editor();
    auto menuItem = [&window](const QString& text) -> QAction* {
        for (QAction* action : window.dockActionBar()->findChild<QMenu*>()->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    };

    menuItem(QStringLiteral("Save New Profile…"))->trigger();
    auto* sheet = window.findChild<QDialog*>(QStringLiteral("saveProfileDialog"));
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    QCOMPARE(sheet->windowModality(), Qt::WindowModal);
    auto* name = sheet->findChild<QLineEdit*>(QStringLiteral("profileName"));
    QTest::keyClicks(name, QStringLiteral("Evening"));
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_VERIFY(!window.findChild<QDialog*>(QStringLiteral("saveProfileDialog")));
    QCOMPARE(editor->state().profiles.list.size(), 1);
    QCOMPARE(editor->activeProfile()->name, QStringLiteral("Evening"));

    menuItem(QStringLiteral("Delete Selected Profile…"))->trigger();
    auto* confirm = window.findChild<QMessageBox*>(QStringLiteral("deleteProfileDialog"));
    QVERIFY(confirm);
    QTRY_VERIFY(confirm->isVisible());
    confirm->findChild<QPushButton*>(QStringLiteral("confirm"))->click();
    QTRY_VERIFY(editor->state().profiles.list.isEmpty());
    QCOMPARE(editor->state().status, QStringLiteral("Deleted “Evening”."));
}

// Once per process: a window shown later starts no widget, even one that is no longer running.
void TestMainWindow::firstShownWindowStartsTheSelectedWidgets()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    StandInApps::KillListedApps kill;
    TestAppBundle bundle;
    const DockWidget clock = DockWidget::clock;
    const QString started = mac.root().path(QStringLiteral("started-clock"));
    bundle.addLoginItemApp(clock.bundleName(), clock.bundleIdentifier(), started);
    mac.root().writePreferences(
        QStringLiteral("local.varnokit"),
        {{DockWidget::selectionKey(), QStringList{QStringLiteral("clock")}}, {DockWidgets::atLoginKey(), false}});
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    {
        MainWindow window(app);
        QVERIFY(readText(started).isEmpty());
        window.show();
        QTRY_COMPARE(readText(started).count(u'\n'), 1);
    }
    for (const RunningApplications::Application& running : DockWidgets::running(clock))
        Workspace::terminate(running);
    QTRY_VERIFY(DockWidgets::running(clock).isEmpty());
    MainWindow second(app);
    second.show();
    QTest::qWait(300);
    QCOMPARE(readText(started).count(u'\n'), 1);
}

void TestMainWindow::accessibilityMonitorFollowsThePageAndTheApplicationState()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    DockHoverPreviews& previews = app.hoverPreviews();
    // When each check started, in milliseconds of a steady clock; the checks run on the thread pool.
    struct Checks
    {
        std::mutex lock;
        QList<qint64> times;
        qsizetype count()
        {
            const std::lock_guard guard(lock);
            return times.size();
        }
        qint64 interval(qsizetype later)
        {
            const std::lock_guard guard(lock);
            return times.at(later) - times.at(later - 1);
        }
    };
    auto checks = std::make_shared<Checks>();
    previews.setAccessibilityProbe([checks] {
        const std::lock_guard guard(checks->lock);
        checks->times.append(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
        return true;
    });
    MainWindow window(app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!previews.isMonitoringAccessibility());
    QTest::mouseClick(window.sidebar()->entry(EditorSection::permissions), Qt::LeftButton);
    QVERIFY(previews.isMonitoringAccessibility());
    // The Dock page's Appearance pane with no tint drafted or applied needs no watch.
    QTest::mouseClick(window.sidebar()->entry(EditorSection::dock), Qt::LeftButton);
    QVERIFY(!previews.isMonitoringAccessibility());
    window.editor()->editDraftDetails([](DockThemeDetails& details) { details.useTint = true; });
    QVERIFY(previews.isMonitoringAccessibility());
    window.editor()->changeState([](VarnokitState& state) { state.dock.dockPane = DockPane::settings; });
    QVERIFY(!previews.isMonitoringAccessibility());

    QTest::mouseClick(window.sidebar()->entry(EditorSection::windowPreviews), Qt::LeftButton);
    QVERIFY(previews.isMonitoringAccessibility());
    // The first check has answered (the platform may have restarted the watch as the window became active), so
    // the next one is a check of its own.
    QTRY_VERIFY(previews.hasAccessibility());
    QApplication::processEvents();
    const qsizetype before = checks->count();

    // Inactive: the watch starts again with a check at once, then waits 6 s (a coarse timer may fire up to 5 %
    // early).
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    QTRY_COMPARE(checks->count(), before + 1);
    QTRY_COMPARE_WITH_TIMEOUT(checks->count(), before + 2, 30000);
    QVERIFY2(checks->interval(before + 1) >= 5700, qPrintable(QString::number(checks->interval(before + 1))));

    // Active again: a check at once (the activation refresh's shares it) and the next one 3 s later.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    QTRY_COMPARE(checks->count(), before + 3);
    QTRY_COMPARE_WITH_TIMEOUT(checks->count(), before + 4, 30000);
    QVERIFY2(checks->interval(before + 3) >= 2850, qPrintable(QString::number(checks->interval(before + 3))));
    // Shorter than while inactive, however slow the machine runs both.
    QVERIFY2(checks->interval(before + 3) < checks->interval(before + 1),
             qPrintable(u"%1 ms against %2 ms"_qs.arg(checks->interval(before + 3)).arg(checks->interval(before + 1))));

    QTest::mouseClick(window.sidebar()->entry(EditorSection::overview), Qt::LeftButton);
    QVERIFY(!previews.isMonitoringAccessibility());
}

void TestMainWindow::activationRefreshRunsTheToolsOffTheMainThread()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    AppSettings::setHasSeenSetup(true);
    // csrutil answers while the file "answer" exists, and logs each run.
    const QString csrutil = MacRoot::path(QStringLiteral("/usr/bin/csrutil"));
    const QString answer = mac.root().path(QStringLiteral("answer"));
    const QString log = mac.root().path(QStringLiteral("csrutil.log"));
    QVERIFY(QFile::rename(csrutil, csrutil + QStringLiteral(".real")));
    writeScript(csrutil, QStringLiteral("echo run >> '%1'\nwhile [ ! -e '%2' ]; do sleep 0.02; done\n"
                                        "exec '%3.real' \"$@\"\n")
                             .arg(log, answer, csrutil));
    mac.root().writeFile(answer, "");
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Varnokit* editor = window.editor();
    QTRY_VERIFY_WITH_TIMEOUT(!editor->state().checkingSetup, 30000);
    const int runs = int(readText(log).count(u'\n'));

    // The tool hangs now: becoming active returns at once and the window keeps answering while it runs.
    QVERIFY(QFile::remove(answer));
    QElapsedTimer clock;
    clock.start();
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(editor->state().checkingSetup);
    QTRY_COMPARE(int(readText(log).count(u'\n')), runs + 1);
    bool answered = false;
    QTimer::singleShot(0, &window, [&answered] { answered = true; });
    QTRY_VERIFY(answered);
    // Becoming active again while the snapshot is on its way starts no second run.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    mac.root().writeFile(answer, "");
    QTRY_VERIFY_WITH_TIMEOUT(!editor->state().checkingSetup, 30000);
    QCOMPARE(int(readText(log).count(u'\n')), runs + 1);
}

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
