#include "editor/frame/DockApplyFixture.h"
#include "editor/icons/DockIconIndividualPanel.h"
#include "editor/icons/DockIconsActions.h"
#include "editor/icons/DockIconsPage.h"
#include "editor/icons/DockIconsPanelView.h"
#include "editor/icons/IconThemeEditor.h"
#include "editor/kit/DockIconEffectControls.h"
#include "editor/kit/ElidedLabel.h"
#include "editor/kit/ProminentButton.h"
#include "editor/kit/SegmentedPicker.h"
#include "model/DockAppIcon.h"
#include "model/ImageCodec.h"
#include "platform/MacRoot.h"
#include "platform/RunningApplications.h"
#include "preview/DockPreviewWidget.h"
#include "preview/PreviewChoiceButton.h"
#include "support/Bundles.h"
#include "support/Images.h"
#include "support/LayoutChecks.h"
#include "support/Palettes.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const QString applyAll = QStringLiteral("Apply to All Dock Icons");

void putAppsInTheDock(TestRoot& root, const QString& redLabel)
{
    makeBundle(QStringLiteral("/Applications/Red.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.Red")}}, Qt::red);
    makeBundle(QStringLiteral("/Applications/Blue.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.Blue")}}, Qt::blue);
    makeBundle(QStringLiteral("/Applications/Green.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.Green")}}, Qt::green);
    root.writePreferences(
        DockLayout::domain(),
        {{QStringLiteral("tilesize"), 48.0},
         {QStringLiteral("persistent-apps"),
          QVariantList{dockTile(QStringLiteral("/Applications/Red.app"), QStringLiteral("com.example.Red"), redLabel),
                       dockTile(QStringLiteral("/Applications/Blue.app"), QStringLiteral("com.example.Blue"))}}});
}

QString option(const QStringList& run, const QString& name, int offset = 1)
{
    const qsizetype at = run.indexOf(name);
    return at < 0 ? QString() : run.value(at + offset);
}

// The Dock Icons page in a window over an editor on the stand-in Mac, with the editor's section on it.
struct PageWindow
{
    EditorSection section = EditorSection::icons;
    std::unique_ptr<DockApplyFixture> mac;
    std::unique_ptr<DockIconsPage> page;
    QWidget window;

    explicit PageWindow(bool blocked = false, const QString& redLabel = QString())
    {
        Varnokit::Bindings bindings;
        bindings.section = {[this] { return section; },
                            [this](const EditorSection& value) {
                                section = value;
                            }};
        mac = std::make_unique<DockApplyFixture>(blocked, std::function<void(VarnokitServices&)>(), true, bindings);
        putAppsInTheDock(mac->root(), redLabel);
        page = std::make_unique<DockIconsPage>(mac->editor());
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(page->makeContent(&window));
        window.resize(900, 860);
        window.show();
    }

    Varnokit& editor() { return mac->editor(); }
    template <typename T> T* child(const QString& name) const { return window.findChild<T*>(name); }
    QAbstractButton* choice(const QString& shapeGroup, const QString& name) const
    {
        QWidget* group = child<QWidget>(shapeGroup);
        return group ? group->findChild<QAbstractButton*>(QStringLiteral("choice-") + name) : nullptr;
    }
    QAbstractButton* applyButton() const { return child<ProminentButton>(QStringLiteral("applyDock")); }
};

void click(QWidget* widget)
{
    QVERIFY(widget);
    QVERIFY2(widget->isVisible() && widget->isEnabled(), qPrintable(widget->objectName()));
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

class TestDockIconsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        DockIconsActions::setAppChooser({});
        QThreadPool::globalInstance()->waitForDone();
    }
    void userShapesColoursAndAppliesEveryIcon();
    void userShapesOneAppAndAppliesIt();
    void chosenAppOutsideTheDock();
    void appNamesAndSearchShowAsTheyAre();
    void blockedThemingLocksThePage();
    void themeSheetImportsExportsAndStages();
    void failedPreviewSaysWhy();
    void sampleMergesOnlyWhenItsInputsChange();
    void appsLaunchingAndQuittingJoinAndLeaveTheItems();
    void everyControlIsNamedAndReachedByTab_data();
    void everyControlIsNamedAndReachedByTab();
    void longNameIsShortenedInItsTile();
    void screenshots_data();
    void screenshots();
};

