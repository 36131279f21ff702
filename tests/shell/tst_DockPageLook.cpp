#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/SegmentedPicker.h"
#include "shell/DockVantrelApp.h"
#include "shell/DockVantrelColorScheme.h"
#include "shell/MainWindow.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

namespace {

// Every text shown whole: no widget narrower than its minimum, nothing shorter than its lines.
void verifyNothingClipped(const QWidget& page)
{
    for (const QWidget* widget : page.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        const QString name =
            QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
        QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), qPrintable(name));
        if (widget->hasHeightForWidth())
            QVERIFY2(widget->height() >= widget->heightForWidth(widget->width()), qPrintable(name));
        else if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget))
            QVERIFY2(widget->height() >= widget->sizeHint().height(), qPrintable(name));
    }
}

// The controls of the Dock page and its bar, without the scroll area's own bars.
QList<QWidget*> pageControls(const MainWindow& window)
{
    QList<QWidget*> controls = window.dockPage()->findChild<QWidget*>(u"dockPanel"_qs)->findChildren<QWidget*>();
    controls += window.dockActionBar()->findChildren<QWidget*>();
    return controls;
}

} // namespace

class TestDockPageLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        QApplication::setPalette(DockVantrelColorScheme::palette(false));
    }
    void screenshots_data();
    void screenshots();
    void resetAreaFollowsThePane();
    void pageAndBarAreDisabledWhileBusy();
};

void TestDockPageLook::screenshots_data()
{
    QTest::addColumn<bool>("settingsPane");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("dark");

    QTest::addRow("Appearance, locked, light") << false << true << false;
    QTest::addRow("Appearance, locked, dark") << false << true << true;
    QTest::addRow("Appearance, available, light") << false << false << false;
    QTest::addRow("Appearance, available, dark") << false << false << true;
    QTest::addRow("Dock Settings, light") << true << true << false;
    QTest::addRow("Dock Settings, dark") << true << true << true;
}

void TestDockPageLook::screenshots()
{
    QFETCH(bool, settingsPane);
    QFETCH(bool, locked);
    QFETCH(bool, dark);
    SetupMac mac;
    QVERIFY(mac.ready());
    if (locked)
        mac.setSip("enabled");
    QApplication::setPalette(DockVantrelColorScheme::palette(dark));
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    QTRY_VERIFY(!window.editor()->state().checkingSetup);
    app.setSection(EditorSection::dock);
    // With native theming a radius of its own is something to apply: the bar shows Revert and Apply enabled.
    if (!locked)
        window.editor()->setDraftSettings({true, 20, Glass::system});
    if (settingsPane)
        window.dockPage()->findChild<SegmentedPicker*>(u"dockPanePicker"_qs)->segment(1)->click();
    // Tall enough to show the whole page without scrolling.
    window.resize(880, 1000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    const auto* scroll = window.dockPage()->findChild<QScrollArea*>();
    QVERIFY(scroll->widget()->height() <= scroll->viewport()->height());
    verifyNothingClipped(*window.dockPage());
    QCOMPARE(window.dockPage()->findChild<QWidget*>(u"lockedAppearanceCard"_qs)->isVisible(), locked && !settingsPane);

    const QString name = QStringLiteral("dock-page-%1-%2-%3")
                             .arg(settingsPane ? u"settings"_qs : u"appearance"_qs,
                                  locked ? u"locked"_qs : u"available"_qs, dark ? u"dark"_qs : u"light"_qs);
    QVERIFY(Screenshots::save(window.grab().toImage(), name));
}

void TestDockPageLook::resetAreaFollowsThePane()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    app.setSection(EditorSection::dock);
    const auto reset = [&window] {
        return window.dockActionBar()->findChild<QAbstractButton*>(u"resetToAppleDefaults"_qs);
    };
    QCOMPARE(reset()->toolTip(), u"Restore the Dock background, corners, separator, and running indicators."_qs);
    window.dockPage()->findChild<SegmentedPicker*>(u"dockPanePicker"_qs)->segment(1)->click();
    QCOMPARE(reset()->toolTip(), u"Undo Dock Vantrel’s layout and behavior changes and remove spacers. Your own "
                                 u"Dock settings and pinned apps stay."_qs);
    window.dockPage()->findChild<SegmentedPicker*>(u"dockPanePicker"_qs)->segment(0)->click();
    QCOMPARE(reset()->toolTip(), u"Restore the Dock background, corners, separator, and running indicators."_qs);
}

void TestDockPageLook::pageAndBarAreDisabledWhileBusy()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    Varnokit* editor = window.editor();
    QTRY_VERIFY(!editor->state().checkingSetup);
    app.setSection(EditorSection::dock);
    editor->setDraftSettings({true, 30, Glass::system});
    QVERIFY(window.dockActionBar()->findChild<QWidget*>(u"applyDock"_qs)->isEnabled());

    QSemaphore release;
    editor->perform(u"Working…"_qs, {}, [&release] {
        release.tryAcquire(1, 30000);
        return ActionResult{true, u"Done."_qs};
    });
    const QList<QWidget*> controls = pageControls(window);
    QVERIFY(controls.size() > 15);
    for (const QWidget* control : controls)
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // The scroll area itself stays usable.
    QVERIFY(window.dockPage()->findChild<QScrollArea*>()->verticalScrollBar()->isEnabled());

    release.release();
    QTRY_VERIFY(!editor->busy());
    QVERIFY(window.dockActionBar()->findChild<QWidget*>(u"applyDock"_qs)->isEnabled());
    QVERIFY(window.dockActionBar()->findChild<QWidget*>(u"resetToAppleDefaults"_qs)->isEnabled());
}

QTEST_MAIN(TestDockPageLook)
#include "tst_DockPageLook.moc"
