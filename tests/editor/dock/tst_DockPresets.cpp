#include "editor/dock/DockViews.h"
#include "editor/frame/DockApplyFixture.h"
#include "editor/frame/EditorFixture.h"
#include "editor/state/DockPresetStaging.h"
#include "model/AppSettings.h"
#include "model/DockPreset.h"
#include "preview/DockPreviewWidget.h"
#include "preview/PreviewChoiceButton.h"
#include "support/Screenshots.h"
#include "support/TestRoot.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>

namespace {

// A ready Mac whose layout probe vouched for the Dock's build: native theming is open.
DockVantrelSetup openMac()
{
    DockVantrelSetup setup = EditorFixture::readyMac();
    setup.nativeBinaries.installed = {{QStringLiteral("Dock"), QStringLiteral("d0")}};
    setup.nativeBinaries.layoutMatches = {QStringLiteral("Dock")};
    return setup;
}

// Differs from openMac() in the SIP status alone, so a test that behaves differently here does so
// because of SIP and not because of the Dock's build.
DockVantrelSetup blockedMac()
{
    DockVantrelSetup setup = openMac();
    setup.sip = SIPStatus::enabled;
    return setup;
}

// Builds new services for each call, so a draft or staging left by one test does not reach the
// next.
std::unique_ptr<Varnokit> openEditor()
{
    return EditorFixture::editor(EditorFixture::services(openMac()));
}

// Finds the tile by object name, the prefix followed by the preset's raw value. The search is
// recursive, so a window that holds the gallery works as well as the gallery itself. The result is
// null when no tile bears the name.
PreviewChoiceButton* tile(QWidget& gallery, DockPreset preset)
{
    return gallery.findChild<PreviewChoiceButton*>(u"presetTile-"_qs + DockPresets::rawValue(preset));
}

// An empty result means the gallery has no match to show yet, which is how tests tell a gallery
// still waiting for the shelf from a ready one.
QString matchShown(QWidget& gallery)
{
    return gallery.findChild<QLabel*>(u"presetMatch"_qs)->text();
}

// Every tile's sample has its photo and no icon rendering under way.
bool samplesDrawn(const QWidget& gallery)
{
    // One unfinished sample is enough to answer false. With no samples at all the loop does not
    // run and the answer is true, so this does not prove that the gallery has tiles.
    for (const DockPreviewWidget* sample : gallery.findChildren<DockPreviewWidget*>()) {
        if (!sample->photoReady() || sample->renderer().isRunning())
            return false;
    }
    return true;
}

// The first label whose text does not fit it, or nothing.
QString cutLabel(const QWidget& window)
{
    // Measures the text as one unbroken line against the room inside the label's margins. Hidden
    // labels are measured too; an empty label has an advance of 0 and cannot be reported.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            return label->text();
    }
    return QString();
}

} // namespace

// Qt Test runs the slots in the order they are declared here, so
// galleryShowsItsLooksOnceTheShelfIsDrawn must stay the first test. Put new tests after it.
class TestDockPresets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and again for each data row, so no two rows share a root.
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup()
    {
        // Jobs on the global pool may outlive the editor that started them. Waiting here lets them
        // end while the root still exists; resetting it first would pull it away under a running
        // job.
        QThreadPool::globalInstance()->waitForDone();
        m_root.reset();
    }

    // First: the Classic 3D shelf is drawn once per process, and nothing before this test asks for it.
    void galleryShowsItsLooksOnceTheShelfIsDrawn();
    void stagingKeepsTheFirstBeforeLookAndDiscardReturnsToIt();
    void stagingKeepsTheDraftsIconSettingsLayoutAndIndicators();
    void stagingWithoutAnApplicableLookShowsTheRequirements();
    void discardWithNoBeforeLookDoesNothing();
    void comparingShowsTheBeforeLook();
    void editingAwayFromTheStagedLookEndsTheStaging();
    void galleryStagesComparesAndDiscards();
    void galleryTileWithoutAnApplicableLookOpensTheSample();
    void galleryInLightAndDark_data();
    void galleryInLightAndDark();
    void tilesAreCentredInTheirRow_data();
    void tilesAreCentredInTheirRow();
    void scrollBarOfANarrowGalleryLeavesTheNamesWhole();
    void stagedPresetReachesTheStandInMac();