void TestDockIconsPage::userShapesColoursAndAppliesEveryIcon()
{
    PageWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    Varnokit& editor = shown.editor();
    QTRY_COMPARE(editor.state().dockIcons.dockIconItems.size(), 4); // the Finder, two apps and the Trash
    QCOMPARE(shown.applyButton()->text(), applyAll);
    QVERIFY(!shown.applyButton()->isEnabled());

    click(shown.choice(QStringLiteral("globalShape"), QStringLiteral("Squircle")));
    QCOMPARE(editor.state().dock.details.allIconRadiusPercent, std::optional(40));
    auto* effects = shown.child<DockIconEffectControls>(QStringLiteral("dockIconEffectControls"));
    click(effects->effectButton(IconTheme::Effect::tint));
    QCOMPARE(editor.state().dock.details.iconTheme->effect, IconTheme::Effect::tint);
    QCOMPARE(editor.state().dock.details.iconTheme->name, QStringLiteral("My Dock Icon Theme"));
    QTRY_VERIFY(shown.applyButton()->isEnabled());

    click(shown.applyButton());
    QVERIFY(editor.busy());
    QVERIFY(!shown.child<QWidget>(QStringLiteral("dockIconsPanel"))->isEnabled()); // nothing moves while it runs
    QCOMPARE(editor.state().status, QStringLiteral("Updating Dock icon appearance…"));
    QTRY_VERIFY_WITH_TIMEOUT(!editor.busy(), 60000);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    QVERIFY(shown.child<QWidget>(QStringLiteral("dockIconsPanel"))->isEnabled());

    const QStringList run = shown.mac->helperRuns().value(0);
    const QString catalog = option(run, QStringLiteral("--dock-icon-directory"));
    for (const QString& app : {QStringLiteral("red"), QStringLiteral("blue")}) {
        QFile file(catalog + QStringLiteral("/icon-com.example.") + app);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const std::optional<QImage> icon = ImageCodec::decode(file.readAll(), ImageCodec::Orientation::stored);
        QVERIFY(icon);
        QCOMPARE(icon->pixelColor(1, 1).alpha(), 0); // the squircle's corner
        // The overlay colour shows over the app's own colour.
        QVERIFY(icon->pixelColor(icon->width() / 2, icon->height() / 2) !=
                (app == u"red"_qs ? QColor(Qt::red) : QColor(Qt::blue)));
    }
    QCOMPARE(shown.mac->savedLook()->details->allIconRadiusPercent, std::optional(40));
    QTRY_VERIFY(!shown.applyButton()->isEnabled());
}

