/*
 * Drives the About page with Qt Test, both through its state object and through the child widgets,
 * which are looked up by object name or title. A typical test puts a TestBundle in place, creates
 * an UpdateCheckState and builds the page on it, then pushes notices in with setStatus and checks
 * what the page shows. The application palette, window icon and environment are shared by the
 * whole process, so tests that change them must put them back or set what they need first. Qt Test
 * runs the slots in declaration order, which matters for the icon tests.
 */
#include "ReleaseFixtures.h"
#include "editor/kit/ProminentButton.h"
#include "preview/DockVantrelPageTitle.h"
#include "shell/AboutPageState.h"
#include "shell/DockVantrelAbout.h"
#include "shell/DockVantrelColorScheme.h"
#include "shell/DockVantrelIcon.h"
#include "shell/UpdateCheckState.h"
#include "support/LayoutChecks.h"
#include "support/OpenedUrls.h"
#include "support/Screenshots.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace ReleaseFixtures;
using RowKind = AboutPageState::StatusRow::Kind;

namespace {

// Without a release channel key the version counts as a stable build, which gives "Version 1.4.0"
// with no suffix.
QVariantMap stableInfo()
{
    return {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4.0")}};
}

// Builds the update by running a one-entry release list through the real comparison with 1.4.0, so
// tests get the same object a check would yield. The beta channel lets prerelease tags through as
// well. The result is dereferenced unchecked, so the tag must be newer than 1.4.0, as v1.5.0 and
// v1.5.0-beta are.
ReleaseUpdates::Update update(const QString& tag, bool prerelease, const QString& body)
{
    const QByteArray releases = list({release(tag, prerelease, body)});
    return *ReleaseUpdates::newerRelease(releases, QStringLiteral("1.4.0"), 0, ReleaseUpdates::Channel::beta).update();
}

// Searches the whole child tree for an exact, case-sensitive match, for buttons that are told
// apart by their text. Gives null when there is none, so callers check before clicking.
QPushButton* buttonTitled(QWidget* page, const QString& title)
{
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

// One flat colour means a pixel sampled from the middle has that colour at whatever size the icon
// is drawn.
QIcon solidIcon(const QColor& color)
{
    QPixmap pixmap(128, 128);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

// Qt Test calls initTestCase once before everything, and init and cleanup around each test
// function and each data row. A slot ending in _data supplies the rows for the slot of the same
// name without the suffix.
class TestDockVantrelAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new recorder for each run keeps URLs from one test out of the counts of the next.
    void init() { m_opened = std::make_unique<OpenedUrls>(); }
    // Runs after a failed test too, so a check that returns early in the middle of a dark pass
    // still leaves the light palette behind.
    void cleanup()
    {
        m_opened.reset();
        QApplication::setPalette(DockVantrelColorScheme::palette(false));
    }

    // The process's one DockVantrelIcon takes the bundle named when it is first used: the built one.
    void initTestCase()
    {
        // The built bundle's path is derived from DOCK_VANTREL_BIN, which must be set: an unset
        // variable reads as empty and the path would begin at the root directory.
        qputenv("DOCK_VANTREL_BUNDLE", qgetenv("DOCK_VANTREL_BIN") + "/Dock Vantrel.app");
        (void)DockVantrelIcon::shared();
        // The override is needed just for that first use, so it does not stay in the environment
        // for the tests.
        qunsetenv("DOCK_VANTREL_BUNDLE");
    }
    void versionLineFollowsTheBundle_data();
    void versionLineFollowsTheBundle();
    void statusRowFollowsTheCheck_data();
    void statusRowFollowsTheCheck();
    void checkIsImpossibleWhileOneRuns();
    void linksOpenThroughTheOpener();
    void pageShowsTheStateAndFollowsIt();
    void secondaryTextFollowsTheScheme();
    void pageShowsTheCurrentAppIcon();
    void pageShowsTheBundleIconWhenNoneIsSet();
    void checkForUpdatesIsTheProminentButton();
    void screenshot();
    // Last: it starts the process's icon watch.
    void pageShowsTheDarkIconOnceApplied();

private:
    // Exists from init to cleanup. Tests that click links or the download button read the opened
    // addresses from it.
    std::unique_ptr<OpenedUrls> m_opened;
};

// Plain string literals may fill the QString column, because Qt Test converts them when they are
// streamed in.
void TestDockVantrelAbout::versionLineFollowsTheBundle_data()
{
    QTest::addColumn<QVariantMap>("info");
    QTest::addColumn<QString>("line"); // empty for none

    QTest::addRow("stable build") << stableInfo() << "Version 1.4.0";
    QTest::addRow("beta build") << QVariantMap{{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4.0")},
                                               {QStringLiteral("DockVantrelReleaseChannel"), QStringLiteral("beta")}}
                                << "Version 1.4.0 Beta";
    // A build number alone is no substitute for the version string, so no line is expected.
    QTest::addRow("no version") << QVariantMap{{QStringLiteral("CFBundleVersion"), QStringLiteral("3")}} << QString();
    // A number under the version key is not turned into text: 14 gives no line rather than
    // "Version 14".
    QTest::addRow("version not a string")
        << QVariantMap{{QStringLiteral("CFBundleShortVersionString"), qlonglong(14)}} << QString();
}

void TestDockVantrelAbout::versionLineFollowsTheBundle()
{
    QFETCH(QVariantMap, info);
    QFETCH(QString, line);
    TestBundle bundle(info);
    UpdateCheckState state;
    DockVantrelAbout page(state, [] {});
    // An absent line is mapped to an empty string so it can be compared with the rows that expect
    // none.
    QCOMPARE(page.state().versionLine().value_or(QString()), line);
    auto* shown = page.findChild<QLabel*>(QStringLiteral("versionLine"));
    // Where there is no version the label must not exist at all; a blank label would fail here.
    QCOMPARE(shown != nullptr, !line.isEmpty());
    if (shown) {
        QCOMPARE(shown->text(), line);
        QVERIFY(shown->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("appName"))->text(), QStringLiteral("Dock Vantrel"));
}

// A finished check and a failed one share the message kind and differ in text alone; only an
// available update carries notes.
void TestDockVantrelAbout::statusRowFollowsTheCheck_data()
{
    QTest::addColumn<UpdateNotice>("status");
    QTest::addColumn<RowKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("notes");

    QTest::addRow("idle shows nothing") << UpdateNotice::idle() << RowKind::none << QString() << QString();
    QTest::addRow("checking") << UpdateNotice::checking() << RowKind::checking << "Checking GitHub…" << QString();
    QTest::addRow("up to date") << UpdateNotice::current() << RowKind::message << "You’re up to date." << QString();
    QTest::addRow("failed") << UpdateNotice::failed() << RowKind::message
                            << "Couldn’t check for updates. Try again when GitHub is reachable." << QString();
    QTest::addRow("available") << UpdateNotice::available(
                                      update(QStringLiteral("v1.5.0"), false, QStringLiteral("Faster Dock.")))
                               << RowKind::available << "Dock Vantrel 1.5.0 is available"
                               << "Faster Dock.";
    // Covers two rules at once: the -beta tag is shown as "1.5.0 Beta", and an empty release body
    // is replaced by a pointer to the release page.
    QTest::addRow("available beta with an empty body")
        << UpdateNotice::available(update(QStringLiteral("v1.5.0-beta"), true, QString())) << RowKind::available
        << "Dock Vantrel 1.5.0 Beta is available"
        << "See the release page for details.";
}

// Tests the row without widgets, on AboutPageState alone. The status is set after the state object
// is built, so the row has to reflect the later change.
void TestDockVantrelAbout::statusRowFollowsTheCheck()
{
    QFETCH(UpdateNotice, status);
    QFETCH(RowKind, kind);
    QFETCH(QString, text);
    QFETCH(QString, notes);
    TestBundle bundle(stableInfo());
    UpdateCheckState state;
    AboutPageState page(state, [] {});
    state.setStatus(status);
    const AboutPageState::StatusRow row = page.statusRow();
    QCOMPARE(row.kind, kind);
    QCOMPARE(row.text, text);
    QCOMPARE(row.notes, notes);
    // The update must be there for the available kind and absent for the others, so code reading
    // the row can rely on the kind.
    QCOMPARE(row.update.has_value(), kind == RowKind::available);
}

// Counts calls to the request callback to show that a running check blocks another one and that a
// failed check allows a retry.
void TestDockVantrelAbout::checkIsImpossibleWhileOneRuns()
{
    TestBundle bundle(stableInfo());
    UpdateCheckState state;
    int requests = 0;
    DockVantrelAbout page(state, [&requests] { ++requests; });
    auto* button = page.findChild<QPushButton*>(QStringLiteral("checkForUpdates"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Check for Updates…"));
    button->click();
    QCOMPARE(requests, 1);

    state.setStatus(UpdateNotice::checking());
    QVERIFY(!button->isEnabled());
    QVERIFY(!page.state().checkButtonEnabled());
    // Clicking a disabled button does nothing in Qt, so this alone would not exercise the state's
    // own guard. The direct call that follows does, and the count must stay at 1 after both.
    button->click();
    page.state().checkForUpdates();
    QCOMPARE(requests, 1);
    auto* progress = page.findChild<QProgressBar*>(QStringLiteral("updateProgress"));
    QVERIFY(progress);
    QCOMPARE(progress->accessibleName(), QStringLiteral("Checking for updates"));

    state.setStatus(UpdateNotice::failed());
    QVERIFY(button->isEnabled());
    // No events are processed between setStatus and this lookup, so the bar must leave the page's
    // child tree at once; deferring its deletion while it stays a child would fail.
    QVERIFY(!page.findChild<QProgressBar*>(QStringLiteral("updateProgress")));
    button->click();
    QCOMPARE(requests, 2);
}

void TestDockVantrelAbout::linksOpenThroughTheOpener()
{
    TestBundle bundle(stableInfo());
    UpdateCheckState state;
    DockVantrelAbout page(state, [] {});
    const QList<std::pair<QString, QString>> links = {
        {QStringLiteral("Contact support"), QStringLiteral("mailto:support@varnokit.app")},
        {QStringLiteral("Report a bug"),
         QStringLiteral("mailto:support@varnokit.app?subject=Dock%20Vantrel%20bug%20report")},
        {QStringLiteral("Request a feature"),
         QStringLiteral("mailto:support@varnokit.app?subject=Dock%20Vantrel%20feature%20request")},
        {QStringLiteral("Release notes"), QStringLiteral("https://github.com/varnokit/dock-vantrel/releases")},
    };
    for (const auto& [title, address] : links) {
        QPushButton* link = buttonTitled(&page, title);
        QVERIFY2(link, qPrintable(title));
        link->click();
        // The fully encoded form keeps %20 in the mail subjects, where the default form would show
        // spaces.
        QCOMPARE(m_opened->urls().last().toString(QUrl::FullyEncoded), address);
    }
    // Four clicks must give four addresses, which rules out a link that opens twice.
    QCOMPARE(m_opened->urls().size(), links.size());
}

// Walks one page through idle, up to date, available and back to idle, checking that the widgets
// of the previous status are gone each time.
void TestDockVantrelAbout::pageShowsTheStateAndFollowsIt()
{
    TestBundle bundle(stableInfo());
    UpdateCheckState state;
    DockVantrelAbout page(state, [] {});
    QCOMPARE(page.findChild<DockVantrelPageTitle*>()->title(), QStringLiteral("About"));
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("resetNote"))->text(), AboutPageState::resetNote());
    QVERIFY(!page.findChild<QWidget*>(QStringLiteral("updateStatus")));

    state.setStatus(UpdateNotice::current());
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("updateStatusText"))->text(), QStringLiteral("You’re up to date."));

    // The markup in the notes is deliberate: a QLabel left to detect the format itself would
    // render it as italics, while the page must show the characters as they are.
    const ReleaseUpdates::Update found = update(QStringLiteral("v1.5.0"), false, QStringLiteral("<i>Notes</i>"));
    state.setStatus(UpdateNotice::available(found));
    QVERIFY(!page.findChild<QLabel*>(QStringLiteral("updateStatusText")));
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("updateHeadline"))->text(),
             QStringLiteral("Dock Vantrel 1.5.0 is available"));
    auto* notes = page.findChild<QLabel*>(QStringLiteral("updateNotes"));
    QCOMPARE(notes->text(), QStringLiteral("<i>Notes</i>"));
    QCOMPARE(notes->textFormat(), Qt::PlainText);
    page.findChild<QPushButton*>(QStringLiteral("downloadUpdate"))->click();
    // Compares the whole list, so the click must open the download address once and nothing else.
    QCOMPARE(m_opened->urls(), QList<QUrl>{found.downloadURL});

