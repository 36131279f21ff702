/*
 * Checks the rules behind the Dock panel as plain functions, without an editor or any widget. Most
 * tests are tables: a row gives the pane, the lock or the page state, and the columns after it say
 * what has to be shown. DockPanelRules::sample gets the most rows, because it combines the draft,
 * the applied look, a before-look, the included parts and the Dock's items into one picture. Each
 * input has its own radius, tint or size, so the result tells which source won.
 */
#include "editor/dock/DockPanelRules.h"

#include <QTest>

// Lets lists of DockIconItem travel through the data column that the inventory test fetches.
Q_DECLARE_METATYPE(DockIconItem)

namespace {

// Always fills in the details, but switches the tint on only for a non-empty colour. look(8)
// therefore has details with no tint in use, which is how the applied look stands in the table.
DockStyle look(std::optional<int> radius, const QString& tint = QString())
{
    DockStyle style;
    style.radius = radius;
    style.details = DockThemeDetails();
    if (!tint.isEmpty()) {
        style.details->useTint = true;
        style.details->tint = tint;
    }
    return style;
}

// Only an app gets a bundle identifier, and that is what the inventory rows turn on. The id equals
// the name, so names within one list should differ.
DockIconItem item(const QString& name, bool app)
{
    DockIconItem made;
    made.id = name;
    made.name = name;
    made.kind = app ? QStringLiteral("App") : QStringLiteral("Folder");
    if (app)
        made.bundleIdentifier = QStringLiteral("com.example.") + name;
    return made;
}

QStringList names(const QList<DockIconItem>& items)
{
    QStringList listed;
    for (const DockIconItem& item : items)
        listed.append(item.name);
    return listed;
}

} // namespace

class TestDockPanelRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerAndLockedCard_data();
    void headerAndLockedCard();
    void sampleLook_data();
    void sampleLook();
    void sampleLayoutAndIndicators_data();
    void sampleLayoutAndIndicators();
    void inventory_data();
    void inventory();
    void paneLabels();
};

// All four combinations of pane and lock. On Dock Settings both columns are false whatever the
// lock says.
void TestDockPanelRules::headerAndLockedCard_data()
{
    QTest::addColumn<bool>("settingsPane");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("securityStatus");
    QTest::addColumn<bool>("lockedCard");

    QTest::addRow("Appearance, native theming available: the status, no card") << false << false << true << false;
    QTest::addRow("Appearance, locked: the status and the card") << false << true << true << true;
    QTest::addRow("Dock Settings, locked: neither") << true << true << false << false;
    QTest::addRow("Dock Settings, available: neither") << true << false << false << false;
}

void TestDockPanelRules::headerAndLockedCard()
{
    QFETCH(bool, settingsPane);
    QFETCH(bool, locked);
    const DockPane pane = settingsPane ? DockPane::settings : DockPane::appearance;
    // The card depends on whether there is a reason at all, so an available Mac is given as no
    // value instead of an empty text.
    const std::optional<QString> reason =
        locked ? std::optional<QString>(QStringLiteral("Unavailable with SIP enabled")) : std::nullopt;
    QTEST(DockPanelRules::showsSecurityStatus(pane), "securityStatus");
    QTEST(DockPanelRules::showsLockedCard(pane, reason), "lockedCard");
    QCOMPARE(DockPanelRules::title(std::nullopt), QStringLiteral("Dock"));
    QCOMPARE(DockPanelRules::title(QStringLiteral("Evening")), QStringLiteral("Evening"));
}

void TestDockPanelRules::sampleLook_data()
{
    QTest::addColumn<bool>("appliedChosen");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("comparing");
    QTest::addColumn<bool>("hasBefore");
    QTest::addColumn<int>("radius");   // of the sample; -1 none
    QTest::addColumn<QString>("tint"); // of the sample; empty: no tint on

    // Applied look: radius 8, no tint. Draft: radius 20, tint 336699. Before-look: radius 30, tint AA0000.
    QTest::addRow("Applied chosen: the draft, staged preset and before-look change nothing")
        << true << false << true << true << 8 << QString();
    // The before-look is present but comparing is off, so it is ignored and the draft's 20 shows.
    QTest::addRow("Customized: the draft's background over the applied look")
        << false << false << false << true << 20 << u"336699"_qs;
    // Same inputs as the row above except that comparing is on, which alone moves the radius from
    // 20 to 30.
    QTest::addRow("comparing with a before-look shows the before-look")
        << false << false << true << true << 30 << u"AA0000"_qs;
    // Comparing is on with nothing to compare against, so the sample falls back to the draft
    // instead of an empty look.
    QTest::addRow("comparing without a before-look shows the draft")
        << false << false << true << false << 20 << u"336699"_qs;
    // The two looks are mixed: the background stays at the applied 8, and the tint 336699 still
    // comes from the draft.
    QTest::addRow("blocked: the applied radius with only the draft's tint")
        << false << true << false << false << 8 << u"336699"_qs;
}

void TestDockPanelRules::sampleLook()
{
    QFETCH(bool, appliedChosen);
    QFETCH(bool, blocked);
    QFETCH(bool, comparing);
    QFETCH(bool, hasBefore);
    DockPageState page;
    page.showAppliedComparison = appliedChosen;
    page.comparingPreset = comparing;
    if (hasBefore)
        page.beforePreset = look(30, u"AA0000"_qs);
    page.stagedPreset = look(20, u"336699"_qs);
    const DockStyle draft = look(20, u"336699"_qs);
    const DockStyle applied = look(8);

    const DockPanelRules::Sample sample = DockPanelRules::sample(page, draft, applied, blocked, {});
    QFETCH(int, radius);
    QCOMPARE(sample.style.radius, radius < 0 ? std::nullopt : std::optional<int>(radius));
    QFETCH(QString, tint);
    // A style may carry no details at all. It is then read as default details, so the tint check
    // works for both cases.
    const DockThemeDetails details = sample.style.details.value_or(DockThemeDetails());
    QCOMPARE(details.useTint, !tint.isEmpty());
    if (!tint.isEmpty())
        QCOMPARE(details.tint, tint);
    QCOMPARE(sample.accessibleName,
             appliedChosen ? u"Applied Dock appearance sample"_qs : u"Customized Dock appearance sample"_qs);
}