void TestDockIconsPage::userShapesOneAppAndAppliesIt()
{
    PageWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    Varnokit& editor = shown.editor();
    QTRY_COMPARE(editor.state().dockIcons.dockIconItems.size(), 4);
    auto* scope = shown.child<SegmentedPicker>(QStringLiteral("dockIconScope"));
    click(scope->segment(1));
    QCOMPARE(editor.state().dockIcons.dockIconsPane, DockIconsPane::individual);
    QCOMPARE(shown.applyButton()->text(), QStringLiteral("Apply to Dock"));
    // The first app is selected at first; the user picks Blue, then Red.
    QCOMPARE(editor.state().dockIcons.selectedDockIconID, std::optional(u"com.apple.finder"_qs));
    auto* panel = shown.child<DockIconIndividualPanel>(QStringLiteral("dockIconIndividualPanel"));
    click(panel->tile(u"com.example.blue"_qs));
    QCOMPARE(editor.state().dockIcons.selectedDockIconID, std::optional(u"com.example.blue"_qs));
    QCOMPARE(AppSettings::lastIndividualDockIcon(), u"com.example.blue"_qs);
    click(panel->tile(u"com.example.red"_qs));

    QTest::keyClicks(panel->search(), u"zz"_qs);
    QTRY_VERIFY(shown.child<QLabel>(QStringLiteral("noResults"))->isVisible());
    QCOMPARE(shown.child<QLabel>(QStringLiteral("noResults"))->text(), u"No Results for “zz”"_qs);
    panel->search()->clear();
    QTest::keyClicks(panel->search(), u" "_qs);
    QTRY_VERIFY(panel->tile(u"com.example.red"_qs)->isVisible());

    QCOMPARE(shown.child<QLabel>(QStringLiteral("individualShapeNote"))->text(),
             u"Uses its original shape. Choose a shape to override it."_qs);
    click(shown.choice(QStringLiteral("individualShape"), QStringLiteral("Circle")));
    const std::optional<DockAppIcon> entry = editor.state().dock.details.appIcons->value(0);
    QCOMPARE(entry->bundleIdentifier, u"com.example.Red"_qs);
    QCOMPARE(entry->cornerRadiusPercent, std::optional(100));
    QVERIFY(shown.child<QWidget>(QStringLiteral("restoreOriginalShape"))->isVisible());

    click(shown.applyButton());
    QTRY_VERIFY_WITH_TIMEOUT(!editor.busy(), 60000);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    const QStringList run = shown.mac->helperRuns().value(0);
    QCOMPARE(option(run, QStringLiteral("--dock-icon")), u"com.example.Red"_qs);
    QVERIFY(QFile::exists(option(run, QStringLiteral("--dock-icon"), 2)));

    // Back to its original shape: the entry goes, the app stays a choice.
    click(shown.child<QWidget>(QStringLiteral("restoreOriginalShape")));
    QVERIFY(editor.state().dock.details.appIcons->isEmpty());
    QVERIFY(panel->tile(u"com.example.red"_qs));
}

void TestDockIconsPage::appNamesAndSearchShowAsTheyAre()
{
    const QString name = u"<b>Red</b> & <i>Co</i>"_qs;
    PageWindow shown(false, name);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    Varnokit& editor = shown.editor();
    QTRY_COMPARE(editor.state().dockIcons.dockIconItems.size(), 4);
    click(shown.child<SegmentedPicker>(QStringLiteral("dockIconScope"))->segment(1));
    auto* panel = shown.child<DockIconIndividualPanel>(QStringLiteral("dockIconIndividualPanel"));
    QWidget* tile = panel->tile(u"com.example.red"_qs);
    QVERIFY(tile);
    QLabel* label = nullptr;
    for (QLabel* each : tile->findChildren<QLabel*>()) {
        if (each->text() == name)
            label = each;
    }
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // A tooltip that looks like markup is taken as rich text: it must still read as the name.
    QTextDocument tip;
    if (Qt::mightBeRichText(tile->toolTip()))
        tip.setHtml(tile->toolTip());
    else
        tip.setPlainText(tile->toolTip());
    QCOMPARE(tip.toPlainText(), name);

    QTest::keyClicks(panel->search(), u"<b>zz"_qs);
    auto* noResults = shown.child<QLabel>(QStringLiteral("noResults"));
    QTRY_VERIFY(noResults->isVisible());
    QCOMPARE(noResults->text(), u"No Results for “<b>zz”"_qs);
    QCOMPARE(noResults->textFormat(), Qt::PlainText);
}