    state.setStatus(UpdateNotice::idle());
    QVERIFY(!page.findChild<QWidget*>(QStringLiteral("updateStatus")));
}

void TestDockVantrelAbout::secondaryTextFollowsTheScheme()
{
    TestBundle bundle({{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.0")}});
    UpdateCheckState state;
    DockVantrelAbout page(state, [] {});
    auto* line = page.findChild<QLabel*>(QStringLiteral("versionLine"));
    QVERIFY(line);
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    // An unusual colour in the role used for secondary text makes it clear whether the label
    // follows the application palette.
    changed.setColor(QPalette::PlaceholderText, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(changed);
    // Lets pending events be handled before the label's colour is read.
    QCoreApplication::processEvents();
    const QColor shown = line->palette().color(line->foregroundRole());
    // The colour is already copied, so the palette is restored before the comparison, which
    // returns from the function on failure.
    QApplication::setPalette(before);
    QCOMPARE(shown, QColor(0x12, 0x34, 0x56));
}

void TestDockVantrelAbout::pageShowsTheCurrentAppIcon()
{
    TestBundle bundle(stableInfo());
    UpdateCheckState state;
    DockVantrelAbout page(state, [] {});
    page.resize(600, 500);
    QApplication::setWindowIcon(solidIcon(Qt::red));
    page.show();
    auto* icon = page.findChild<QWidget*>(QStringLiteral("appIcon"));
    QCOMPARE(icon->size(), QSize(64, 64));
    QCOMPARE(icon->grab().toImage().pixelColor(32, 32), QColor(Qt::red));
    // The icon changes while the page is visible, and grab renders the widget afresh, so a picture
    // cached when the page was built would still come out red.
    QApplication::setWindowIcon(solidIcon(Qt::blue));
    QCOMPARE(icon->grab().toImage().pixelColor(32, 32), QColor(Qt::blue));
    QApplication::setWindowIcon(QIcon());
}

// The application starts without an icon of its own; the page then shows the bundle's.
void TestDockVantrelAbout::pageShowsTheBundleIconWhenNoneIsSet()
{
    TestBundle bundle(stableInfo());
    QApplication::setWindowIcon(QIcon());
    UpdateCheckState state;
    DockVantrelAbout page(state, [] {});
    page.show();
    auto* icon = page.findChild<QWidget*>(QStringLiteral("appIcon"));
    const QImage shown = icon->grab().toImage();
    // Pixels that differ from the window colour count as drawn. On a 64 by 64 grab that means more
    // than 2048 of 4096, and an icon widget left blank would score about zero.
    const QColor background = page.palette().color(QPalette::Window);
    int drawn = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            drawn += shown.pixelColor(x, y) != background ? 1 : 0;
    }
    QVERIFY2(drawn > shown.width() * shown.height() / 2, qPrintable(QString::number(drawn)));
}

void TestDockVantrelAbout::pageShowsTheDarkIconOnceApplied()
{
    TestRoot root;
    // The dark appearance is written before the icon watch starts, so that start finds it.
    root.writePreferences(QStringLiteral(".GlobalPreferences"),
                          {{QStringLiteral("AppleIconAppearanceTheme"), QStringLiteral("RegularDark")}});
    TestBundle bundle(stableInfo());
    UpdateCheckState state;
    DockVantrelAbout page(state, [] {});
    page.show();
    auto* icon = page.findChild<QWidget*>(QStringLiteral("appIcon"));
    // Makes sure the sampled pixel does not have the dark colour beforehand; otherwise the last
    // comparison would prove nothing.
    QVERIFY(icon->grab().toImage().pixelColor(9, 32) != QColor(21, 29, 46));
    DockVantrelIcon::shared().start();
    QVERIFY(DockVantrelIcon::shared().usesDarkIcon());
    // The dark plate fills the icon's frame from 27/256 of its width on.
    QCOMPARE(icon->grab().toImage().pixelColor(9, 32), QColor(21, 29, 46));
}

// Judges prominence by what is painted as well as by class, role and default state, in both colour
// schemes.
void TestDockVantrelAbout::checkForUpdatesIsTheProminentButton()
{
    TestBundle bundle(stableInfo());
    UpdateCheckState state;
    DockVantrelAbout page(state, [] {});
    page.resize(640, 600);
    page.show();
    // The cast gives null for a missing button and for one of another class, so a single check
    // covers both.
    auto* check = qobject_cast<ProminentButton*>(page.findChild<QPushButton*>(QStringLiteral("checkForUpdates")));
    QVERIFY(check);
    QCOMPARE(check->role(), ProminentButton::Role::standard);
    QVERIFY(check->isDefault());
    // Tells whether more than half of the button's area is close to the given colour, leaving room
    // for the label and rounded corners. A pixel is close when its three channel differences add
    // up to at most 12: offsets of 4, 4 and 3 make 11 and count, 5, 5 and 5 make 15 and do not.
    const auto filled = [&](const QColor& colour) {
        // Grabs the area from the page, so the corners show the page's background behind the
        // button.
        const QImage drawn = page.grab(QRect(check->mapTo(&page, QPoint(0, 0)), check->size())).toImage();
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                     std::abs(c.blue() - colour.blue()) <=
                                 12
                             ? 1
                             : 0;
            }
        }
        return count > drawn.width() * drawn.height() / 2;
    };
    for (bool dark : {false, true}) {
        QApplication::setPalette(DockVantrelColorScheme::palette(dark));
        QCoreApplication::processEvents();
        const QColor accent = DockVantrelColorScheme::palette(dark).color(QPalette::Highlight);
        QVERIFY(filled(accent));
        // While a check runs the button is disabled and drawn as a plain disabled button.
        state.setStatus(UpdateNotice::checking());
        QVERIFY(!check->isEnabled());
        QVERIFY(!filled(accent));
        // Back to idle, so the button is enabled again when the next scheme is checked.
        state.setStatus(UpdateNotice::idle());
    }
}

void TestDockVantrelAbout::screenshot()
{
    TestBundle bundle(stableInfo());
    // With no window icon set, the pictures show the bundle's icon instead of a test colour.
    QApplication::setWindowIcon(QIcon());
    for (bool dark : {false, true}) {
        QApplication::setPalette(DockVantrelColorScheme::palette(dark));
        UpdateCheckState state;
        // The status is set before the page exists, so the page has to show an update already
        // found when it is built.
        state.setStatus(UpdateNotice::available(
            update(QStringLiteral("v1.5.0"), false,
                   QStringLiteral("Build 31\nFaster Dock restarts and a new clear glass material."))));
        DockVantrelAbout page(state, [] {});
        page.resize(640, 600);
        page.show();
        // The layout checks and the picture wait until the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        LayoutChecks::verifyTextsWhole(page);
        LayoutChecks::verifyWidgetsWhole(page, true);
        const QString name = QStringLiteral("about-page-") + (dark ? QStringLiteral("dark") : QStringLiteral("light"));
        // Where the picture goes depends on no environment variable: it lands beside the test, in the build folder.
        const QByteArray bin = qgetenv("DOCK_VANTREL_BIN");
        qunsetenv("DOCK_VANTREL_BIN");
        const bool saved = Screenshots::save(page.grab().toImage(), name);
        // Restored before the result is checked, because a failing QVERIFY returns and would leave
        // the variable unset for later tests.
        qputenv("DOCK_VANTREL_BIN", bin);
        QVERIFY(saved);
        QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/") + name +
                              QStringLiteral(".png")));
    }
}

// Supplies main with a QApplication, which the widgets need. The moc output is included below it
// because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_MAIN(TestDockVantrelAbout)
#include "tst_DockVantrelAbout.moc"
