#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "shell/DockVantrelApp.h"
#include "shell/GettingStarted.h"
#include "shell/MainWindow.h"
#include "shell/PageSwitch.h"
#include "support/Screenshots.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsTheEditorSeededFromThisMac();
    void setupSheetOnboardsOnceAndRefreshesTheSnapshot();
    void pageSwitchSelectsTheSectionAndFollowsIt();
    void sipStatusOfTheDockPageOpensTheRequirements();
};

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
    auto* sheet = window.findChild<GettingStarted*>();
    QVERIFY(sheet);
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
    QCOMPARE(editor->state().setup.sip, SIPStatus::disabled);

    window.presentSetup();
    sheet = window.findChild<GettingStarted*>();
    QVERIFY(!sheet->text().isOnboarding());
    QCOMPARE(sheet->text().title(), QStringLiteral("System Integrity Protection Requirements"));
    sheet->findChild<QPushButton*>(QStringLiteral("continue"))->click();
    QTRY_VERIFY(!window.findChild<GettingStarted*>());
}

void TestMainWindow::pageSwitchSelectsTheSectionAndFollowsIt()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    auto* menu = window.findChild<PageSwitch*>()->menu();
    QCOMPARE(menu->count(), EditorSections::allCases().size());
    QCOMPARE(menu->itemText(1), QStringLiteral("Dock"));
    QCOMPARE(menu->currentText(), QStringLiteral("Overview"));
    QVERIFY(!window.dockPage() && !window.aboutPage());

    menu->setCurrentIndex(1);
    Q_EMIT menu->activated(1);
    QCOMPARE(app.section(), EditorSection::dock);
    QVERIFY(window.dockPage());
    QVERIFY(!window.aboutPage());

    // A section chosen elsewhere, as the About command does, moves the switch too.
    app.setSection(EditorSection::about);
    QCOMPARE(menu->currentText(), QStringLiteral("About"));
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
    QCOMPARE(status->text(), QStringLiteral("SIP is disabled"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