void TestDockIconsPage::chosenAppOutsideTheDock()
{
    PageWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    Varnokit& editor = shown.editor();
    QTRY_COMPARE(editor.state().dockIcons.dockIconItems.size(), 4);
    click(shown.child<SegmentedPicker>(QStringLiteral("dockIconScope"))->segment(1));
    makeBundle(u"/Applications/Plain.app"_qs, {}, Qt::red);
    QString next = u"/Applications/Plain.app/"_qs;
    DockIconsActions::setAppChooser([&next](QWidget*) { return next; });

    click(shown.child<QWidget>(QStringLiteral("chooseApp")));
    QCOMPARE(editor.state().status, u"Couldn’t read that application’s bundle identifier."_qs);
    QVERIFY(!editor.state().succeeded);

    next = u"/Applications/Green.app/"_qs; // a folder URL, as a panel may give it
    click(shown.child<QWidget>(QStringLiteral("chooseApp")));
    QCOMPARE(editor.state().dockIcons.selectedDockIconID, std::optional(u"com.example.green"_qs));
    auto* panel = shown.child<DockIconIndividualPanel>(QStringLiteral("dockIconIndividualPanel"));
    QVERIFY(panel->tile(u"com.example.green"_qs));
    QCOMPARE(shown.child<QWidget>(QStringLiteral("individualShapeCard"))->findChild<QLabel*>()->text(), u"Green"_qs);
}

void TestDockIconsPage::blockedThemingLocksThePage()
{
    PageWindow shown(true);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    Varnokit& editor = shown.editor();
    QVERIFY(shown.child<QWidget>(QStringLiteral("dockIconsLocked"))->isVisible());
    QVERIFY(!shown.child<QWidget>(QStringLiteral("iconTheme"))->isEnabled());
    // The sheet never opens empty: the requirements open instead.
    QVERIFY(!DockIconsActions::showIconTheme(editor, &shown.window));
    QVERIFY(editor.state().showSetup);
    QVERIFY(!editor.state().dockIcons.showDockIconTheme);
    QVERIFY(!shown.choice(QStringLiteral("globalShape"), QStringLiteral("Circle"))->isEnabled());

    // Changing the page the way every page change goes: the status line is cleared.
    editor.setStatus(u"Couldn’t read that application’s bundle identifier."_qs, false);
    click(shown.child<QWidget>(QStringLiteral("customizeAppIcons")));
    QCOMPARE(shown.section, EditorSection::appIcons);
    QCOMPARE(editor.state().status, QString());
}

