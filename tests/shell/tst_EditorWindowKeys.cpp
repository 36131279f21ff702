/*
 * Walks the Tab key once round each page of the editor and round its sheets, and checks that the
 * controls it meets have a name for a screen reader and are in sight. The walk collects the
 * widgets that took the focus; afterwards this set is held against the controls that tabStops
 * finds by their properties, so a control left out of the chain is caught too. For pages the walk
 * starts and ends at the page's sidebar entry, for sheets at the control that has the focus when
 * the sheet opens. Both need an active window, as there is no focus to follow without one.
 */
#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "editor/profiles/ProfileBrowser.h"
#include "editor/welcome/WelcomeSheet.h"
#include "model/AppSettings.h"
#include "model/DockPreset.h"
#include "model/DockThemeDetails.h"
#include "preview/DockAppearanceSample.h"
#include "platform/UserDefaults.h"
#include "shell/AppleDefaultsRecoverySheet.h"
#include "shell/DockVantrelApp.h"
#include "shell/DockVantrelColorScheme.h"
#include "shell/EditorSidebar.h"
#include "shell/MainWindow.h"
#include "shell/SidebarButton.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(EditorSection)

namespace {

// Text for failure messages. Null is allowed, because the focus widget is null when nothing has
// the focus, and that is one of the cases reported.
QString described(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    // The three strings are filled in by one call, so a button text that itself contains "%1" is
    // not taken for a placeholder. For a line edit the quotes stay empty, as only buttons give
    // their text.
    return QStringLiteral("%1 “%2” (%3)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), text, widget->objectName());
}

// A name a screen reader speaks: its own, or that of the label it is labelled by.
bool named(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return false;
    // A name made only of spaces counts as no name, here and for the labels below.
    if (!accessible->text(QAccessible::Name).trimmed().isEmpty())
        return true;
    const auto labels = accessible->relations(QAccessible::Label);
    for (const auto& label : labels) {
        if (!label.first->text(QAccessible::Name).trimmed().isEmpty())
            return true;
    }
    return false;
}

// Controls the Tab key should stop at: shown, enabled and taking focus from Tab, in the window or sheet.
QSet<QWidget*> tabStops(const QWidget& window)
{
    QSet<QWidget*> stops;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // A child sheet's widgets are descendants of the window too, so the window test leaves
        // them out. A widget with a focus proxy is skipped, since the proxy takes the focus in its
        // place and is counted itself. The policy must contain the Tab bit: StrongFocus passes,
        // ClickFocus does not.
        if (widget->window() != &window || !widget->isVisible() || !widget->isEnabled() || widget->focusProxy() ||
            (widget->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        stops.insert(widget);
    }
    return stops;
}

// Tab from the focused control of a sheet around it once: every control is reached, named and in sight.
void walkSheet(QWidget& sheet)
{
    // The QVERIFY macros return from this function only. After a failed check the test is marked
    // as failed, but the caller carries on with its next step.
    QTRY_VERIFY(sheet.isVisible());
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    QWidget* first = QApplication::focusWidget();
    QVERIFY2(first && first->window() == &sheet, qPrintable(described(first)));
    QSet<QWidget*> reached{first};
    QVERIFY2(named(first), qPrintable(u"No accessible name: "_qs + described(first)));
    for (int presses = 0; presses < 200; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused && focused->window() == &sheet, qPrintable(described(focused)));
        if (focused == first)
            break;
        // Coming back to a control other than the first means that the chain loops without
        // closing, as in A, B, C, B; the walk would then go round until its limit.
        QVERIFY2(!reached.contains(focused), qPrintable(u"Tab came back to "_qs + described(focused)));
        reached.insert(focused);
        QVERIFY2(named(focused), qPrintable(u"No accessible name: "_qs + described(focused)));
        // The region is empty when the control is scrolled or clipped out of view, so a scroll
        // area has to bring a control into sight when it takes the focus.
        QVERIFY2(!focused->visibleRegion().isEmpty(), qPrintable(u"Focused out of sight: "_qs + described(focused)));
    }
    // Tells the two ways out of the loop apart: back at the first control, or out of presses
    // somewhere else.
    QCOMPARE(QApplication::focusWidget(), first);
    for (QWidget* stop : tabStops(sheet))
        QVERIFY2(reached.contains(stop), qPrintable(u"Never reached by Tab: "_qs + described(stop)));
}

} // namespace

class TestEditorWindowKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The colour scheme outlives the window that a test made, so it is set back to light for the
    // next one.
    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        DockVantrelColorScheme::apply(false);
    }
    void everyControlOfEveryPageIsATabStopWithAName_data();
    void everyControlOfEveryPageIsATabStopWithAName();
    void everyControlOfTheSheetsIsATabStopWithAName();
};