private:
    std::unique_ptr<TestRoot> m_root;
};

// Checks the gallery on both sides of the shelf drawing: first as built, with the shelf still
// missing, then after the event loop has run long enough for the samples to arrive.
void TestDockPresets::galleryShowsItsLooksOnceTheShelfIsDrawn()
{
    // Guards the order of the tests. Once anything in the process has drawn the shelf, the waiting
    // state checked below can no longer be seen.
    QVERIFY(!DockThemeDetails::classicShelfDrawn());
    auto editor = openEditor();
    std::unique_ptr<QWidget> gallery(DockViews::dockPresetGallery(*editor));
    gallery->resize(900, 200);
    const QList<DockPreviewWidget*> samples = gallery->findChildren<DockPreviewWidget*>();
    QCOMPARE(samples.size(), DockPresets::allCases().size());
    const auto* scroll = gallery->findChild<QScrollArea*>();
    // Taken before the samples appear and compared again at the end, so a gallery that grows when
    // they arrive, and pushes the content below it down, fails.
    const int height = scroll->height();

    // The shelf is drawn on the pool: until it is there, tiles without samples, no match and no preview controls.
    for (const DockPreviewWidget* sample : samples)
        QVERIFY(sample->isHidden());
    QCOMPARE(matchShown(*gallery), QString());
    // The gallery is not shown yet, so isVisible() would be false for all of its children.
    // isHidden() tells whether the widget itself was hidden, which is what matters here.
    QVERIFY(gallery->findChild<QPushButton*>(u"showBefore"_qs)->isHidden());
    QVERIFY(gallery->findChild<QPushButton*>(u"discardPreview"_qs)->isHidden());
    QVERIFY(gallery->findChild<QLabel*>(u"presetPreviewCaption"_qs)->isHidden());

    gallery->show();
    // The wait spins the event loop so that the finished drawing can reach the gallery. The match
    // text goes from empty to a name at that point, which makes it a usable signal for the checks
    // that follow.
    QTRY_COMPARE_WITH_TIMEOUT(matchShown(*gallery), u"Apple Default"_qs, 30000);
    QVERIFY(DockThemeDetails::classicShelfDrawn());
    for (DockPreset preset : DockPresets::allCases()) {
        const DockPreviewWidget* sample = tile(*gallery, preset)->findChild<DockPreviewWidget*>();
        QVERIFY(sample->isVisible());
        // Each tile must show its own preset's look, so a sample wired to the wrong preset fails
        // here by name and not just by count.
        QCOMPARE(sample->preview().style(), DockPresetStaging::tileLook(preset, AppSettings::glass(), false));
        QCOMPARE(tile(*gallery, preset)->accessibleName(), DockPresets::rawValue(preset));
    }
    QCOMPARE(tile(*gallery, DockPreset::classic)->findChild<DockPreviewWidget*>()->preview().style().details,
             DockThemeDetails::classicShelf());
    QVERIFY(tile(*gallery, DockPreset::apple)->isChecked());
    // The samples came into the room kept for them.
    QCOMPARE(scroll->height(), height);
}

// Stages two presets in a row over an edited draft, then discards. The before look must be the
// edited draft and not the first preset.
void TestDockPresets::stagingKeepsTheFirstBeforeLookAndDiscardReturnsToIt()
{
    auto editor = openEditor();
    editor->setDraftSettings({true, 11, Glass::opaque});
    editor->editDraftDetails([](DockThemeDetails& details) { details.borderWidth = 2; });
    // Taken after both edits, so the border width is part of what discarding has to bring back.
    const DockStyle before = editor->currentStyle();

    editor->previewPreset(DockPreset::tahoe);
    QCOMPARE(editor->currentStyle().radius, 26);
    QCOMPARE(editor->state().status, u"Previewing Tahoe · 26 pt. Apply to use it on the Dock."_qs);
    QCOMPARE(editor->matchingDockPreset(), DockPreset::tahoe);
    QVERIFY(editor->hasDockDraft());

    // Staging over a staged preset replaces the look but not the before look: the draft set with
    // 11 went to 26 with Tahoe and to 0 with Sharp, and beforePreset still holds the draft. Saving
    // it anew here would make discard return to Tahoe.
    editor->previewPreset(DockPreset::sharp);
    QCOMPARE(editor->currentStyle().radius, 0);
    QCOMPARE(editor->currentStyle().glass, Glass::clear);
    QCOMPARE(editor->state().dock.stagedPresetName, DockPresets::rawValue(DockPreset::sharp));
    QCOMPARE(editor->state().dock.beforePreset, before);

    editor->discardPresetPreview();
    QCOMPARE(editor->currentStyle(), before);
    QVERIFY(!editor->state().dock.stagedPreset);
    QVERIFY(!editor->state().dock.beforePreset);
    // The preview message goes with the preview; left standing, it would offer to apply a look
    // that is no longer in the draft.
    QCOMPARE(editor->state().status, QString());
}