void TestDockIconsPage::themeSheetImportsExportsAndStages()
{
    PageWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    Varnokit& editor = shown.editor();
    QTRY_VERIFY(editor.state().dockIcons.iconShapePreviewArtwork);
    editor.editDraftDetails([](DockThemeDetails& details) { details.allIconRadiusPercent = 40; });
    QTemporaryDir folder;
    QString chosen;
    QString suggested;
    editor.setProfilePanels([&chosen](QWidget*) { return chosen; },
                            [&chosen, &suggested](QWidget*, const QString& name) {
                                suggested = name;
                                return chosen;
                            });

    click(shown.child<QWidget>(QStringLiteral("iconTheme")));
    auto* sheet = shown.window.findChild<IconThemeEditor*>();
    QVERIFY(sheet);
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    QVERIFY(editor.state().dockIcons.showDockIconTheme);
    QCOMPARE(editor.state().dockIcons.dockIconThemeDraft.name, u"My Dock Icon Theme"_qs);
    QCOMPARE(editor.state().dockIcons.dockIconThemeDraft.shape, std::optional(40));

    auto* name = sheet->findChild<QLineEdit*>(QStringLiteral("themeName"));
    name->selectAll();
    QTest::keyClicks(name, u"Night/Blue"_qs);
    click(sheet->findChild<DockIconEffectControls*>()->effectButton(IconTheme::Effect::sepia));
    QTRY_VERIFY(sheet->useButton()->isEnabled()); // once the preview of this theme is in
    const IconTheme edited = editor.state().dockIcons.dockIconThemeDraft;

    chosen = folder.filePath(u"exported.json"_qs);
    click(sheet->exportButton());
    QCOMPARE(suggested, u"Night-Blue.dock-vantrel-icon-theme.json"_qs);
    QCOMPARE(sheet->fileMessage(), u"Exported “Night/Blue”."_qs);

    // Changed, then the exported file imported again: the same theme.
    click(sheet->findChild<QWidget*>(QStringLiteral("circleShape")));
    QCOMPARE(editor.state().dockIcons.dockIconThemeDraft.shape, std::optional(100));
    click(sheet->findChild<QWidget*>(QStringLiteral("importTheme")));
    QCOMPARE(editor.state().dockIcons.dockIconThemeDraft, edited);
    QCOMPARE(sheet->fileMessage(), u"Imported “Night/Blue”."_qs);

    QFile large(folder.filePath(u"large.json"_qs));
    QVERIFY(large.open(QIODevice::WriteOnly));
    large.write(QByteArray(IconTheme::maximumFileBytes + 1, ' '));
    large.close();
    chosen = large.fileName();
    click(sheet->findChild<QWidget*>(QStringLiteral("importTheme")));
    QCOMPARE(sheet->fileMessage(), u"This file isn’t a supported Dock Vantrel icon theme."_qs);
    QCOMPARE(editor.state().dockIcons.dockIconThemeDraft, edited);

    QTRY_VERIFY(sheet->useButton()->isEnabled());
    click(sheet->useButton());
    QTRY_VERIFY(!editor.state().dockIcons.showDockIconTheme);
    QCOMPARE(editor.state().dock.details.iconTheme->effect, IconTheme::Effect::sepia);
    QCOMPARE(editor.state().dock.details.iconTheme->name, u"Night/Blue"_qs);
    QCOMPARE(editor.state().status, u"Choose Apply to Dock to use the icon theme."_qs);
    QVERIFY(shown.mac->helperRuns().isEmpty());

    // Escape is Done: it keeps the draft and stages nothing.
    click(shown.child<QWidget>(QStringLiteral("iconTheme")));
    QTRY_VERIFY((sheet = shown.window.findChild<IconThemeEditor*>()) && sheet->isVisible());
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(!editor.state().dockIcons.showDockIconTheme);
}

void TestDockIconsPage::failedPreviewSaysWhy()
{
    IconTheme theme;
    theme.effect = IconTheme::Effect::sepia;
    const DockArtwork broken{u"Broken"_qs, QByteArray("not a picture")};
    int stages = 0;
    IconThemeEditor sheet(broken, [&stages](const IconTheme&) { ++stages; },
                          {[&theme] { return theme; },
                           [&theme](const IconTheme& value) {
                               theme = value;
                           }},
                          {}, {});
    sheet.show();
    QTRY_VERIFY(!sheet.rendering());
    QVERIFY(!sheet.rendered());
    auto* problem = sheet.findChild<QLabel*>(QStringLiteral("renderProblem"));
    QTRY_VERIFY2(problem->isVisible(), qPrintable(problem->text()));
    QVERIFY2(problem->text().startsWith(u"The preview couldn’t be drawn"_qs), qPrintable(problem->text()));
    QVERIFY(!sheet.useButton()->isEnabled());
    QCOMPARE(stages, 0);
}

void TestDockIconsPage::sampleMergesOnlyWhenItsInputsChange()
{
    PageWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    Varnokit& editor = shown.editor();
    auto* panel = shown.child<DockIconsPanelView>(QStringLiteral("dockIconsPanel"));
    QVERIFY(panel);
    const auto sampleIcons = [panel] {
        const std::optional<DockThemeDetails>& details = panel->sample()->preview().style().details;
        return details ? details->appIcons.value_or(QList<DockAppIcon>()) : QList<DockAppIcon>();
    };
    // A shaped replacement: the sample shapes the app's own icon, read from its bundle.
    editor.editDraftDetails([](DockThemeDetails& details) {
        details.appIcons = QList<DockAppIcon>{
            {u"com.example.Red"_qs, u"Red"_qs, DockArtwork{u"Red art"_qs, pngBytes(32, 32, Qt::red)}, 40, false}};
    });
    QTRY_COMPARE(sampleIcons().size(), 1);

    // With the bundle gone, refreshes whose inputs are the same keep the merge they had: nothing was read again.
    QVERIFY(QDir(MacRoot::path(QStringLiteral("/Applications/Red.app"))).removeRecursively());
    editor.editDraftDetails([](DockThemeDetails&) {});
    panel->refresh();
    QCOMPARE(sampleIcons().size(), 1);

    // A changed draft merges again and finds the app gone.
    editor.editDraftDetails([](DockThemeDetails& details) { details.allIconRadiusPercent = 30; });
    QTRY_VERIFY(sampleIcons().isEmpty());
}

