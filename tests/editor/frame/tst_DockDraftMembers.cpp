/*
 * Checks how the editor's Dock draft is compared, reverted, written through bindings and reread,
 * without starting an apply. Each test builds a SectionEditor, whose section the editor reads
 * through a callback, then edits the draft or writes straight into the editor's state and compares
 * the outcome. The section matters: the same draft can count as changed under dock and as
 * unchanged under icons.
 */
#include "EditorFixture.h"
#include "model/DockLayout.h"
#include "support/TestRoot.h"

#include <QTest>

namespace {

// The editor's callbacks hold this object's address, so it has to stay where it was built; a moved
// copy would leave the editor reading the old section. The section is declared before the editor
// and therefore outlives it on destruction.
struct SectionEditor
{
    EditorSection section = EditorSection::dock;
    std::unique_ptr<Varnokit> editor;

    SectionEditor()
    {
        Varnokit::Bindings bindings;
        // Read on demand, so a test can assign the section directly after the editor exists and
        // the next call follows it.
        bindings.section = {[this] { return section; },
                            [this](const EditorSection& value) {
                                section = value;
                            }};
        editor = std::make_unique<Varnokit>(nullptr, std::function<void()>(), bindings, nullptr, nullptr,
                                            EditorFixture::services());
    }
};

// The index goes into the identifier, so 0 to 15 give sixteen distinct apps. The entry has no
// shape of its own and is not flagged as original artwork.
DockAppIcon replacement(int index)
{
    return {u"com.example.app%1"_qs.arg(index), u"App"_qs, DockArtwork{u"Sunset"_qs, QByteArray("png")}, std::nullopt,
            false};
}

} // namespace

class TestDockDraftMembers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and cleanup() after it, so the root exists
    // before a test creates its editor.
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup() { m_root.reset(); }

    void dockIconsPageComparesOnlyTheIconStyle();
    void revertOnTheDockIconsPageTakesTheAppliedIconStyle();
    void revertOnTheDockIconsPageKeepsTheDraftWhenTheMergeFails();
    void revertOnTheDockPageClearsTheProfileAndStatus();
    void layoutBindingIncludesTheLayout();
    void refreshDockIconItemsRereadsTheDock();

private:
    std::unique_ptr<TestRoot> m_root;
};

void TestDockDraftMembers::dockIconsPageComparesOnlyTheIconStyle()
{
    SectionEditor page;
    Varnokit& editor = *page.editor;
    // Tint differs from the applied look but is no part of the icon style. It therefore counts on
    // the dock section and stops counting once the section is icons.
    editor.editDraftDetails([](DockThemeDetails& details) { details.useTint = true; });
    QVERIFY(editor.hasDockDraft());
    page.section = EditorSection::icons;
    QVERIFY(!editor.hasDockDraft());
    editor.editDraftDetails([](DockThemeDetails& details) { details.allIconRadiusPercent = 40; });
    QVERIFY(editor.hasDockDraft());
    QVERIFY(editor.dockIconDraftChanged());
}

void TestDockDraftMembers::revertOnTheDockIconsPageTakesTheAppliedIconStyle()
{
    SectionEditor page;
    page.section = EditorSection::icons;
    Varnokit& editor = *page.editor;
    DockStyle applied;
    applied.details = DockThemeDetails();
    applied.details->hideLabels = true;
    // Written straight into the state, so the look counts as applied without a helper run.
    editor.state().dock.appliedDockAppearance = applied;
    editor.editDraftDetails([](DockThemeDetails& details) {
        details.allIconRadiusPercent = 40;
        details.useTint = true;
    });
    editor.setStatus(u"Earlier."_qs, false);

    editor.revertDockDraft();
    // The applied look sets no radius, so the drafted 40 goes back to unset, while hideLabels
    // comes over from the applied look.
    QCOMPARE(editor.state().dock.details.allIconRadiusPercent, std::nullopt);
    QVERIFY(editor.state().dock.details.hideLabels);
    QVERIFY(editor.state().dock.details.useTint); // not part of the icon style
    QCOMPARE(editor.state().status, QString());
    QVERIFY(!editor.hasDockDraft());
}

