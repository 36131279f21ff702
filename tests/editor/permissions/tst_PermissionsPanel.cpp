/*
 * Shows the permissions panel over an editor whose preview engine and setup state the tests change
 * directly, then reads the panel's rows, labels and buttons. A helper builds a second editor from
 * the fixture's bindings and adds the engine to it, so navigation in the panel still ends in the
 * fixture's section. Changes to the engine or the state must reach the panel at once, since most
 * checks follow without waiting. The helper also takes panel and editor down in a fixed order.
 */
#include "editor/frame/ProfilesFixture.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/permissions/PermissionSummary.h"
#include "editor/permissions/PermissionsPanel.h"
#include "extras/DockHoverPreviews.h"
#include "model/AppSettings.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

// Lets the table of SIP states carry this type as a column.
Q_DECLARE_METATYPE(SIPStatus)

namespace {

// The panel over an editor with a window-preview engine whose permissions the test sets.
struct PermissionsView
{
    explicit PermissionsView(bool locked = false) : fixture(locked)
    {
        Varnokit::Bindings bindings = fixture.editor->bindings();
        // The fixture's own editor serves only as a source of bindings and setup. The one under
        // test gets the address of the previews member, so that member has to outlive it.
        editor = std::make_unique<Varnokit>(nullptr, std::function<void()>(), bindings, nullptr, &previews,
                                            EditorFixture::services(fixture.editor->state().setup));
        // The panel is built after the first snapshot. A snapshot that came in later could
        // overwrite the SIP status a test has set. If none arrives within 30 seconds, a warning is
        // printed and the test goes on.
        if (!QTest::qWaitFor([this] { return !editor->state().checkingSetup; }, 30000))
            qWarning("The editor's readiness snapshot did not arrive.");
        panel = std::make_unique<PermissionsPanel>(*editor);
    }
    ~PermissionsView()
    {
        // The panel goes first because it was built on the editor, and the editor goes before the
        // engine it points to. Waiting for the pool here, in the body, lets remaining work finish
        // while the fixture and the engine still exist.
        panel.reset();
        editor.reset();
        QThreadPool::globalInstance()->waitForDone();
    }

    ProfilesFixture fixture;
    DockHoverPreviews previews;
    std::unique_ptr<Varnokit> editor;
    std::unique_ptr<PermissionsPanel> panel;
};

} // namespace

class TestPermissionsPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }
    void rowsReadTheEngineAsOneElementEach();
    void sipLabelFollowsTheSnapshot_data();
    void sipLabelFollowsTheSnapshot();
    void featureListsStandSideBySideWhereTheyFit();
    void buttonsLeadOnAndTheSwitchStoresTheInverse();
};

void TestPermissionsPanel::rowsReadTheEngineAsOneElementEach()
{
    PermissionsView view;
    view.panel->show();
    QCOMPARE(view.panel->accessibilityRow()->stateText(), u"Not granted"_qs);
    // The row has to change within this call, as the next line reads it without handling events.
    view.previews.setHasAccessibility(true);
    QCOMPARE(view.panel->accessibilityRow()->stateText(), u"Granted"_qs);
    QCOMPARE(view.panel->screenRecordingRow()->stateText(), u"Not granted"_qs);
    for (PermissionSummary* row : {view.panel->accessibilityRow(), view.panel->screenRecordingRow()}) {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(row);
        // Having no children makes a screen reader treat the row as one element, and its name then
        // has to carry everything: title, state and purpose, joined by commas.
        QCOMPARE(element->childCount(), 0);
        QCOMPARE(element->text(QAccessible::Name), row->spoken());
    }
    QCOMPARE(view.panel->screenRecordingRow()->spoken(),
             u"Screen Recording, Not granted, Provides live thumbnails of open windows."_qs);
}

void TestPermissionsPanel::sipLabelFollowsTheSnapshot_data()
{
    QTest::addColumn<SIPStatus>("sip");
    QTest::addColumn<QString>("label");
    QTest::addRow("enabled") << SIPStatus(SIPStatus::enabled) << u"SIP is enabled"_qs;
    QTest::addRow("disabled") << SIPStatus(SIPStatus::disabled) << u"SIP is disabled"_qs;
    QTest::addRow("custom") << SIPStatus(SIPStatus::custom) << u"SIP uses a custom configuration"_qs;
    QTest::addRow("unknown") << SIPStatus(SIPStatus::unknown) << u"SIP status is unavailable"_qs;
}

void TestPermissionsPanel::sipLabelFollowsTheSnapshot()
{
    QFETCH(SIPStatus, sip);
    QFETCH(QString, label);
    PermissionsView view;
    // The status is changed through the editor, not on the panel, so the label shows that the
    // panel follows the editor's state.
    view.editor->changeState([sip](VarnokitState& state) { state.setup.sip = sip; });
    QCOMPARE(view.panel->sipLabel()->text(), label);
}

void TestPermissionsPanel::featureListsStandSideBySideWhereTheyFit()
{
    PermissionsView view;
    view.panel->show();
    // 900 points leave room for both lists in one row and 420 do not. The arrangement is settled
    // during layout, hence the repeated checks.
    view.panel->resize(900, 700);
    QTRY_VERIFY(view.panel->featuresSideBySide());
    view.panel->resize(420, 900);
    QTRY_VERIFY(!view.panel->featuresSideBySide());
    // Each feature's label has the feature's text as its object name, so it can be found by that
    // text in either arrangement.
    for (const QString& feature : PermissionsPanel::sipEnabledFeatures() + PermissionsPanel::sipDisabledFeatures())
        QVERIFY2(view.panel->findChild<QLabel*>(feature), qPrintable(feature));
}

void TestPermissionsPanel::buttonsLeadOnAndTheSwitchStoresTheInverse()
{
    PermissionsView view;
    view.panel->show();
    // The spy has to be connected before the click, or it would miss the signal.
    QSignalSpy requirements(view.editor.get(), &Varnokit::requirementsRequested);
    view.panel->findChild<QPushButton*>(u"viewRequirements"_qs)->click();
    QCOMPARE(requirements.count(), 1);
    QVERIFY(view.editor->state().showSetup);
    view.panel->findChild<QPushButton*>(u"windowPreviewSettings"_qs)->click();
    QCOMPARE(view.fixture.section, EditorSection::windowPreviews);

    auto* reminder = view.panel->findChild<ReadableToggle*>(u"startupReminder"_qs);
    QVERIFY(reminder->box()->isChecked());
    reminder->box()->click();
    // The box says whether to remind, while the setting says whether to hide: the click takes the
    // box from checked to unchecked, and the stored value becomes true.
    QVERIFY(AppSettings::hideStartupReminder());
    QVERIFY(!reminder->box()->isChecked());
}

QTEST_MAIN(TestPermissionsPanel)
#include "tst_PermissionsPanel.moc"
