/*
 * Checks the two directions between editor sections and their titles: listing the sections must
 * give the titles in sidebar order, and a title must lead back to its section. The lookup rows
 * come from a data function that Qt Test runs before the test of the same name, which then runs
 * once per row.
 */
#include "editor/frame/EditorSection.h"

#include <QTest>

// Test data columns are stored in QVariant, so the optional needs a metatype before addColumn can
// take it.
Q_DECLARE_METATYPE(std::optional<EditorSection>)

class TestEditorSection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titlesInSidebarOrder();
    void fromTitle_data();
    void fromTitle();
};

void TestEditorSection::titlesInSidebarOrder()
{
    QStringList titles;
    for (EditorSection section : EditorSections::allCases())
        titles.append(EditorSections::rawValue(section));
    QCOMPARE(titles, (QStringList{QStringLiteral("Overview"), QStringLiteral("Dock"), QStringLiteral("Dock Icons"),
                                  QStringLiteral("App Icons"), QStringLiteral("System Appearance"),
                                  QStringLiteral("Window Previews"), QStringLiteral("Dock Widgets"),
                                  QStringLiteral("Permissions & Security"), QStringLiteral("Settings"),
                                  QStringLiteral("About")}));
}

void TestEditorSection::fromTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<std::optional<EditorSection>>("section");
    QTest::addRow("Dock Icons is icons") << QStringLiteral("Dock Icons") << std::optional(EditorSection::icons);
    QTest::addRow("About is about") << QStringLiteral("About") << std::optional(EditorSection::about);
    // A refused title gives an empty optional: the match is exact, so "dock icons" does not find
    // "Dock Icons".
    QTest::addRow("letter case matters") << QStringLiteral("dock icons") << std::optional<EditorSection>();
    QTest::addRow("a case name is no title") << QStringLiteral("appIcons") << std::optional<EditorSection>();
    QTest::addRow("empty text") << QString() << std::optional<EditorSection>();
}

void TestEditorSection::fromTitle()
{
    QFETCH(QString, title);
    QTEST(EditorSections::fromRawValue(title), "section");
}

QTEST_GUILESS_MAIN(TestEditorSection)
#include "tst_EditorSection.moc"