// A preset replaces part of the draft. The values set here lie outside that part, and each differs
// enough from the preset's own to show which side won.
void TestDockPresets::stagingKeepsTheDraftsIconSettingsLayoutAndIndicators()
{
    auto editor = openEditor();
    editor->draftLayout(&DockLayout::size).write(77);
    editor->state().dock.runningIndicators = false;
    // The selected profile and the applied comparison are set so that staging has something to
    // clear; both would describe a look other than the staged one.
    editor->state().profiles.selectedProfile = QUuid::createUuid();
    editor->state().dock.showAppliedComparison = true;
    editor->editDraftDetails([](DockThemeDetails& details) {
        details.allIconRadiusPercent = 30;
        details.customBadge = true;
        details.iconShadow = true;
    });

    editor->previewPreset(DockPreset::midnight);
    const DockStyle staged = editor->currentStyle();
    // Radius and tint come from Midnight, while the icon radius of 30, the badge, the icon shadow,
    // the size of 77 and the switched-off indicators come from the draft.
    QCOMPARE(staged.radius, 16);
    QCOMPARE(staged.details->tint, u"172340"_qs);
    QCOMPARE(staged.details->allIconRadiusPercent, 30);
    QVERIFY(staged.details->customBadge && staged.details->iconShadow);
    QCOMPARE(staged.layout->size, 77);
    QCOMPARE(staged.runningIndicators, false);
    // The stored look is the merged result and not the bare preset. followStagedPreset() can then
    // find that a draft with its own icon settings still equals what was staged.
    QCOMPARE(editor->state().dock.stagedPreset, staged);
    QVERIFY(!editor->state().profiles.selectedProfile);
    QVERIFY(!editor->state().dock.showAppliedComparison);
}

// With SIP on, a preset with nothing applicable must leave the draft alone and ask for the
// requirements, while one with an applicable part is staged with that part.
void TestDockPresets::stagingWithoutAnApplicableLookShowsTheRequirements()
{
    auto editor = EditorFixture::editor(EditorFixture::services(blockedMac()));
    const DockStyle before = editor->currentStyle();
    // The spy has to exist before the preset is tried, since it counts just the signals sent after
    // it was connected.
    QSignalSpy requested(editor.get(), &Varnokit::requirementsRequested);
    editor->previewPreset(DockPreset::tahoe);
    QVERIFY(editor->state().showSetup);
    // The window is asked for the sheet, not only told the state changed.
    QCOMPARE(requested.count(), 1);
    QCOMPARE(editor->currentStyle(), before);
    QVERIFY(!editor->state().dock.stagedPreset);

    // Midnight brings only its tint while blocked.
    editor->previewPreset(DockPreset::midnight);
    QCOMPARE(editor->state().status, u"Previewing Midnight’s background tint. Apply to use it on the Dock."_qs);
    // Midnight still counts as the match although its tint alone was taken, so matching has to
    // judge by what this Mac can apply.
    QCOMPARE(editor->matchingDockPreset(), DockPreset::midnight);
}

void TestDockPresets::discardWithNoBeforeLookDoesNothing()
{
    auto editor = openEditor();
    editor->setDraftSettings({true, 9, Glass::system});
    // A real discard clears the status, so a status set beforehand shows whether the call returned
    // early. With an empty status both paths would look alike.
    editor->setStatus(u"Kept."_qs, true);
    const DockStyle draft = editor->currentStyle();
    editor->discardPresetPreview();
    QCOMPARE(editor->currentStyle(), draft);
    QCOMPARE(editor->state().status, u"Kept."_qs);
}

