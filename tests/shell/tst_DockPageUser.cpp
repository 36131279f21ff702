/*
 * Drives the Dock page as a user would, with clicks and key presses, and then checks three places
 * against each other: the editor's state, the Dock's preference file and the recorded runs of the
 * appearance helper. DockPageUser builds the environment, the application and the shown window in
 * that order, and looks up controls by object name. Both tests first wait for the setup check and
 * for the pool work behind the preset gallery, because clicks made earlier would meet a page that
 * doesn't follow the draft yet. One test follows a customised preset down to the Dock, the other
 * changes the Dock by three different roads and expects the open page to follow.
 */
#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/DisclosureGroup.h"
#include "editor/kit/NumericValue.h"
#include "engine/DockStartup.h"
#include "model/AppSettings.h"
#include "model/DockLayout.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "preview/DockPreviewWidget.h"
#include "shell/AppleDefaultsRecoverySheet.h"
#include "shell/DockVantrelApp.h"
#include "shell/MainWindow.h"
#include "support/AppearanceHelper.h"
#include "support/Looks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <algorithm>

namespace {

// Reads the file itself instead of asking the application, so a check sees what was really
// written. An unopenable or unparsable file gives an empty map, which makes the later value
// comparisons fail rather than crash.
QVariantMap dockValues()
{
    QFile file(PreferenceDomain(DockLayout::domain()).filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PropertyList::fromXml(file.readAll()).value_or(QVariant()).toMap();
}

// The argument that follows a flag: for the run {"--radius", "17"} and "--radius" this is "17". A
// missing flag, or one at the very end, gives an empty string, so comparing it with "0" fails as
// it should.
QString option(const QStringList& run, const QString& name)
{
    const qsizetype at = run.indexOf(name);
    return at < 0 ? QString() : run.value(at + 1);
}

// The Dock page of a main window on a stand-in Mac ready for native theming, used with the mouse and keys only.
class DockPageUser
{
public:
    // The window is made last, in the body, so that the settings and the Dock preferences written
    // here are in place when its page first reads them.
    DockPageUser() : m_app({QStringLiteral("dock-vantrel")})
    {
        // No release check reaches the network: automatic checks off, and the host a closed port of this machine.
        UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), false);
        UserDefaults::standard().set(AppSettings::name(AppSettings::Key::releaseListHost),
                                     QStringLiteral("http://127.0.0.1:9"));
        // The tile size is a marker: no step of the tests changes it, so finding 48 again after an
        // Apply shows that unrelated Dock preferences were kept.
        m_mac.root().writePreferences(DockLayout::domain(), {{QStringLiteral("tilesize"), 48.0},
                                                             {QStringLiteral("persistent-apps"), QVariantList()}});
        m_window = std::make_unique<MainWindow>(m_app);
        m_app.setSection(EditorSection::dock);
        m_window->resize(900, 760);
        m_window->show();
    }
    // Pool work may still be using the window or the application, so it has to end before the
    // window goes. The window is then released explicitly, ahead of the members it was built on.
    ~DockPageUser()
    {
        QThreadPool::globalInstance()->waitForDone();
        m_window.reset();
    }

    bool ready() const { return m_mac.ready(); }
    DockVantrelApp& app() { return m_app; }
    MainWindow& window() { return *m_window; }
    Varnokit& editor() { return *m_window->editor(); }

    // Finds a control of the page by object name and type; a name that isn't there, or has another
    // type, gives null. The method for the bar searches the action bar instead, which isn't part
    // of the page.
    template <typename T> T* page(const QString& name) const { return m_window->dockPage()->findChild<T*>(name); }
    template <typename T> T* bar(const QString& name) const { return m_window->dockActionBar()->findChild<T*>(name); }

