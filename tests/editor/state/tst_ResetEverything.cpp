/*
 * Checks what a full reset covers and how its outcome is told: the ordered list of preference
 * keys, and the status put together from the Dock, Finder and window steps and the number of icons
 * left. Each table row gives the outcomes, from which the test builds the steps with short texts
 * of its own and compares the resulting mark and sentence.
 */
#include "editor/state/ResetEverything.h"

#include <QTest>

using Step = ResetEverything::Step;

class TestResetEverything : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void preferenceKeysInOrder();
    void statusNamesEveryFailedStep_data();
    void statusNamesEveryFailedStep();
};

void TestResetEverything::preferenceKeysInOrder()
{
    const QStringList keys = ResetEverything::preferenceKeys();
    // Four keys, then ten, then one last. "show-process-indicators" stands at index 7 and again at
    // index 14, so removing duplicates from the list would break this count.
    QCOMPARE(keys.size(), 15);
    QCOMPARE(keys.mid(0, 4), (QStringList{u"tilesize"_qs, u"orientation"_qs, u"autohide"_qs, u"magnification"_qs}));
    QCOMPARE(keys.mid(4, 10), (QStringList{u"largesize"_qs, u"autohide-delay"_qs, u"autohide-time-modifier"_qs,
                                           u"show-process-indicators"_qs, u"show-recents"_qs, u"launchanim"_qs,
                                           u"minimize-to-application"_qs, u"mineffect"_qs, u"static-only"_qs,
                                           u"mouse-over-hilite-stack"_qs}));
    QCOMPARE(keys.last(), u"show-process-indicators"_qs);
}

void TestResetEverything::statusNamesEveryFailedStep_data()
{
    QTest::addColumn<bool>("dock");
    QTest::addColumn<bool>("finder");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<int>("iconsLeft");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("text");

    const QString some = u"Some settings couldn’t be restored. "_qs;
    QTest::addRow("everything undone")
        << true << true << true << 0 << true
        << u"Dock Vantrel’s changes are undone. Open apps pick up the window corners when reopened."_qs;
    // Icons left over are not a failed step: the text still says the changes are undone, but the
    // success mark is withheld.
    QTest::addRow("icons needing permission take the success mark")
        << true << true << true << 2 << false
        << u"Dock Vantrel’s changes are undone. Some app icons still need permission to restore; use App Icons to "
           u"finish."_qs;
    QTest::addRow("only the window corners failing")
        << true << true << false << 0 << false << some + u"App windows: W."_qs;
    // Failures are listed in a fixed order, each as a label followed by the step's own text.
    QTest::addRow("every engine step failing, in order")
        << false << false << false << 0 << false << some + u"Dock: D. Finder: F. App windows: W."_qs;
    // Next to a failed step the icons become one more labelled entry at the end, in place of the
    // separate sentence used two rows above.
    QTest::addRow("a failed step and icons left are both named")
        << true << false << true << 1 << false
        << some + u"Finder: F. App icons: Some still need permission to restore; use App Icons to finish."_qs;
}

void TestResetEverything::statusNamesEveryFailedStep()
{
    QFETCH(bool, dock);
    QFETCH(bool, finder);
    QFETCH(bool, windows);
    QFETCH(int, iconsLeft);
    ResetEverything::Steps steps;
    // One-letter failure texts make it plain in the expected sentence which step each part came
    // from. The success texts occur in no expected sentence, so a succeeding step that leaked its
    // text would fail the row.
    steps.dock = Step{dock, dock ? u"Dock restarted."_qs : u"D."_qs};
    steps.finder = Step{finder, finder ? u"Restored Finder defaults."_qs : u"F."_qs};
    steps.windows = Step{windows, windows ? u"Restored the system radius."_qs : u"W."_qs};
    QCOMPARE(steps.dockSucceeded(), dock);
    // Icons left have no part in this, so it can be true while the status below reports no
    // success.
    QCOMPARE(steps.allSucceeded(), dock && finder && windows);
    const ResetEverything::Status status = ResetEverything::status(steps, iconsLeft);
    QTEST(status.succeeded, "succeeded");
    QTEST(status.text, "text");
}

QTEST_GUILESS_MAIN(TestResetEverything)
#include "tst_ResetEverything.moc"
