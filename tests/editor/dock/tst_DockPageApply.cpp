#include "editor/dock/DockPage.h"
#include "editor/frame/DockApplyFixture.h"
#include "editor/kit/NumericValue.h"
#include "editor/kit/ReadableToggle.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The Dock page's bar on a copy of the plain stand-in Mac, with two controls bound to the draft as the page's
// cards bind theirs: "Automatically hide" and the corner radius.
struct DockPageOnMac
{
    // The order of the members is the order of dependence: the editor in mac uses section, and the
    // widgets in window use the editor. Destruction runs backwards, so nothing is left pointing at
    // something already gone.
    EditorSection section = EditorSection::dock;
    std::unique_ptr<DockApplyFixture> mac;
    QWidget window;
    ReadableToggle* autoHide = nullptr;
    NumericValue* radius = nullptr;
    QWidget* bar = nullptr;

    DockPageOnMac()
    {
        Varnokit::Bindings bindings;
        bindings.section = {[this] { return section; },
                            [this](const EditorSection& value) {
                                section = value;
                            }};
        mac = std::make_unique<DockApplyFixture>(false, std::function<void(VarnokitServices&)>(), true, bindings);
        Varnokit& editor = mac->editor();
        autoHide = new ReadableToggle(u"Automatically hide"_qs, editor.draftLayout(&DockLayout::autoHide));
        // Reads all the draft's settings, changes two and writes them back, so the others are
        // kept. The custom flag is set with the number, so typing a radius also switches the
        // custom radius on.
        EditorBinding<double> radiusBinding{[&editor] { return editor.draftSettings().dockRadius; },
                                            [&editor](const double& value) {
                                                DockDraft::Settings settings = editor.draftSettings();
                                                settings.customDockRadius = true;
                                                settings.dockRadius = value;
                                                editor.setDraftSettings(settings);
                                            }};
        radius = new NumericValue(u"Corner radius"_qs, radiusBinding, NumberRule(0, 48, 1), u"pt"_qs);
        bar = DockPage::dockActions(editor, DockResetArea::appearance);
        // Adding the widgets to the window's layout makes them its children, so the window deletes
        // them and the bare pointers are never freed by hand.
        auto* column = new QVBoxLayout(&window);
        column->addWidget(autoHide);
        column->addWidget(radius);
        column->addWidget(bar);
        window.show();
    }
    // The destructor's body runs before any member is destroyed, so pool jobs end while the editor
    // and the fixture still exist.
    ~DockPageOnMac() { QThreadPool::globalInstance()->waitForDone(); }

    Varnokit& editor() { return mac->editor(); }
    template <typename T> T* child(const char* name) const { return bar->findChild<T*>(QString::fromLatin1(name)); }
    bool shown(const char* name) const { return child<QWidget>(name)->isVisible(); }

    // Selecting everything first makes the typed text replace the old value instead of joining it.
    // Return then commits the number.
    void typeRadius(const QString& text) const
    {
        radius->field()->selectAll();
        QTest::keyClicks(radius->field(), text);
        QTest::keyClick(radius->field(), Qt::Key_Return);
    }
};

void waitForTheRunner(Varnokit& editor)
{
    // When the time runs out, the macro records a failure and returns from this helper only, so
    // the caller goes on to its own check of succeeded.
    QTRY_VERIFY_WITH_TIMEOUT(!editor.busy(), 60000);
}

// Returns the argument that follows the name: for a run holding --radius and then 12, it gives 12.
// A name that is absent or stands last gives an empty string.
QString option(const QStringList& run, const QString& name)
{
    const qsizetype at = run.indexOf(name);
    return at < 0 ? QString() : run.value(at + 1);
}

} // namespace

class TestDockPageApply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

    void applyFromTheBarReachesTheDock();
    void revertFromTheBarLeavesTheDockAlone();
};

void TestDockPageApply::applyFromTheBarReachesTheDock()
{
    DockPageOnMac page;
    Varnokit& editor = page.editor();
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    QVERIFY(page.shown("upToDate"));
    QVERIFY(!page.child<QPushButton>("applyDock")->isEnabled());

    // The draft gets one change to the layout and one to the background. Undo will treat them
    // differently, which the end of the test relies on.
    page.autoHide->box()->click();
    page.typeRadius(u"12"_qs);
    QVERIFY(editor.currentStyle().layout && editor.currentStyle().layout->autoHide);
    QCOMPARE(editor.currentStyle().radius, 12);
    QVERIFY(page.shown("revertDraft"));
    auto* apply = page.child<QPushButton>("applyDock");
    QCOMPARE(apply->text(), u"Apply to Dock"_qs);
    QVERIFY(apply->isEnabled());

    QTest::mouseClick(apply, Qt::LeftButton);
    // The editor has to be busy as soon as the click returns. This also keeps the wait below from
    // succeeding before any work has begun.
    QVERIFY(editor.busy());
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    QVERIFY(page.mac->dockValues().value(u"autohide"_qs).toBool());
    // Both changes have to go out in a single helper run, and the radius has to be among its
    // arguments.
    const QList<QStringList> runs = DockApplyFixture::helperRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(option(runs[0], u"--radius"_qs), u"12"_qs);

    // Nothing left to apply; the look before it can be brought back.
    QVERIFY(!apply->isEnabled());
    QVERIFY(!page.shown("revertDraft"));
    QVERIFY(!page.shown("upToDate"));
    QVERIFY(page.shown("undoBackgroundChange"));

    // Undo brings back only the background: the radius is unset again in the draft and in the
    // applied look, while auto-hide stays on in the Dock's values.
    QTest::mouseClick(page.child<QPushButton>("undoBackgroundChange"), Qt::LeftButton);
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    QCOMPARE(editor.currentStyle().radius, std::nullopt);
    QCOMPARE(editor.state().dock.appliedDockAppearance.value_or(DockStyle()).radius, std::nullopt);
    QVERIFY(page.mac->dockValues().value(u"autohide"_qs).toBool());
    QVERIFY(page.shown("undoBackgroundChange")); // the radius 12 look is now the one before
    QVERIFY(!apply->isEnabled());
}

void TestDockPageApply::revertFromTheBarLeavesTheDockAlone()
{
    DockPageOnMac page;
    Varnokit& editor = page.editor();
    // The raw bytes are kept, so the later comparison would catch a rewrite of the preferences,
    // not just a changed value.
    const QByteArray before = page.mac->dockBytes();
    page.autoHide->box()->click();
    page.typeRadius(u"20"_qs);
    QVERIFY(editor.hasDockDraft());

    QTest::mouseClick(page.child<QPushButton>("revertDraft"), Qt::LeftButton);
    QVERIFY(!editor.hasDockDraft());
    // Clicking auto-hide had included the layout in the draft. Revert has to take that back too,
    // not just the radius.
    QVERIFY(!editor.state().dock.includeLayout);
    QCOMPARE(editor.currentStyle().radius, std::nullopt);
    QVERIFY(page.shown("upToDate"));
    QCOMPARE(page.child<QLabel>("upToDate")->text(), u"Up to date"_qs);
    QVERIFY(!page.child<QPushButton>("applyDock")->isEnabled());
    QCOMPARE(page.mac->dockBytes(), before);
    QVERIFY(DockApplyFixture::helperRuns().isEmpty());
}

QTEST_MAIN(TestDockPageApply)
#include "tst_DockPageApply.moc"