    // Scrolls the control into view first, as someone reaching for it would.
    void click(QWidget* control) const
    {
        if (auto* scroll = m_window->dockPage()->findChild<QScrollArea*>())
            scroll->ensureWidgetVisible(control);
        // A check box takes clicks on its box and its text, which start at its left.
        const QPoint at = qobject_cast<QCheckBox*>(control)
                              ? QPoint(std::min(8, control->width() / 2), control->height() / 2)
                              : control->rect().center();
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }

private:
    // The order matters: the environment is built before the application and destroyed after it,
    // and the window holds a reference to the application.
    SetupMac m_mac;
    DockVantrelApp m_app;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace

class TestDockPageUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pool tasks left over from one test would otherwise run on into the next one's environment.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }
    void presetWithItsOwnRadiusReachesTheDock();
    void editorFollowsTheDockWhereverItChanged_data();
    void editorFollowsTheDockWhereverItChanged();
};

// Stages a preset without a radius, gives it one by keyboard, applies it and follows that number
// through the slider, the field, the draft, the helper's arguments and finally the applied look.
void TestDockPageUser::presetWithItsOwnRadiusReachesTheDock()
{
    DockPageUser user;
    QVERIFY(user.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&user.window()));
    QTRY_VERIFY_WITH_TIMEOUT(!user.editor().state().checkingSetup, 30000);
    // Ending the pool's tasks isn't enough by itself: their results are delivered through the
    // event loop, which the retrying check after this keeps running.
    QThreadPool::globalInstance()->waitForDone();
    // The gallery follows the draft once its looks have come from the pool.
    QTRY_VERIFY(!user.page<QLabel>(u"presetMatch"_qs)->text().isEmpty());
    // With locked features the appearance controls couldn't be used, and the rest of the test
    // would fail for an unrelated reason.
    QVERIFY(!user.editor().lockedFeatures());
    auto* apply = user.bar<QAbstractButton>(u"applyDock"_qs);
    QVERIFY(!apply->isEnabled());

    // The "Invisible Shelf" tile: no glass, no separator, no radius of its own.
    user.click(user.page<QAbstractButton>(u"presetTile-Invisible Shelf"_qs));
    QCOMPARE(user.page<QLabel>(u"presetMatch"_qs)->text(), u"Invisible Shelf"_qs);
    QCOMPARE(apply->text(), u"Apply Preset"_qs);
    QVERIFY(apply->isEnabled());

    auto* advanced = user.page<DisclosureGroup>(u"advancedBackground"_qs);
    // The group may start open or closed. Clicking the header of an open one would close it and
    // hide the controls needed next.
    if (!advanced->isExpanded())
        user.click(advanced->header());
    QVERIFY(advanced->isExpanded());
    auto* custom = user.page<QCheckBox>(u"customCornerRadius"_qs);
    auto* radius = user.page<DashboardSlider>(u"cornerRadius"_qs);
    QVERIFY(custom->isVisible() && radius->isVisible());
    QVERIFY(!custom->isChecked());
    QVERIFY(!radius->slider()->isEnabled());
    // Ticking the box is what enables the slider; until then the look has no radius of its own to
    // change.
    user.click(custom);
    QVERIFY(custom->isChecked());
    QVERIFY(radius->slider()->isEnabled());

    // Three steps up from where the slider stands, with the keyboard.
    const int start = radius->slider()->value();
    // Goes down when three steps up would pass the end. With a maximum of 30, a start of 12 gives
    // 15 by the right key, while a start of 28 gives 25 by the left key.
    const int wanted = start + 3 <= radius->slider()->maximum() ? start + 3 : start - 3;
    // The field beside the slider shows the same number, so the focus is put on the slider to make
    // sure that the arrow keys reach it.
    radius->slider()->setFocus();
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(radius->slider(), wanted > start ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(radius->slider()->value(), wanted);
    QCOMPARE(radius->number()->field()->text(), QString::number(wanted));
    QCOMPARE(user.editor().currentStyle().radius, wanted);
    // The draft is no longer the preset as staged.
    QCOMPARE(user.page<QLabel>(u"presetMatch"_qs)->text(), u"Custom"_qs);
    QCOMPARE(apply->text(), u"Apply to Dock"_qs);

    // Running indicators off: a standard setting of the look, written to the Dock's own preferences.
    auto* indicators = user.page<QCheckBox>(u"showRunningIndicators"_qs);
    // The state before the click is remembered instead of assumed, so the checks hold whichever
    // way the box starts.
    const bool indicatorsBefore = indicators->isChecked();
    user.click(indicators);
    QCOMPARE(indicators->isChecked(), !indicatorsBefore);

    // The button belongs to the action bar, outside the page's scroll area, so it is clicked
    // directly without scrolling.
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!user.editor().busy(), 60000);
    QVERIFY2(user.editor().state().succeeded, qPrintable(user.editor().state().status));

    const QVariantMap dock = dockValues();
    QCOMPARE(dock.value(u"show-process-indicators"_qs), QVariant(!indicatorsBefore));
    QCOMPARE(dock.value(u"tilesize"_qs).toDouble(), 48.0);
    const QList<QStringList> runs = AppearanceHelper::runs();
    // A single run is expected: the changed radius and the preset's other values have to reach the
    // helper together, not in one run per setting.
    QCOMPARE(runs.size(), 1);
    QCOMPARE(option(runs[0], u"--radius"_qs), QString::number(wanted));
    QCOMPARE(option(runs[0], u"--opacity"_qs), u"0"_qs);
    QCOMPARE(option(runs[0], u"--separator"_qs), u"0"_qs);
    QCOMPARE(option(runs[0], u"--glass"_qs), u"system"_qs);

    // The page now shows the look as applied: nothing left to apply, the applied sample drawing the new radius.
    QVERIFY(!apply->isEnabled());
    // A missing applied look falls back to a default DockStyle here, so the comparison reports a
    // difference instead of reading an empty optional.
    QCOMPARE(user.editor().state().dock.appliedDockAppearance.value_or(DockStyle()).radius, wanted);
    QCOMPARE(user.editor().appliedDockPreviewStyle().radius, wanted);
}

