/*
 * Shows the tint permission row in a real window and checks it against two inputs: whether the
 * draft uses a tint, and whether the last probe could read the Dock. StatusPage builds the row on
 * an editor whose probe is replaced by a counter with a preset answer. Clicks on the row's buttons
 * are then judged by their traces: the prompt count in the trust file, the log of opened settings
 * panes, the addresses given to the desktop's handler, and the number of probes.
 */
#include "editor/dock/DockViews.h"
#include "editor/dock/TintPermissionStatus.h"
#include "editor/frame/DockCardsFixture.h"
#include "extras/DockHoverPreviews.h"
#include "platform/Accessibility.h"
#include "platform/PropertyList.h"
#include "platform/SystemSettings.h"
#include "platform/UrlOpener.h"
#include "support/AccessibilityTrust.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QThreadPool>

using DockCardsFixture::Page;

namespace {

// Compared as text with whole log entries, so it has to match the opened address character for
// character.
const QString accessibilityPane(u"x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"_qs);

// Reads the count back from the trust file. A missing file, unreadable content or an absent key
// all give 0, so 0 stands for "no prompt recorded".
int promptCount()
{
    QFile file(Accessibility::trustPath());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return PropertyList::fromXml(file.readAll()).value_or(QVariant()).toMap().value(u"promptCount"_qs).toInt();
}

// The panes the stand-in System Settings was opened at, in order.
QStringList systemSettingsOpened()
{
    QFile file(SystemSettings::logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Skipping empty parts drops the piece after a final newline: a log of one line ending in a
    // newline gives one entry, not two.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The status row alone in a card-wide column, with the Accessibility probes counted and answered by readable.
struct StatusPage
{
    // Declared before page, so it is destroyed after the editor that was given a pointer to it.
    DockHoverPreviews hoverPreviews;
    int probes = 0;
    bool readable = false;
    QList<QUrl> opened;
    std::unique_ptr<Page> page;

    explicit StatusPage(int width = 300)
    {
        // The handler is shared by the whole process and captures this object, so the destructor
        // has to take it out again.
        UrlOpener::setHandler([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
        page = std::make_unique<Page>(
            DockCardsFixture::vouched(), [](Varnokit& editor) { return DockViews::tintPermissionStatus(editor); },
            width, &hoverPreviews,
            [this](VarnokitServices& services) {
                // Page calls this before it builds the editor, so no probe can bypass the counter.
                services.canReadDock = [this] {
                    ++probes;
                    return readable;
                };
            });
    }
    ~StatusPage()
    {
        // A probe still running on the pool uses probes and readable through this, so it has to
        // end before the members go away.
        QThreadPool::globalInstance()->waitForDone();
        UrlOpener::setHandler({});
    }

    Varnokit& editor() { return page->editor(); }
    TintPermissionStatus* status() { return page->find<TintPermissionStatus>(u"tintPermissionStatus"_qs); }
    void setTint(bool on)
    {
        editor().editDraftDetails([on](DockThemeDetails& details) { details.useTint = on; });
    }
};

} // namespace

class TestTintPermissionStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void showsWhatTheTintAndTheProbeSay_data();
    void showsWhatTheTintAndTheProbeSay();
    void followsTheTintAndTheProbeAtOnce();
    void grantAccess_data();
    void grantAccess();
    void manageAccessOnlyOpensThePane();
    void explanationWrapsInANarrowCard();
};

void TestTintPermissionStatus::showsWhatTheTintAndTheProbeSay_data()
{
    QTest::addColumn<bool>("useTint");
    QTest::addColumn<bool>("hasAccessibility");
    QTest::addColumn<int>("state");

    QTest::addRow("no tint and no access show nothing") << false << false << int(DockTintPermissionState::hidden);
    QTest::addRow("no tint with access shows nothing") << false << true << int(DockTintPermissionState::hidden);
    QTest::addRow("a tint with a probe that read the Dock shows it granted")
        << true << true << int(DockTintPermissionState::granted);
    QTest::addRow("a tint with a failed probe asks for access")
        << true << false << int(DockTintPermissionState::needsAccess);
}

void TestTintPermissionStatus::showsWhatTheTintAndTheProbeSay()
{
    QFETCH(bool, useTint);
    QFETCH(bool, hasAccessibility);
    QFETCH(int, state);

    StatusPage page;
    page.hoverPreviews.setHasAccessibility(hasAccessibility);
    page.setTint(useTint);
    TintPermissionStatus* status = page.status();
    QCOMPARE(int(status->state()), state);
    // The rule and the widget are held to the same column, so a row that draws something other
    // than the rule says fails.
    QCOMPARE(int(DockTintPermissionStates::from(useTint, hasAccessibility)), state);
    // isVisible() also needs shown ancestors, which holds here because Page shows its window
    // before the test goes on.
    QCOMPARE(status->isVisible(), state != int(DockTintPermissionState::hidden));
    QCOMPARE(status->grantedRow()->isVisible(), state == int(DockTintPermissionState::granted));
    QCOMPARE(status->notice()->isVisible(), state == int(DockTintPermissionState::needsAccess));
}

void TestTintPermissionStatus::followsTheTintAndTheProbeAtOnce()
{
    StatusPage page;
    TintPermissionStatus* status = page.status();
    page.setTint(true);
    // No probe result has been set yet; the previews count as having no access until told
    // otherwise.
    QVERIFY(status->notice()->isVisible());
    // Off hides it even while access is missing; on again shows what the last probe said.
    page.setTint(false);
    QVERIFY(!status->isVisible());
    // Access arrives while the tint is off: the row has to stay hidden but remember it for the
    // next switch-on.
    page.hoverPreviews.setHasAccessibility(true);
    QVERIFY(!status->isVisible());
    page.setTint(true);
    QVERIFY(status->grantedRow()->isVisible());
    QVERIFY(!status->notice()->isVisible());
    page.hoverPreviews.setHasAccessibility(false);
    QVERIFY(status->notice()->isVisible());
}

void TestTintPermissionStatus::grantAccess_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("prompts");
    QTest::addColumn<bool>("opensPane");

    QTest::addRow("an untrusted app gets macOS's prompt and the Accessibility pane") << false << false << 1 << true;
    QTest::addRow("a trusted app whose Dock was unreadable gets the pane") << true << false << 0 << true;
    QTest::addRow("a trusted app whose Dock was readable gets no pane") << true << true << 0 << false;
}

void TestTintPermissionStatus::grantAccess()
{
    QFETCH(bool, trusted);
    QFETCH(bool, readable);
    QFETCH(int, prompts);
    QFETCH(bool, opensPane);

    StatusPage page;
    AccessibilityTrust::write(page.page->root(), trusted);
    page.hoverPreviews.setHasAccessibility(readable);
    // The row's readable column is what the last probe said before the click; this is what the
    // next probe will answer. That is why each row ends as granted, even those that start with an
    // unreadable Dock.
    page.readable = true;
    page.setTint(true);
    if (readable) {
        // The button is not offered then; the action still refreshes the state.
        page.editor().requestAccessibility();
    } else {
        QVERIFY(page.status()->grantButton()->isVisible());
        QCOMPARE(page.status()->grantButton()->text(), u"Grant Access…"_qs);
        QTest::mouseClick(page.status()->grantButton(), Qt::LeftButton);
    }
    // Prompt and pane are checked without waiting, so both have to be done when the click returns.
    // Only the probe's answer may come later.
    QCOMPARE(promptCount(), prompts);
    QCOMPARE(systemSettingsOpened(), opensPane ? QStringList{accessibilityPane} : QStringList{});
    // The desktop's own handler knows no System Settings address.
    QVERIFY(page.opened.isEmpty());
    QTRY_COMPARE(page.probes, 1);
    // The probe's answer turns the notice into the granted row.
    QTRY_VERIFY(page.status()->grantedRow()->isVisible());
}

void TestTintPermissionStatus::manageAccessOnlyOpensThePane()
{
    StatusPage page;
    AccessibilityTrust::write(page.page->root(), true);
    page.hoverPreviews.setHasAccessibility(true);
    page.setTint(true);
    QPushButton* manage = page.status()->manageButton();
    QVERIFY(manage->isVisible());
    QCOMPARE(manage->text(), u"Manage Access"_qs);
    QTest::mouseClick(manage, Qt::LeftButton);
    QCOMPARE(systemSettingsOpened(), QStringList{accessibilityPane});
    QVERIFY(page.opened.isEmpty());
    QCOMPARE(promptCount(), 0);
    // Lets queued work run first, since a count of 0 taken straight after the click could simply
    // be too early.
    QCoreApplication::processEvents();
    QCOMPARE(page.probes, 0);
}

void TestTintPermissionStatus::explanationWrapsInANarrowCard()
{
    // The page's margins take 12 on each side, which leaves 166 of the 190 for the row, against
    // 276 at the default width.
    StatusPage page(190);
    page.setTint(true);
    // The label's geometry means something only after the window has taken the height its content
    // needs at this width.
    page.page->fit();
    QLabel* explanation = page.status()->explanation();
    QCOMPARE(explanation->text(), u"Keeps your custom tint aligned with the Dock as it moves or resizes."_qs);
    // The label is narrower than its text on one line, so the text has to wrap; the next two
    // checks make sure the height for the wrapped lines was really given.
    QVERIFY(explanation->width() < explanation->fontMetrics().horizontalAdvance(explanation->text()));
    QVERIFY(explanation->height() >= explanation->heightForWidth(explanation->width()));
    QVERIFY(explanation->height() >= 2 * explanation->fontMetrics().lineSpacing());
    // right() of a QRect is its last pixel inside, left + width - 1: in a notice 166 wide, 165
    // passes and 166 fails.
    QVERIFY(page.status()->grantButton()->geometry().right() < page.status()->notice()->width());
}

QTEST_MAIN(TestTintPermissionStatus)
#include "tst_TintPermissionStatus.moc"
