#include "editor/frame/DockActionBar.h"

#include <QTest>

using Bar = DockActionBar;
Q_DECLARE_METATYPE(Bar::Section)
Q_DECLARE_METATYPE(Bar::Trailing)
Q_DECLARE_METATYPE(DockPane)
Q_DECLARE_METATYPE(DockStyle)
Q_DECLARE_METATYPE(DockResetArea)

namespace {

const QString sipLock = QStringLiteral("Unavailable with SIP enabled");

DockStyle tintOnly()
{
    DockStyle style;
    style.details = DockThemeDetails();
    style.details->useTint = true;
    style.details->tint = QStringLiteral("336699");
    return style;
}

DockStyle standardOnly()
{
    DockStyle style;
    style.layout = DockLayout();
    style.layout->size = 40;
    return style;
}

QStringList texts(const QList<Bar::MenuEntry>& entries)
{
    QStringList shown;
    for (const Bar::MenuEntry& entry : entries)
        shown.append(entry.item == Bar::ProfileItem::divider ? u"—"_qs : entry.text);
    return shown;
}

} // namespace

class TestDockActionBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resetArea_data();
    void resetArea();
    void applyTitle_data();
    void applyTitle();
    void applyEnabledAndHelp_data();
    void applyEnabledAndHelp();
    void trailing_data();
    void trailing();
    void profileMenu_data();
    void profileMenu();
    void undoneBackgroundKeepsTheRestOfTheDraft();
};

void TestDockActionBar::resetArea_data()
{
    QTest::addColumn<Bar::Section>("section");
    QTest::addColumn<DockPane>("pane");
    QTest::addColumn<DockResetArea>("area");
    QTest::addColumn<QString>("help");

    const QString appearance = u"Restore the Dock background, corners, separator, and running indicators."_qs;
    const QString settings = u"Undo Dock Vantrel’s layout and behavior changes and remove spacers. Your own Dock "
                             u"settings and pinned apps stay."_qs;
    QTest::addRow("the Appearance pane restores the background")
        << Bar::Section::dock << DockPane::appearance << DockResetArea::appearance << appearance;
    QTest::addRow("switching to Dock Settings gives the layout-and-behaviour text")
        << Bar::Section::dock << DockPane::settings << DockResetArea::settings << settings;
    QTest::addRow("the Dock Icons page restores the icon style, whatever the Dock pane")
        << Bar::Section::dockIcons << DockPane::settings << DockResetArea::iconStyle
        << u"Restore icon shapes, colors, labels, badges, and shadows."_qs;
}

void TestDockActionBar::resetArea()
{
    QFETCH(Bar::Section, section);
    QFETCH(DockPane, pane);
    QFETCH(DockResetArea, area);
    QCOMPARE(Bar::resetArea(section, pane), area);
    QTEST(Bar::resetHelp(area), "help");
    QCOMPARE(Bar::resetHelp(DockResetArea::iconArtwork), QString());
}

void TestDockActionBar::applyTitle_data()
{
    QTest::addColumn<Bar::Section>("section");
    QTest::addColumn<DockPane>("pane");
    QTest::addColumn<bool>("perApp");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("standardEdits");
    QTest::addColumn<bool>("stagedIsDraft");
    QTest::addColumn<QString>("title");

    const Bar::Section dock = Bar::Section::dock;
    const DockPane look = DockPane::appearance;
    QTest::addRow("a plain draft") << dock << look << false << false << false << false << u"Apply to Dock"_qs;
    QTest::addRow("a staged preset equal to the draft, native theming available")
        << dock << look << false << false << false << true << u"Apply Preset"_qs;
    QTest::addRow("a staged preset on the Dock Settings pane")
        << dock << DockPane::settings << false << false << false << true << u"Apply Changes"_qs;
    QTest::addRow("locked with standard edits")
        << dock << look << false << true << true << true << u"Apply Standard Settings"_qs;
    QTest::addRow("locked without standard edits")
        << dock << look << false << true << false << false << u"Apply to Dock"_qs;
    QTest::addRow("standard edits with native theming available")
        << dock << DockPane::settings << false << false << true << false << u"Apply Changes"_qs;
    QTest::addRow("Dock Icons, all icons")
        << Bar::Section::dockIcons << look << false << true << true << true << u"Apply to All Dock Icons"_qs;
    QTest::addRow("Dock Icons, per app") << Bar::Section::dockIcons << look << true << false << false << true
                                         << u"Apply to Dock"_qs;
}

void TestDockActionBar::applyTitle()
{
    Bar::Input input;
    QFETCH(Bar::Section, section);
    QFETCH(DockPane, pane);
    QFETCH(bool, perApp);
    QFETCH(bool, locked);
    QFETCH(bool, standardEdits);
    QFETCH(bool, stagedIsDraft);
    input.section = section;
    input.dockPane = pane;
    input.perAppScope = perApp;
    if (locked)
        input.lockedFeatures = sipLock;
    input.hasStandardDockEdits = standardEdits;
    input.stagedPresetIsDraft = stagedIsDraft;
    QTEST(Bar::applyTitle(input), "title");
}