void TestDockDraftMembers::revertOnTheDockIconsPageKeepsTheDraftWhenTheMergeFails()
{
    SectionEditor page;
    page.section = EditorSection::icons;
    Varnokit& editor = *page.editor;
    DockThemeDetails crowded;
    QList<DockAppIcon> icons;
    // Fills the draft to the limit. The applied look below adds com.example.more, which none of
    // these sixteen match, so a merge would need 17 entries.
    for (int index = 0; index < 16; ++index)
        icons.append(replacement(index));
    crowded.appIcons = icons;
    editor.editDraftDetails([&crowded](DockThemeDetails& details) { details = crowded; });
    DockStyle applied;
    applied.details = DockThemeDetails();
    applied.details->appIcons =
        QList{DockAppIcon{u"com.example.more"_qs, u"More"_qs,
                          DockArtwork{DockAppIcon::existingAppIconName(), QByteArray("png")}, 40, true}};
    editor.state().dock.appliedDockAppearance = applied;

    editor.revertDockDraft();
    QCOMPARE(editor.state().status, u"The theme supports up to 16 individual Dock icons."_qs);
    QVERIFY(!editor.state().succeeded);
    // The whole struct is compared, so a refused revert must not leave a half-merged draft behind.
    QCOMPARE(editor.state().dock.details, crowded);
}

void TestDockDraftMembers::revertOnTheDockPageClearsTheProfileAndStatus()
{
    SectionEditor page;
    Varnokit& editor = *page.editor;
    editor.state().profiles.selectedProfile = QUuid::createUuid();
    editor.state().dock.stagedPreset = DockStyle::sharp();
    editor.setDraftSettings({true, 30, Glass::opaque});
    editor.setStatus(u"Loaded."_qs, true);

    editor.revertDockDraft();
    QVERIFY(!editor.state().profiles.selectedProfile && !editor.state().dock.stagedPreset);
    // No look was applied here, so the revert falls back to these settings. The size is 30 before
    // and after; the first and last values show the change.
    QCOMPARE(editor.draftSettings(), (DockDraft::Settings{false, 30, Glass::system}));
    QCOMPARE(editor.state().status, QString());
    QVERIFY(editor.state().succeeded);
    QVERIFY(!editor.hasDockDraft());
}

void TestDockDraftMembers::layoutBindingIncludesTheLayout()
{
    SectionEditor page;
    Varnokit& editor = *page.editor;
    // Calling the binding reads the value and write() stores it, both against the live editor.
    const EditorBinding<bool> autoHide = editor.draftLayout(&DockLayout::autoHide);
    QVERIFY(!editor.state().dock.includeLayout);
    autoHide.write(autoHide()); // the same value still includes the layout
    QVERIFY(editor.state().dock.includeLayout);
    QVERIFY(!editor.state().dock.includeBehavior);
    editor.draftLayout(&DockLayout::edge).write(DockEdge::left);
    QCOMPARE(editor.currentStyle().layout->edge, DockEdge::left);
}

void TestDockDraftMembers::refreshDockIconItemsRereadsTheDock()
{
    SectionEditor page;
    Varnokit& editor = *page.editor;
    // Must come before the refresh, which is the step that picks the new values up.
    m_root->writePreferences(DockLayout::domain(), {{u"tilesize"_qs, 30.0}, {u"show-process-indicators"_qs, false}});
    editor.refreshDockIconItems();
    QCOMPARE(editor.state().dock.applied.appliedDockLayout.size, 30);
    QVERIFY(!editor.state().dock.applied.appliedDockIndicators);
    QCOMPARE(editor.state().dockIcons.dockIconItems, DockIconItem::current());
    const QList<DockIconItem>& items = editor.state().dockIcons.dockIconItems;
    // Holds for an empty Dock too: the preview has artwork exactly when there is a first item and
    // it yields an image. The isEmpty() test keeps first() off an empty list.
    QCOMPARE(editor.state().dockIcons.iconShapePreviewArtwork.has_value(),
             !items.isEmpty() && items.first().image().has_value());
}

QTEST_MAIN(TestDockDraftMembers)
#include "tst_DockDraftMembers.moc"