namespace {

// The ways by which the Dock's look changes without the page's own Apply button. The first ends at
// the default look, the other two at a look saved outside the editor.
enum class Road
{
    recoverySheet,
    menuReapply,
    reapplyNow,
};

// Compares the whole text, which tells "Restore Defaults…" in the sheet from "Restore Defaults" in
// its confirmation. Null when no button matches.
QPushButton* buttonNamed(const QWidget& parent, const QString& text)
{
    for (QPushButton* candidate : parent.findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

} // namespace

// Lets Road travel through a test data column. The macro has to stand at global scope, so it comes
// after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Road)

void TestDockPageUser::editorFollowsTheDockWhereverItChanged_data()
{
    QTest::addColumn<Road>("road");
    QTest::addRow("the recovery sheet restores the Dock") << Road::recoverySheet;
    QTest::addRow("the menu reapplies the look saved elsewhere") << Road::menuReapply;
    QTest::addRow("Reapply Now reapplies the look saved elsewhere") << Road::reapplyNow;
}

// Each road starts from the same applied preset, so a page that failed to follow would still show
// that preset and not the expected look.
void TestDockPageUser::editorFollowsTheDockWhereverItChanged()
{
    QFETCH(Road, road);
    DockPageUser user;
    QVERIFY(user.ready());
    QVERIFY(QTest::qWaitForWindowExposed(&user.window()));
    QTRY_VERIFY_WITH_TIMEOUT(!user.editor().state().checkingSetup, 30000);
    QThreadPool::globalInstance()->waitForDone();
    QTRY_VERIFY(!user.page<QLabel>(u"presetMatch"_qs)->text().isEmpty());

    // The page applies "Invisible Shelf": its look is the applied one, nothing is left to revert.
    auto* apply = user.bar<QAbstractButton>(u"applyDock"_qs);
    user.click(user.page<QAbstractButton>(u"presetTile-Invisible Shelf"_qs));
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!user.editor().busy(), 60000);
    QVERIFY2(user.editor().state().succeeded, qPrintable(user.editor().state().status));
    const std::optional<DockStyle> shelf = user.editor().state().dock.appliedDockAppearance;
    // The preset has to differ from a default DockStyle, or the recovery road would end where it
    // began and prove nothing.
    QVERIFY(shelf && *shelf != DockStyle());
    QVERIFY(!user.bar<QWidget>(u"revertDraft"_qs)->isVisible());

    // Stays a default DockStyle on the recovery road, where no look is left applied; the reapply
    // roads replace it.
    DockStyle expected;
    QString status;
    if (road == Road::recoverySheet) {
        user.window().presentRecovery();
        AppleDefaultsRecoverySheet* sheet = user.window().recoverySheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->state().area(), AppleDefaultsRecovery::Area::dock);
        // The spy is connected before the click that starts the restore. The wait further down
        // counts just the signals that arrive while it runs the event loop.
        QSignalSpy finished(&sheet->state(), &AppleDefaultsRecovery::finished);
        QPushButton* restore = buttonNamed(*sheet, u"Restore Defaults…"_qs);
        QVERIFY(restore);
        QTest::mouseClick(restore, Qt::LeftButton);
        QVERIFY(sheet->confirmation());
        QPushButton* confirm = buttonNamed(*sheet->confirmation(), u"Restore Defaults"_qs);
        QVERIFY(confirm);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(finished.wait(60000));
        QVERIFY(sheet->state().result());
        status = *sheet->state().result();
    } else {
        // Another road saved a look with a radius of its own meanwhile, which the reapply brings back.
        expected = Looks::native(14);
        // Applies and saves the look through the engine directly, so the editor still holds the
        // preset at this point and learns of the new look by the reapply.
        const ActionResult elsewhere = DockStartup::applyManually(expected, {}, false, false, {}, false);
        QVERIFY2(elsewhere.success, qPrintable(elsewhere.message));
        if (road == Road::menuReapply) {
            QSignalSpy finished(&user.app().loginDelegate(), &DockTintLoginDelegate::reapplyFinished);
            user.app().loginDelegate().reapplyFromMenu();
            QVERIFY(finished.wait(60000));
            // The signal's first argument tells whether the reapply succeeded, its second is the
            // message that the editor has to show as its status.
            QVERIFY2(finished.at(0).at(0).toBool(), qPrintable(finished.at(0).at(1).toString()));
            status = finished.at(0).at(1).toString();
        } else {
            user.editor().reapplySavedLook();
            QTRY_VERIFY_WITH_TIMEOUT(!user.editor().busy(), 60000);
            status = user.editor().state().status;
            QVERIFY(status.startsWith(u"Your Dock look is back."_qs));
        }
    }
    // The saved record comes first: if it is wrong, the editor can't be expected to agree. After a
    // recovery there may be no record, which counts as the default look.
    QCOMPARE(DockStartup::lastAppliedAppearance().value_or(DockStyle()), expected);

    // Every page reads the applied look, its sample and what there is to revert from the editor's state.
    const VarnokitState& state = user.editor().state();
    QCOMPARE(state.dock.appliedDockAppearance.value_or(DockStyle()), expected);
    QCOMPARE(user.editor().appliedDockPreviewStyle().radius, expected.radius);
    QCOMPARE(user.editor().currentStyle().radius, expected.radius);
    QVERIFY(!user.editor().hasDockDraft());
    QVERIFY(!user.bar<QWidget>(u"revertDraft"_qs)->isVisible());
    QVERIFY(user.bar<QWidget>(u"upToDate"_qs)->isVisible());
    QCOMPARE(state.status, status);
    QVERIFY(state.succeeded);
    // Switches the sample from the draft to the applied look, so the two comparisons after this
    // test what the page draws for the applied one.
    user.editor().changeState([](VarnokitState& edited) { edited.dock.showAppliedComparison = true; });
    QCOMPARE(user.page<DockPreviewWidget>(u"dockSample"_qs)->preview().style().radius, expected.radius);
    QCOMPARE(user.page<DockPreviewWidget>(u"dockSample"_qs)->preview().style().glass, expected.glass);
}

QTEST_MAIN(TestDockPageUser)
#include "tst_DockPageUser.moc"