void TestEditorWindowKeys::everyControlOfEveryPageIsATabStopWithAName_data()
{
    QTest::addColumn<EditorSection>("section");
    for (EditorSection section : EditorSections::allCases())
        QTest::addRow("%s", qPrintable(EditorSections::rawValue(section))) << section;
}

void TestEditorWindowKeys::everyControlOfEveryPageIsATabStopWithAName()
{
    QFETCH(EditorSection, section);
    SetupMac mac;
    QVERIFY(mac.ready());
    UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), false);
    AppSettings::setHasSeenSetup(true);
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    DockVantrelColorScheme::apply(false);
    MainWindow window(app);
    // At the smallest size more of a page lies outside the view, which gives the check on
    // scrolling something to catch.
    window.resize(760, 660);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Both waits come before the walk, so that the setup check and the drawing of the shelf do not
    // change the window while the Tab key goes round.
    QTRY_VERIFY_WITH_TIMEOUT(!window.editor()->state().checkingSetup, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(DockThemeDetails::classicShelfDrawn(), 30000);
    // Writes the list straight into the state, so the signal has to be sent by hand for the window
    // to take notice. The profile gives the sidebar one more row to stop at.
    window.editor()->state().profiles.list = {DockProfile{QUuid::createUuid(), QStringLiteral("Evening"), {}}};
    Q_EMIT window.editor()->stateChanged();

    SidebarButton* entry = window.sidebar()->entry(section);
    QTest::mouseClick(entry, Qt::LeftButton);
    QCOMPARE(app.section(), section);
    QCoreApplication::processEvents();
    // The entry of the page under test is the start and the end of the round, so it is put into
    // the set of reached widgets first.
    entry->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), entry);

    // Around the whole chain once: each stop is named and scrolled into sight when it takes the focus.
    QSet<QWidget*> reached{entry};
    for (int presses = 0; presses < 500; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused && focused->window() == &window, qPrintable(described(focused)));
        if (focused == entry)
            break;
        QVERIFY2(!reached.contains(focused), qPrintable(u"Tab came back to "_qs + described(focused)));
        reached.insert(focused);
        QVERIFY2(named(focused), qPrintable(u"No accessible name: "_qs + described(focused)));
        QVERIFY2(!focused->visibleRegion().isEmpty(), qPrintable(u"Focused out of sight: "_qs + described(focused)));
    }
    QCOMPARE(QApplication::focusWidget(), entry);
    // The stops are gathered after the walk, from the window as it is then, and compared with what
    // the Tab key really reached.
    for (QWidget* stop : tabStops(window))
        QVERIFY2(reached.contains(stop), qPrintable(u"Never reached by Tab: "_qs + described(stop)));
}

void TestEditorWindowKeys::everyControlOfTheSheetsIsATabStopWithAName()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), false);
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    DockVantrelColorScheme::apply(false);
    MainWindow window(app);
    window.resize(760, 660);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The welcome sheet, page by page, left with Escape.
    QTRY_VERIFY_WITH_TIMEOUT(window.welcomeSheet(), 30000);
    WelcomeSheet* welcome = window.welcomeSheet();
    // Pages 0 and 1 are walked and then left with the main button. The last page is walked after
    // the loop, since its main button would finish the setup, and here the sheet has to close on
    // Escape.
    for (int page = 0; page <= 1; ++page) {
        walkSheet(*welcome);
        QTest::mouseClick(welcome->mainButton(), Qt::LeftButton);
    }
    walkSheet(*welcome);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window.welcomeSheet());

    Varnokit* editor = window.editor();
    editor->changeState([](VarnokitState& state) { state.profiles.showProfileBrowser = true; });
    QTRY_VERIFY(window.profileBrowser());
    walkSheet(*window.profileBrowser());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window.profileBrowser());

    // Changes the state directly and sends the signal itself. The sheet must exist when the signal
    // returns, as the next line does not wait for it.
    editor->state().dock.samplePreset = DockPreset::classic;
    Q_EMIT editor->stateChanged();
    QVERIFY(window.presetSampleSheet());
    walkSheet(*window.presetSampleSheet());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window.presetSampleSheet());

    window.presentRecovery();
    QVERIFY(window.recoverySheet());
    walkSheet(*window.recoverySheet());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window.recoverySheet());
}

QTEST_MAIN(TestEditorWindowKeys)
#include "tst_EditorWindowKeys.moc"