void TestDockActionBar::applyEnabledAndHelp_data()
{
    QTest::addColumn<Bar::Section>("section");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("draft");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("help");

    QTest::addRow("no draft: disabled") << Bar::Section::dock << false << false << false << QString();
    QTest::addRow("a draft: enabled") << Bar::Section::dock << false << true << true << QString();
    QTest::addRow("locked Dock page with a draft: enabled, no help")
        << Bar::Section::dock << true << true << true << QString();
    QTest::addRow("locked Dock Icons page: disabled, the help explains the block")
        << Bar::Section::dockIcons << true << true << false << sipLock;
    QTest::addRow("Dock Icons page with native theming: follows the draft")
        << Bar::Section::dockIcons << false << true << true << QString();
}

void TestDockActionBar::applyEnabledAndHelp()
{
    Bar::Input input;
    QFETCH(Bar::Section, section);
    QFETCH(bool, locked);
    QFETCH(bool, draft);
    input.section = section;
    if (locked)
        input.lockedFeatures = sipLock;
    input.hasDockDraft = draft;
    QTEST(Bar::applyEnabled(input), "enabled");
    QTEST(Bar::applyHelp(input), "help");
}

void TestDockActionBar::trailing_data()
{
    QTest::addColumn<Bar::Section>("section");
    QTest::addColumn<DockPane>("pane");
    QTest::addColumn<bool>("draft");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<Bar::Trailing>("shown");

    const Bar::Section dock = Bar::Section::dock;
    const DockPane look = DockPane::appearance;
    QTest::addRow("a draft: Revert, even with a background to undo")
        << dock << look << true << true << false << Bar::Trailing::revert;
    QTest::addRow("a draft on Dock Icons: Revert")
        << Bar::Section::dockIcons << look << true << false << true << Bar::Trailing::revert;
    QTest::addRow("no draft, no earlier background: Up to date")
        << dock << look << false << false << false << Bar::Trailing::upToDate;
    QTest::addRow("no draft and an earlier background: Undo Background Change")
        << dock << look << false << true << false << Bar::Trailing::undoBackgroundChange;
    QTest::addRow("on the Dock Settings pane never Undo Background Change")
        << dock << DockPane::settings << false << true << false << Bar::Trailing::upToDate;
    QTest::addRow("locked: no Undo Background Change")
        << dock << look << false << true << true << Bar::Trailing::upToDate;
    QTest::addRow("on Dock Icons: no Undo Background Change")
        << Bar::Section::dockIcons << look << false << true << false << Bar::Trailing::upToDate;
    QTest::addRow("in another section: no Undo Background Change")
        << Bar::Section::other << look << false << true << false << Bar::Trailing::upToDate;
}

void TestDockActionBar::trailing()
{
    Bar::Input input;
    QFETCH(Bar::Section, section);
    QFETCH(DockPane, pane);
    QFETCH(bool, draft);
    QFETCH(bool, previous);
    QFETCH(bool, locked);
    input.section = section;
    input.dockPane = pane;
    input.hasDockDraft = draft;
    input.hasPreviousBackground = previous;
    if (locked)
        input.lockedFeatures = sipLock;
    QTEST(Bar::trailing(input), "shown");
}

void TestDockActionBar::profileMenu_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<DockStyle>("profileLook");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("updateEnabled");

    const QStringList always{u"Save New Profile…"_qs, u"Import Profile…"_qs, u"Export Profile…"_qs};
    const QStringList all =
        always + QStringList{u"Update Selected Profile"_qs, u"Rename Selected Profile…"_qs,
                             u"Duplicate Selected Profile"_qs, u"—"_qs, u"Delete Selected Profile…"_qs};
    QTest::addRow("no active profile: only save, import and export") << false << DockStyle() << true << always << false;
    QTest::addRow("locked, a profile with native parts: Update disabled")
        << true << DockStyle::tahoe() << true << all << false;
    QTest::addRow("locked, a tint-only profile: Update enabled") << true << tintOnly() << true << all << true;
    QTest::addRow("locked, a standard-settings-only profile: Update enabled")
        << true << standardOnly() << true << all << true;
    QTest::addRow("native theming available: Update enabled") << true << DockStyle::tahoe() << false << all << true;
}

void TestDockActionBar::profileMenu()
{
    Bar::Input input;
    QFETCH(bool, active);
    QFETCH(DockStyle, profileLook);
    QFETCH(bool, locked);
    if (active)
        input.activeProfileStyle = profileLook;
    if (locked)
        input.lockedFeatures = sipLock;
    const QList<Bar::MenuEntry> entries = Bar::profileMenu(input);
    QTEST(texts(entries), "items");
    for (const Bar::MenuEntry& entry : entries) {
        if (entry.item == Bar::ProfileItem::update)
            QTEST(entry.enabled, "updateEnabled");
        else
            QVERIFY2(entry.enabled, qPrintable(entry.text));
        QCOMPARE(entry.destructive, entry.item == Bar::ProfileItem::remove);
    }
}

void TestDockActionBar::undoneBackgroundKeepsTheRestOfTheDraft()
{
    DockStyle draft;
    draft.radius = 30;
    draft.glass = Glass::clear;
    draft.details = DockThemeDetails();
    draft.details->hideLabels = true;
    draft.details->useTint = true;
    draft.runningIndicators = false;
    DockStyle previous;
    previous.radius = 12;
    const DockStyle undone = Bar::undoneBackground(draft, previous);
    QCOMPARE(undone.radius, 12);
    QCOMPARE(undone.glass, Glass::system);
    QVERIFY(!undone.details->useTint);
    QVERIFY(undone.details->hideLabels);
    QCOMPARE(undone.runningIndicators, false);
}

QTEST_APPLESS_MAIN(TestDockActionBar)
#include "tst_DockActionBar.moc"