void TestDockPresets::comparingShowsTheBeforeLook()
{
    auto editor = openEditor();
    editor->previewPreset(DockPreset::invisible);
    QVERIFY(!editor->state().dock.comparingPreset);
    editor->toggleComparingPreset();
    QVERIFY(editor->state().dock.comparingPreset);
    // Staging again ends the comparison.
    editor->previewPreset(DockPreset::classic);
    // A comparison left on would keep showing the before look after a new preset was picked, and
    // the click would seem to have no effect.
    QVERIFY(!editor->state().dock.comparingPreset);
}

// followStagedPreset() is called by hand, once with the staged look untouched and once after an
// edit, so both of its outcomes are seen.
void TestDockPresets::editingAwayFromTheStagedLookEndsTheStaging()
{
    auto editor = openEditor();
    editor->previewPreset(DockPreset::tahoe);
    editor->followStagedPreset();
    QVERIFY(editor->state().dock.stagedPreset);

    editor->editDraftDetails([](DockThemeDetails& details) { details.opacity = 50; });
    editor->followStagedPreset();
    // The staging is dropped but the edit stays: the opacity of 50 leaves a draft that equals no
    // preset, hence the empty match below.
    QVERIFY(!editor->state().dock.stagedPreset);
    QVERIFY(!editor->state().dock.beforePreset);
    QCOMPARE(editor->state().status, QString());
    QCOMPARE(editor->matchingDockPreset(), std::nullopt);
}

// Walks through the whole cycle by mouse: pick, compare, compare back, discard. After each click
// the widgets must agree with the editor's state.
void TestDockPresets::galleryStagesComparesAndDiscards()
{
    auto editor = openEditor();
    // A draft that matches no preset, so the gallery starts at Custom and has to come back to it
    // after the discard.
    editor->setDraftSettings({true, 5, Glass::system});
    const DockStyle before = editor->currentStyle();
    std::unique_ptr<QWidget> gallery(DockViews::dockPresetGallery(*editor));
    gallery->resize(900, 200);
    gallery->show();
    QVERIFY(QTest::qWaitForWindowExposed(gallery.get()));
    QCOMPARE(matchShown(*gallery), u"Custom"_qs);
    auto* compare = gallery->findChild<QPushButton*>(u"showBefore"_qs);
    auto* discard = gallery->findChild<QPushButton*>(u"discardPreview"_qs);
    QVERIFY(compare->isHidden() && discard->isHidden());
    // Whole-pixel division: 900 less 36 for the gaps is 864, and a seventh of that is 123, with 3
    // pixels left over.
    QCOMPARE(tile(*gallery, DockPreset::midnight)->width(), (900 - 36) / 7);

    QTest::mouseClick(tile(*gallery, DockPreset::sharp), Qt::LeftButton);
    QCOMPARE(matchShown(*gallery), u"Sharp glass · 0 pt"_qs);
    QVERIFY(tile(*gallery, DockPreset::sharp)->isSelected());
    QVERIFY(tile(*gallery, DockPreset::sharp)->isChecked());
    QVERIFY(!tile(*gallery, DockPreset::apple)->isSelected());
    QVERIFY(!tile(*gallery, DockPreset::apple)->isChecked());
    QVERIFY(!compare->isHidden() && !discard->isHidden());
    auto* caption = gallery->findChild<QLabel*>(u"presetPreviewCaption"_qs);
    QCOMPARE(caption->text(), u"Preset Preview"_qs);

    // The caption names what is on view and the button names what a click would bring, so the two
    // texts change in opposite directions.
    QTest::mouseClick(compare, Qt::LeftButton);
    QVERIFY(editor->state().dock.comparingPreset);
    QCOMPARE(caption->text(), u"Before"_qs);
    QCOMPARE(compare->text(), u"Show Preset"_qs);
    QTest::mouseClick(compare, Qt::LeftButton);
    QVERIFY(!editor->state().dock.comparingPreset);
    QCOMPARE(compare->text(), u"Show Before"_qs);

    QTest::mouseClick(discard, Qt::LeftButton);
    QCOMPARE(editor->currentStyle(), before);
    QCOMPARE(matchShown(*gallery), u"Custom"_qs);
    QVERIFY(compare->isHidden());
}

