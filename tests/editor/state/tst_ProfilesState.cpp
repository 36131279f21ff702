/*
 * Checks that the active profile is found in the list by its id, and that there is none when
 * nothing is selected or the list lacks the id.
 */
#include "editor/state/ProfilesState.h"

#include <QTest>

class TestProfilesState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void activeProfile_data();
    void activeProfile();
};

void TestProfilesState::activeProfile_data()
{
    QTest::addColumn<int>("selected"); // index into the list; -1 nothing, 9 an id the list lacks
    QTest::addColumn<QString>("name"); // empty: none

    QTest::addRow("nothing selected") << -1 << QString();
    QTest::addRow("an id the list lacks") << 9 << QString();
    QTest::addRow("the first profile with the id") << 1 << u"Work"_qs;
}

void TestProfilesState::activeProfile()
{
    QFETCH(int, selected);
    const QUuid work = QUuid::createUuid();
    ProfilesState state;
    // Two entries share one id on purpose. Only the first of them has the tahoe style, so a lookup
    // that returned the later one would fail on both name and style.
    state.list = {{QUuid::createUuid(), u"Home"_qs, DockStyle()},
                  {work, u"Work"_qs, DockStyle::tahoe()},
                  {work, u"Work again"_qs, DockStyle()}};
    // For -1 neither branch runs, and the selection stays as ProfilesState creates it.
    if (selected == 9)
        state.selectedProfile = QUuid::createUuid();
    else if (selected >= 0)
        state.selectedProfile = state.list[selected].id;
    QFETCH(QString, name);
    const std::optional<DockProfile> active = state.activeProfile();
    QCOMPARE(active.has_value(), !name.isEmpty());
    if (active) {
        QCOMPARE(active->name, name);
        QCOMPARE(active->style, DockStyle::tahoe());
    }
}

QTEST_GUILESS_MAIN(TestProfilesState)
#include "tst_ProfilesState.moc"