void TestDockIconsPage::appsLaunchingAndQuittingJoinAndLeaveTheItems()
{
    PageWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    Varnokit& editor = shown.editor();
    QTRY_COMPARE(editor.state().dockIcons.dockIconItems.size(), 4);
    const auto listed = [&editor](const QString& id) {
        const QList<DockIconItem>& items = editor.state().dockIcons.dockIconItems;
        return std::any_of(items.begin(), items.end(), [&id](const DockIconItem& item) { return item.id == id; });
    };
    using Application = RunningApplications::Application;
    const Application green{u"com.example.Green"_qs,
                            u"/Applications/Green.app"_qs,
                            u"Green"_qs,
                            RunningApplications::ActivationPolicy::regular,
                            false,
                            4242};
    QVERIFY(RunningApplications::write({green}));
    QTRY_VERIFY(listed(u"com.example.green"_qs));
    Application quit = green;
    quit.terminated = true;
    QVERIFY(RunningApplications::write({quit}));
    QTRY_VERIFY(!listed(u"com.example.green"_qs));
}

void TestDockIconsPage::everyControlIsNamedAndReachedByTab_data()
{
    QTest::addColumn<int>("scope");
    QTest::addRow("all icons") << 0;
    QTest::addRow("per app") << 1;
}

void TestDockIconsPage::everyControlIsNamedAndReachedByTab()
{
    QFETCH(int, scope);
    PageWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    Varnokit& editor = shown.editor();
    QTRY_COMPARE(editor.state().dockIcons.dockIconItems.size(), 4);
    click(shown.child<SegmentedPicker>(QStringLiteral("dockIconScope"))->segment(scope));
    editor.editDraftDetails([](DockThemeDetails& details) { details.allIconRadiusPercent = 40; });
    click(shown.child<QWidget>(scope == 0 ? QStringLiteral("globalShape") : QStringLiteral("individualShape"))
              ->findChild<QWidget*>(QStringLiteral("customShape"))
              ->findChild<QAbstractButton*>());
    QCoreApplication::processEvents();
    for (const QString& card :
         {u"shapeAndColorCard"_qs, u"labelsBadgesShadowsCard"_qs, u"dockItemsCard"_qs, u"individualShapeCard"_qs}) {
        if (shown.child<QWidget>(card)->isVisible())
            LayoutChecks::verifyTextsWhole(*shown.child<QWidget>(card));
    }

    QList<QWidget*> expected;
    for (QWidget* widget : shown.window.findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() &&
            !widget->focusProxy() && !qobject_cast<QScrollArea*>(widget)) {
            // A segmented picker is one stop, its chosen segment; the arrows move between segments.
            auto* segment = qobject_cast<QAbstractButton*>(widget);
            if (segment && qobject_cast<SegmentedPicker*>(widget->parentWidget()) && !segment->isChecked())
                continue;
            expected.append(widget);
        }
    }
    QVERIFY(expected.size() > 10);
    expected.first()->setFocus(Qt::TabFocusReason);
    QSet<QWidget*> reached;
    for (int press = 0; press < expected.size() * 2 && reached.size() < expected.size(); ++press) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        reached.insert(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (QWidget* widget : expected) {
        QVERIFY2(reached.contains(widget), qPrintable(QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                                                      widget->objectName() + u' ' + widget->accessibleName()));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                 qPrintable(QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName()));
    }
    auto* slider = shown.child<QWidget>(scope == 0 ? QStringLiteral("globalShape") : QStringLiteral("individualShape"))
                       ->findChild<QWidget*>(QStringLiteral("customShapeSlider"));
    QCOMPARE(QAccessible::queryAccessibleInterface(slider)->text(QAccessible::Value),
             scope == 0 ? u"40 percent rounder"_qs : u"Original"_qs);
}