// Clicking a tile that cannot be applied opens a local sample. This differs from calling
// previewPreset() directly, which raises the requirements on the same Mac.
void TestDockPresets::galleryTileWithoutAnApplicableLookOpensTheSample()
{
    auto editor = EditorFixture::editor(EditorFixture::services(blockedMac()));
    const DockStyle draft = editor->currentStyle();
    std::unique_ptr<QWidget> gallery(DockViews::dockPresetGallery(*editor));
    gallery->show();
    QVERIFY(QTest::qWaitForWindowExposed(gallery.get()));
    PreviewChoiceButton* invisible = tile(*gallery, DockPreset::invisible);
    QCOMPARE(invisible->toolTip(), u"Explore this preset in a local preview."_qs);
    // The blocked Midnight tile announces that only its tint is on offer, where an open Mac gives
    // the preset's plain name.
    QCOMPARE(tile(*gallery, DockPreset::midnight)->accessibleName(), u"Midnight Tint"_qs);
    QTest::mouseClick(invisible, Qt::LeftButton);
    QCOMPARE(editor->state().dock.samplePreset, DockPreset::invisible);
    QCOMPARE(editor->currentStyle(), draft);
    QVERIFY(!editor->state().showSetup);
}

void TestDockPresets::galleryInLightAndDark_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestDockPresets::galleryInLightAndDark()
{
    QFETCH(bool, dark);
    auto editor = openEditor();
    editor->previewPreset(DockPreset::midnight);
    // Declared after the editor, so the window and the gallery it owns through its layout are
    // destroyed first and the gallery does not outlive the editor it refers to.
    QWidget window;
    QPalette palette = window.palette();
    if (dark) {
        palette.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
        palette.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf2));
        palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
        palette.setColor(QPalette::ButtonText, QColor(0xf2, 0xf2, 0xf2));
        palette.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9e));
    }
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    (new QVBoxLayout(&window))->addWidget(DockViews::dockPresetGallery(*editor));
    // The height of 10 is provisional. The real one is taken from the size hint once the window is
    // exposed and its layout has been worked out.
    window.resize(880, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(880, window.sizeHint().height());
    // Photos and icons arrive later than the window. Grabbing it earlier would save a picture with
    // empty samples.
    QTRY_VERIFY_WITH_TIMEOUT(samplesDrawn(window), 30000);
    // Comparing with an empty string, and not testing a flag, makes a failure print the text that
    // was cut.
    QTRY_COMPARE(cutLabel(window), QString());
    QVERIFY(Screenshots::save(window.grab().toImage(), dark ? u"preset-gallery-dark"_qs : u"preset-gallery-light"_qs));
}

void TestDockPresets::tilesAreCentredInTheirRow_data()
{
    QTest::addColumn<int>("width");
    // Tiles take a seventh of the row less its gaps; what is left over lies on both sides.
    QTest::addRow("a row with pixels left over") << 880;
    // 869 less 36 for the gaps is 833, exactly seven tiles of 119. At 880 there are 844 pixels:
    // seven tiles of 120 and 4 left over, so 2 on each side.
    QTest::addRow("a row the tiles fill") << 869;
    QTest::addRow("a wide row") << 1505;
}

