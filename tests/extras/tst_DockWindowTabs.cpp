/*
 * Feeds accessibility trees built from nested maps to the catalog's tab search and compares the
 * tabs it finds. Small builders make the nodes, and each data row puts them below a single window.
 * The test writes the tree for a Dock process, reads the window back through the accessibility
 * interface and hands it to the search. The results are flattened to strings, so one list covers
 * ids, titles, order and selection.
 */
#include "extras/DockWindowCatalog.h"
#include "support/AccessibilityTrust.h"
#include "support/StandInDockTree.h"
#include "support/TestRoot.h"

#include <QTest>

namespace {

// The tree is registered and read back under this same process number; no real process has to
// carry it.
constexpr qint32 dockProcess = 4242;

// AXChildren is left out when there are none, so a leaf has no such attribute rather than an empty
// one.
QVariantMap node(const char* role, const QVariantList& children = {})
{
    QVariantMap map{{QStringLiteral("AXRole"), QString::fromUtf8(role)}};
    if (!children.isEmpty())
        map.insert(QStringLiteral("AXChildren"), children);
    return map;
}

// A null title leaves AXTitle out altogether, which makes a tab without a name.
QVariantMap tab(const char* title, bool selected)
{
    QVariantMap map = node("AXRadioButton");
    if (title)
        map.insert(QStringLiteral("AXTitle"), QString::fromUtf8(title));
    map.insert(QStringLiteral("AXSelected"), selected);
    return map;
}

// The tabs go under AXTabs, not AXChildren, so the search has to read that attribute to find them.
QVariantMap tabGroup(const QVariantList& tabs)
{
    QVariantMap group = node("AXTabGroup");
    group.insert(QStringLiteral("AXTabs"), tabs);
    return group;
}

// Wraps element in levels groups.
QVariantMap nested(QVariantMap element, int levels)
{
    for (int i = 0; i < levels; ++i)
        element = node("AXGroup", {element});
    return element;
}

// Tab 0 titled Inbox and selected becomes "0 Inbox *". Title and star are filled in by one arg()
// call, so a percent sign in a title is not taken for a placeholder.
QStringList described(const QList<DockPreviewTab>& tabs)
{
    QStringList list;
    for (const DockPreviewTab& tab : tabs)
        list.append(
            QStringLiteral("%1 %2%3").arg(tab.id).arg(tab.title, tab.selected ? QStringLiteral(" *") : QString()));
    return list;
}

} // namespace

class TestDockWindowTabs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabsOfAWindow_data();
    void tabsOfAWindow();
};

void TestDockWindowTabs::tabsOfAWindow_data()
{
    QTest::addColumn<QVariantList>("windowChildren");
    QTest::addColumn<QStringList>("expected");

    const QVariantList three{tab("Inbox", true), tab("Drafts", false), tab("Sent", false)};
    QTest::addRow("a tab group in the window gives its tabs in order")
        << QVariantList{tabGroup(three)}
        << QStringList{QStringLiteral("0 Inbox *"), QStringLiteral("1 Drafts"), QStringLiteral("2 Sent")};
    // The id is the position in AXTabs, counted before the nameless tab is dropped: Three keeps 2
    // although it is second in the result.
    QTest::addRow("tabs without title or description are skipped and leave gaps in the ids")
        << QVariantList{tabGroup({tab("One", false), tab(nullptr, false), tab("Three", true), tab("Four", false)})}
        << QStringList{QStringLiteral("0 One"), QStringLiteral("2 Three *"), QStringLiteral("3 Four")};
    QTest::addRow("a group of one tab is passed over and a deeper group is found")
        << QVariantList{tabGroup({tab("Alone", true)}), nested(tabGroup(three), 1)}
        << QStringList{QStringLiteral("0 Inbox *"), QStringLiteral("1 Drafts"), QStringLiteral("2 Sent")};
    // A child of the window is at level 1, so two wrapping groups put the tab group at level 3,
    // the deepest that is searched.
    QTest::addRow("a group three levels below the window is found")
        << QVariantList{nested(tabGroup(three), 2)}
        << QStringList{QStringLiteral("0 Inbox *"), QStringLiteral("1 Drafts"), QStringLiteral("2 Sent")};
    QTest::addRow("a group four levels below the window is not found")
        << QVariantList{nested(tabGroup(three), 3)} << QStringList{};

    QVariantMap button = node("AXButton");
    button.insert(QStringLiteral("AXSubrole"), QStringLiteral("AXTabButton"));
    button.insert(QStringLiteral("AXDescription"), QStringLiteral("Described"));
    button.insert(QStringLiteral("AXValue"), true);
    QVariantMap plain = node("AXButton");
    plain.insert(QStringLiteral("AXTitle"), QStringLiteral("Not a tab"));
    // The plain button is dropped before the counting, so Radio gets id 1 and not 2, unlike a
    // nameless tab in AXTabs.
    QTest::addRow("without AXTabs the tab buttons among the children count, titled by their description")
        << QVariantList{node("AXTabGroup", {button, plain, tab("Radio", false)})}
        << QStringList{QStringLiteral("0 Described *"), QStringLiteral("1 Radio")};
    QTest::addRow("the children of other roles are not searched")
        << QVariantList{node("AXScrollArea", {tabGroup(three)})} << QStringList{};
}

void TestDockWindowTabs::tabsOfAWindow()
{
    QFETCH(QVariantList, windowChildren);
    QFETCH(QStringList, expected);
    TestRoot root;
    AccessibilityTrust::write(root, true);
    StandInDockTree::runDock(root, dockProcess);
    // The stand-in keeps only the Dock's tree: the window stands in it.
    StandInDockTree::write(root, node("AXApplication", {node("AXWindow", windowChildren)}));
    const std::optional<QList<AXUIElement>> children =
        AXUIElement::application(dockProcess).elementsAttribute(QStringLiteral("AXChildren"));
    QVERIFY(children && children->size() == 1);

    QCOMPARE(described(DockWindowCatalog::tabs(children->first())), expected);
    // With a cancel check that says yes at once the search gives nothing, even for rows that do
    // have tabs.
    QVERIFY(DockWindowCatalog::tabs(children->first(), [] { return true; }).isEmpty());
}

QTEST_GUILESS_MAIN(TestDockWindowTabs)
#include "tst_DockWindowTabs.moc"
