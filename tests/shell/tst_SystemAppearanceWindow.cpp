#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/SegmentedPicker.h"
#include "model/AppSettings.h"
#include "platform/UserDefaults.h"
#include "preview/DockVantrelPageTitle.h"
#include "shell/DockVantrelApp.h"
#include "shell/MainWindow.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

// The System Appearance page in the editor's window: listed among the pages, its content at the page margin, its
// pane back on App Windows when entered from another page, and its reopen alert on this window.
class TestSystemAppearanceWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageOpensTheReopenAlertOnThisWindow();
};

void TestSystemAppearanceWindow::pageOpensTheReopenAlertOnThisWindow()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    // No release check reaches the network.
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), false));
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!window.editor()->state().checkingSetup);
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("systemAppearancePage")));

    app.setSection(EditorSection::systemAppearance);
    auto* page = window.findChild<QWidget*>(QStringLiteral("systemAppearancePage"));
    QVERIFY(page);
    QVERIFY(page->isVisible());
    auto* pages = window.findChild<QStackedWidget*>();
    const auto* title = page->findChild<DockVantrelPageTitle*>();
    QVERIFY(title);
    QCOMPARE(title->title(), QStringLiteral("System Appearance"));
    QCOMPARE(title->mapTo(pages, QPoint(0, 0)).x(), 24);

    // The Finder pane is left for another page; coming back starts on App Windows.
    auto* picker = page->findChild<SegmentedPicker*>(QStringLiteral("systemPanePicker"));
    picker->segment(1)->click();
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("finderPanel"))->isVisible());
    app.setSection(EditorSection::settings);
    app.setSection(EditorSection::systemAppearance);
    QCOMPARE(window.editor()->state().systemAppearance.systemPane, SystemAppearancePane::windows);
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("windowsPanel"))->isVisible());

    page->findChild<QPushButton*>(QStringLiteral("applyWindows"))->click();
    auto* alert = window.findChild<QMessageBox*>(QStringLiteral("reopenAllDialog"));
    QVERIFY(alert);
    QTRY_VERIFY(alert->isVisible());
    QCOMPARE(alert->text(), QStringLiteral("Apply and reopen all apps?"));
    QCoreApplication::processEvents();
    QVERIFY(Screenshots::save(window.grab().toImage(), QStringLiteral("editor-window-system-appearance")));
    alert->button(QMessageBox::Cancel)->click();
    QTRY_VERIFY(!window.editor()->state().systemAppearance.confirmReopenAll);
    QVERIFY(!window.editor()->busy());
}

QTEST_MAIN(TestSystemAppearanceWindow)
#include "tst_SystemAppearanceWindow.moc"