void TestDockPresets::tilesAreCentredInTheirRow()
{
    QFETCH(int, width);
    auto editor = openEditor();
    QWidget window;
    (new QVBoxLayout(&window))->setContentsMargins(0, 0, 0, 0);
    // With the window's margins at zero the gallery gets the full width, so the widths in the data
    // rows are the widths it has to share out.
    window.layout()->addWidget(DockViews::dockPresetGallery(*editor));
    window.resize(width, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE_WITH_TIMEOUT(matchShown(window), u"Apple Default"_qs, 30000);
    window.resize(width, window.sizeHint().height());
    QCoreApplication::processEvents();

    const QWidget* first = tile(window, DockPresets::allCases().first());
    const QWidget* last = tile(window, DockPresets::allCases().last());
    QVERIFY(first && last);
    const QWidget* row = first->parentWidget();
    QVERIFY(row);
    const int before = first->geometry().left();
    // QRect::right() is the last column inside the tile, hence the 1. With a row of 880 and 2 free
    // pixels on the left, the last tile ends at column 877, and 880 - 1 - 877 gives 2 on the
    // right.
    const int after = row->width() - 1 - last->geometry().right();
    // An odd remainder cannot be halved in whole pixels: 5 left over become 2 and 3. The vertical
    // check allows one pixel for the same reason.
    QVERIFY2(std::abs(before - after) <= 1, qPrintable(u"%1 before, %2 after"_qs.arg(before).arg(after)));
    for (DockPreset preset : DockPresets::allCases()) {
        const QRect frame = tile(window, preset)->geometry();
        QVERIFY2(std::abs(frame.center().y() - row->rect().center().y()) <= 1,
                 qPrintable(DockPresets::rawValue(preset)));
    }
}

void TestDockPresets::scrollBarOfANarrowGalleryLeavesTheNamesWhole()
{
    auto editor = openEditor();
    QWidget window;
    (new QVBoxLayout(&window))->setContentsMargins(0, 0, 0, 0);
    window.layout()->addWidget(DockViews::dockPresetGallery(*editor));
    // Too narrow for the seven tiles, so the row has to scroll and the bar takes room below it.
    window.resize(480, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE_WITH_TIMEOUT(matchShown(window), u"Apple Default"_qs, 30000);
    window.resize(480, window.sizeHint().height());
    QCoreApplication::processEvents();

    auto* area = window.findChild<QScrollArea*>();
    QVERIFY(area);
    const QScrollBar* bar = area->horizontalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    // Bar and names have different parents, so both are mapped to the window before their
    // positions are compared.
    const QRect barFrame(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    for (const QLabel* name : window.findChildren<QLabel*>(QStringLiteral("presetTitle"))) {
        const QRect nameFrame(name->mapTo(&window, QPoint(0, 0)), name->size());
        // bottom() is the last pixel row of the name, so it must lie strictly above the bar's
        // first one; equal values would mean an overlap of one pixel.
        QVERIFY2(nameFrame.bottom() < barFrame.top(), qPrintable(name->text()));
    }
}

// Follows a staged preset all the way out: from the draft through applyDock() to the stored Dock
// values and the helper's arguments, then back to the editor's applied look.
void TestDockPresets::stagedPresetReachesTheStandInMac()
{
    DockApplyFixture mac;
    mac.grantAccessibility(true);
    Varnokit& editor = mac.editor();
    editor.draftLayout(&DockLayout::size).write(60);
    editor.previewPreset(DockPreset::invisible);
    QCOMPARE(editor.matchingDockPreset(), DockPreset::invisible);

    editor.applyDock();
    // Applying goes on after applyDock() returns. The results may be read only once the editor is
    // no longer busy.
    QTRY_VERIFY_WITH_TIMEOUT(!editor.busy(), 60000);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    QCOMPARE(mac.dockValues().value(u"tilesize"_qs).toDouble(), 60.0);
    const QList<QStringList> runs = mac.helperRuns();
    // Exactly one run: the layout size and the preset's look are applied together without a second
    // call of the helper.
    QCOMPARE(runs.size(), 1);
    // The value is the argument right after its flag. A missing flag gives -1, and the failure
    // then prints the whole command line.
    const qsizetype opacity = runs[0].indexOf(u"--opacity"_qs);
    QVERIFY2(opacity >= 0, qPrintable(runs[0].join(u' ')));
    QCOMPARE(runs[0].value(opacity + 1).toDouble(), 0.0);
    // The applied look is the preset's, and the staging ended.
    QCOMPARE(editor.state().dock.appliedDockAppearance->details->opacity, 0.0);
    QVERIFY(!editor.state().dock.stagedPreset);
    QVERIFY(!editor.state().dock.beforePreset);
    // The staging is gone, yet the match remains, because matching looks at the current style and
    // not at the staged preset.
    QCOMPARE(editor.matchingDockPreset(), DockPreset::invisible);
}

QTEST_MAIN(TestDockPresets)
#include "tst_DockPresets.moc"