void TestDockIconsPage::longNameIsShortenedInItsTile()
{
    PageWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    Varnokit& editor = shown.editor();
    QTRY_COMPARE(editor.state().dockIcons.dockIconItems.size(), 4);
    const QString longName = u"Very Long Application Name Studio"_qs;
    makeBundle(u"/Applications/"_qs + longName + u".app"_qs,
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.Long")}}, Qt::yellow);
    shown.mac->root().writePreferences(
        DockLayout::domain(),
        {{QStringLiteral("persistent-apps"),
          QVariantList{dockTile(u"/Applications/"_qs + longName + u".app"_qs, QStringLiteral("com.example.Long"))}}});
    click(shown.child<SegmentedPicker>(QStringLiteral("dockIconScope"))->segment(1));
    click(shown.child<QWidget>(QStringLiteral("refreshDockItems")));
    QTRY_COMPARE(editor.state().dockIcons.dockIconItems.size(), 3);
    QWidget* tile = nullptr;
    QTRY_VERIFY((tile = [&shown, &longName]() -> QWidget* {
        for (QWidget* candidate : shown.window.findChildren<QWidget*>(QStringLiteral("dockIconTile")))
            if (candidate->accessibleName() == longName && candidate->isVisible())
                return candidate;
        return nullptr;
    }()));
    QCoreApplication::processEvents();
    // Whole or shortened with "…" to the tile, never cut at both ends.
    LayoutChecks::verifyTextsWhole(*tile);
    QVERIFY(tile->findChild<ElidedLabel*>());
    QVERIFY(tile->findChild<ElidedLabel*>()->shownText().endsWith(u'…'));
}

void TestDockIconsPage::screenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestDockIconsPage::screenshots()
{
    QFETCH(bool, dark);
    PageWindow shown;
    shown.window.setPalette(dark ? Palettes::dark() : QApplication::style()->standardPalette());
    shown.window.setAutoFillBackground(true);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    Varnokit& editor = shown.editor();
    QTRY_COMPARE(editor.state().dockIcons.dockIconItems.size(), 4);
    click(shown.choice(QStringLiteral("globalShape"), QStringLiteral("Squircle")));
    QTest::qWait(300);
    const QString mode = dark ? u"dark"_qs : u"light"_qs;
    QVERIFY(Screenshots::save(shown.window.grab().toImage(), u"dock-icons-all-"_qs + mode));

    click(shown.child<SegmentedPicker>(QStringLiteral("dockIconScope"))->segment(1));
    QTest::qWait(300);
    QVERIFY(Screenshots::save(shown.window.grab().toImage(), u"dock-icons-per-app-"_qs + mode));

    click(shown.child<SegmentedPicker>(QStringLiteral("dockIconScope"))->segment(0));
    click(shown.child<QWidget>(QStringLiteral("iconTheme")));
    auto* sheet = shown.window.findChild<IconThemeEditor*>();
    QVERIFY(sheet);
    sheet->setPalette(shown.window.palette());
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    QTRY_VERIFY(sheet->useButton()->isEnabled());
    QVERIFY(Screenshots::save(sheet->grab().toImage(), u"dock-icon-theme-sheet-"_qs + mode));
    sheet->close();
}

QTEST_MAIN(TestDockIconsPage)
#include "tst_DockIconsPage.moc"