void TestDockPanelRules::sampleLayoutAndIndicators_data()
{
    QTest::addColumn<bool>("appliedChosen");
    QTest::addColumn<bool>("includeLayout");
    QTest::addColumn<bool>("includeBehavior");
    // An int column stands for three cases, because a choice can be on, off or not made. The test
    // turns -1 into leaving the optional unset.
    QTest::addColumn<int>("runningIndicators"); // -1 unchanged, 0 off, 1 on
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("indicators");

    // The Dock: size 48, indicators on. The draft layout: size 90; the draft behaviour: indicators off.
    QTest::addRow("nothing included: the Dock's layout and indicators") << false << false << false << -1 << 48 << true;
    QTest::addRow("the included layout, its behaviour left out") << false << true << false << -1 << 90 << true;
    QTest::addRow("layout and behaviour included: the behaviour's indicators")
        << false << true << true << -1 << 90 << false;
    // Behaviour is read only together with an included layout. Its indicators are off, yet the
    // Dock's own setting, on, is the one that shows.
    QTest::addRow("behaviour included without the layout counts for nothing")
        << false << false << true << -1 << 48 << true;
    // Here the behaviour says off and the separate choice says on; the result is on, so the choice
    // comes last and decides.
    QTest::addRow("a running-indicator choice wins over the behaviour") << false << true << true << 1 << 90 << true;
    QTest::addRow("a running-indicator choice alone") << false << false << false << 0 << 48 << false;
    // Everything that could change the sample is switched on and the choice says off, yet size 48
    // with indicators on remains: the applied side takes no account of the draft.
    QTest::addRow("Applied chosen: the Dock's, whatever the draft") << true << true << true << 0 << 48 << true;
}

void TestDockPanelRules::sampleLayoutAndIndicators()
{
    QFETCH(bool, appliedChosen);
    QFETCH(int, runningIndicators);
    DockPageState page;
    page.showAppliedComparison = appliedChosen;
    QFETCH(bool, includeLayout);
    QFETCH(bool, includeBehavior);
    page.includeLayout = includeLayout;
    page.includeBehavior = includeBehavior;
    page.layout.size = 90;
    page.behavior.indicators = false;
    page.applied.appliedDockLayout.size = 48;
    page.applied.appliedDockIndicators = true;
    if (runningIndicators >= 0)
        page.runningIndicators = runningIndicators == 1;

    // The styles are left at their defaults and nothing is blocked, as only the layout and the
    // indicators are looked at.
    const DockPanelRules::Sample sample = DockPanelRules::sample(page, DockStyle(), DockStyle(), false, {});
    QTEST(sample.layout.size, "size");
    QTEST(sample.indicators, "indicators");
}

void TestDockPanelRules::inventory_data()
{
    QTest::addColumn<QList<DockIconItem>>("items");
    QTest::addColumn<QStringList>("shown");

    // With no items the inventory stays empty; no placeholder entries are put into it.
    QTest::addRow("no items: the sample's own tiles") << QList<DockIconItem>() << QStringList();
    QTest::addRow("four apps: all of them")
        << QList<DockIconItem>{item(u"a"_qs, true), item(u"b"_qs, true), item(u"c"_qs, true), item(u"d"_qs, true)}
        << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    QList<DockIconItem> seven;
    for (const QString& name : {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs, u"g"_qs})
        seven.append(item(name, true));
    // The list is cut at four and keeps the Dock's order, so e, f and g drop out.
    QTest::addRow("seven apps: the first four") << seven << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    QTest::addRow("folders and files without a bundle never appear")
        << QList<DockIconItem>{item(u"Downloads"_qs, false), item(u"a"_qs, true), item(u"Notes"_qs, false),
                               item(u"b"_qs, true)}
        << QStringList{u"a"_qs, u"b"_qs};
    // Shows that filtering comes before the cut. Taking the first four entries and then dropping
    // the folder would leave a, b and c and lose d.
    QTest::addRow("five entries of which four apps: all four")
        << QList<DockIconItem>{item(u"a"_qs, true), item(u"Downloads"_qs, false), item(u"b"_qs, true),
                               item(u"c"_qs, true), item(u"d"_qs, true)}
        << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
}

void TestDockPanelRules::inventory()
{
    QFETCH(QList<DockIconItem>, items);
    QTEST(names(DockPanelRules::sample(DockPageState(), DockStyle(), DockStyle(), false, items).inventory), "shown");
}

void TestDockPanelRules::paneLabels()
{
    // The order counts as well as the contents. The raw values are also the labels a person reads,
    // so changing one changes what the page shows.
    QCOMPARE(DockPanes::allCases(), (QList<DockPane>{DockPane::appearance, DockPane::settings}));
    QCOMPARE(DockPanes::rawValue(DockPane::appearance), u"Appearance"_qs);
    QCOMPARE(DockPanes::rawValue(DockPane::settings), u"Dock Settings"_qs);
}

// Runs without an application object, which is enough because these rules work on plain values and
// create no widgets.
QTEST_APPLESS_MAIN(TestDockPanelRules)
#include "tst_DockPanelRules.moc"
