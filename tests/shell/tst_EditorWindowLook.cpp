/*
 * Renders the editor's pages and sheets in light and dark, checks that widgets and texts are laid
 * out whole, and saves a picture of each. Before a picture is taken, samplesSettled waits for the
 * preview Docks to be complete, so that it does not show a half-drawn sample. The page test goes
 * through the sections in one window and also compares the height of their titles, which is why it
 * carries a value from page to page. A last test measures contrast in grabbed pixels while the
 * scheme changes. The scheme applies beyond a single window, so cleanup sets it back to light.
 */
#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/SegmentedPicker.h"
#include "editor/overview/OverviewPanel.h"
#include "editor/permissions/PermissionsPanel.h"
#include "editor/profiles/ProfileBrowser.h"
#include "editor/welcome/WelcomeSheet.h"
#include "model/AppSettings.h"
#include "model/DockThemeDetails.h"
#include "platform/UserDefaults.h"
#include "preview/DockPreviewWidget.h"
#include "preview/DockVantrelPageTitle.h"
#include "preview/PreviewChoiceButton.h"
#include "shell/DockVantrelApp.h"
#include "shell/DockVantrelColorScheme.h"
#include "shell/EditorSidebar.h"
#include "shell/MainWindow.h"
#include "shell/SidebarButton.h"
#include "support/LayoutChecks.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTest>
#include <QThreadPool>
#include <cmath>

Q_DECLARE_METATYPE(EditorSection)

namespace {

// Makes a title fit for a file name. Letters and digits are kept in lower case, and a run of other
// characters becomes one hyphen: "Dock & Icons" gives "dock-icons", as the ampersand and the
// second space find a hyphen already in place. Hyphens at the end are cut off.
QString slug(const QString& title)
{
    QString made;
    for (const QChar c : title.toLower()) {
        if (c.isLetterOrNumber())
            made += c;
        else if (!made.endsWith(u'-'))
            made += u'-';
    }
    while (made.endsWith(u'-'))
        made.chop(1);
    return made;
}

// Waits until the sample Docks shown have their photo and their tiles.
bool samplesSettled(const QWidget& view)
{
    // Only visible samples count, so a view without one is settled at once. A sample is ready when
    // its photo is there and its renderer has stopped. After 30 seconds the result is false, which
    // the callers turn into a failure.
    return QTest::qWaitFor(
        [&view] {
            for (const DockPreviewWidget* sample : view.findChildren<DockPreviewWidget*>()) {
                if (sample->isVisible() && (!sample->photoReady() || sample->renderer().isRunning()))
                    return false;
            }
            return true;
        },
        30000);
}

// One row of the page test, used to name its pictures. A width of up to 760 counts as the minimum,
// so dark at 760 by 660 gives "dark-minimum" and light at 1280 by 820 gives "light-wide".
struct Look
{
    bool dark;
    QSize size;
    QString name() const
    {
        return QStringLiteral("%1-%2").arg(dark ? u"dark"_qs : u"light"_qs,
                                           size.width() <= 760 ? u"minimum"_qs : u"wide"_qs);
    }
};

// Relative luminance as WCAG defines it: each sRGB channel is made linear and then weighted by how
// bright it looks. The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The strongest contrast of any pixel of a widget's picture to the colour at its top-left corner.
double strongestContrast(QWidget& widget)
{
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The pixel one step in from the corner is taken as the background, so the widget must not
    // draw its glyph or text there.
    const double background = luminance(image.pixelColor(1, 1));
    // 1 is the ratio of a colour to itself, the lowest there can be, and stays the result for a
    // widget of one flat colour.
    double strongest = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double pixel = luminance(image.pixelColor(x, y));
            // The lighter of the two goes on top, so the order of text and background does not
            // matter. Black on white gives 1.05 / 0.05, which is 21, the highest ratio possible.
            // Taking the strongest pixel passes over the softened edges of the glyphs.
            strongest =
                std::max(strongest, (std::max(pixel, background) + 0.05) / (std::min(pixel, background) + 0.05));
        }
    }
    return strongest;
}

} // namespace

class TestEditorWindowLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        DockVantrelColorScheme::apply(false);
    }
    void everyPage_data();
    void everyPage();
    void sheets_data();
    void sheets();
    void sidebarButtonsFollowASchemeChange();
};

// Each scheme is paired with each size, which makes four rows.
void TestEditorWindowLook::everyPage_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QSize>("size");
    QTest::addRow("light at the smallest size") << false << QSize(760, 660);
    QTest::addRow("dark at the smallest size") << true << QSize(760, 660);
    QTest::addRow("light and wide") << false << QSize(1280, 820);
    QTest::addRow("dark and wide") << true << QSize(1280, 820);
}

void TestEditorWindowLook::everyPage()
{
    QFETCH(bool, dark);
    QFETCH(QSize, size);
    SetupMac mac;
    QVERIFY(mac.ready());
    UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), false);
    AppSettings::setHasSeenSetup(true);
    // Applied before the app and the window are made, so they are built in the scheme under test
    // and do not have to change over.
    DockVantrelColorScheme::apply(dark);
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!window.editor()->state().checkingSetup, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(DockThemeDetails::classicShelfDrawn(), 30000);
    // A saved profile, so the sidebar shows a row.
    window.editor()->state().profiles.list = {DockProfile{QUuid::createUuid(), QStringLiteral("Evening"), {}}};
    // The list was written straight into the state, so the window learns of it only through this
    // signal.
    Q_EMIT window.editor()->stateChanged();
    window.resize(size);
    const Look look{dark, size};
    // Every page's title starts at the same height, whatever shares its row.
    std::optional<int> titleMiddle;
    for (EditorSection section : EditorSections::allCases()) {
        QTest::mouseClick(window.sidebar()->entry(section), Qt::LeftButton);
        QCOMPARE(app.section(), section);
        QCoreApplication::processEvents();
        QVERIFY(samplesSettled(window));
        // A page may need more room than the row asks for, so the larger value counts in each
        // direction: 760 by 660 with a minimum of 760 by 700 has to end as 760 by 700.
        QTRY_COMPARE(window.size(), size.expandedTo(window.minimumSize()));
        LayoutChecks::verifyWidgetsWhole(*window.sidebar(), true);
        LayoutChecks::verifyTextsWhole(*window.sidebar());
        if (auto* overview = window.findChild<OverviewPanel*>(); overview && section == EditorSection::overview) {
            LayoutChecks::verifyWidgetsWhole(*overview);
            // The cards stand in three columns from a panel width of 650 upwards and in two below
            // that. It is the panel's width that decides, not the window's.
            QCOMPARE(overview->columns(), overview->width() >= 650 ? 3 : 2);
        }
        if (auto* permissions = window.findChild<PermissionsPanel*>();
            permissions && section == EditorSection::permissions) {
            LayoutChecks::verifyWidgetsWhole(*permissions);
            LayoutChecks::verifyTextsWhole(*permissions);
        }
        for (const DockVantrelPageTitle* title : window.findChildren<DockVantrelPageTitle*>()) {
            // Passes over the titles of pages that are not showing and those in other windows,
            // such as a sheet.
            if (!title->isVisible() || title->window() != &window)
                continue;
            const int middle = title->mapTo(&window, title->rect().center()).y();
            if (!titleMiddle)
                titleMiddle = middle;
            // Allows 3 pixels either way from the first title: with that at 40, a title at 43
            // passes and one at 44 fails.
            QVERIFY2(std::abs(middle - *titleMiddle) <= 3,
                     qPrintable(QStringLiteral("%1's title is at %2, another page's at %3")
                                    .arg(EditorSections::rawValue(section))
                                    .arg(middle)
                                    .arg(*titleMiddle)));
        }
        QVERIFY(Screenshots::save(
            window.grab().toImage(),
            QStringLiteral("editor-window-%1-%2").arg(slug(EditorSections::rawValue(section)), look.name())));
        // The per-app grid's tiles show each Dock item's name whole or shortened with "…", never cut.
        if (auto* scope = window.findChild<SegmentedPicker*>(u"dockIconScope"_qs);
            scope && section == EditorSection::icons) {
            // The second segment switches the grid to the single apps. The first is chosen again
            // at the end, so that the pages after this one meet the window as it was.
            QTest::mouseClick(scope->segment(1), Qt::LeftButton);
            QCoreApplication::processEvents();
            const QList<QWidget*> tiles = window.findChildren<QWidget*>(u"dockIconTile"_qs);
            // Without this check an empty grid would pass, as the loop below would have nothing to
            // look at.
            QVERIFY(!tiles.isEmpty());
            for (QWidget* tile : tiles)
                LayoutChecks::verifyTextsWhole(*tile);
            QVERIFY(Screenshots::save(window.grab().toImage(), u"editor-window-dock-icons-per-app-"_qs + look.name()));
            QTest::mouseClick(scope->segment(0), Qt::LeftButton);
        }
    }
}

void TestEditorWindowLook::sheets_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestEditorWindowLook::sheets()
{
    QFETCH(bool, dark);
    SetupMac mac;
    QVERIFY(mac.ready());
    UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), false);
    DockVantrelColorScheme::apply(dark);
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    window.resize(760, 660);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Setup is not marked as seen here, so the sheet opens by itself once the setup check has
    // ended.
    QTRY_VERIFY_WITH_TIMEOUT(window.welcomeSheet(), 30000);
    WelcomeSheet* welcome = window.welcomeSheet();
    const QString scheme = dark ? u"dark"_qs : u"light"_qs;
    // Covers the three pages, 0 to 2. The main button is clicked on the first two only, as on the
    // last it would close the sheet; that is left to the skip button after the loop.
    for (int page = 0; page <= 2; ++page) {
        QTRY_VERIFY(welcome->isVisible());
        QVERIFY(samplesSettled(*welcome));
        LayoutChecks::verifyWidgetsWhole(*welcome, true);
        LayoutChecks::verifyTextsWhole(*welcome);
        QCOMPARE(welcome->width(), WelcomeSheet::sheetWidth);
        QVERIFY(
            Screenshots::save(welcome->grab().toImage(), QStringLiteral("welcome-page-%1-%2").arg(page).arg(scheme)));
        if (page < 2)
            QTest::mouseClick(welcome->mainButton(), Qt::LeftButton);
    }
    QTest::mouseClick(welcome->skipButton(), Qt::LeftButton);
    QTRY_VERIFY(!window.welcomeSheet());

    Varnokit* editor = window.editor();
    editor->changeState([](VarnokitState& state) { state.profiles.showProfileBrowser = true; });
    // With no profile stored yet, the browser is pictured in its empty form first and with rows
    // further down.
    QTRY_VERIFY(window.profileBrowser() && window.profileBrowser()->isVisible());
    LayoutChecks::verifyWidgetsWhole(*window.profileBrowser(), true);
    LayoutChecks::verifyTextsWhole(*window.profileBrowser());
    QVERIFY(Screenshots::save(window.profileBrowser()->grab().toImage(), u"profile-browser-empty-"_qs + scheme));
    window.profileBrowser()->doneButton()->click();
    QTRY_VERIFY(!window.profileBrowser());

    // More profiles than the list's 220 points hold: it scrolls, the buttons stay.
    QList<DockProfile> profiles;
    for (const QString& name :
         {u"Evening"_qs, u"Tahoe at work"_qs, u"Classic shelf"_qs, u"Midnight"_qs, u"Invisible"_qs})
        profiles.append(DockProfile{QUuid::createUuid(), name, DockStyle::tahoe()});
    // Goes through the editor's own way of storing and not straight into the state, and has to
    // report success before the browser is opened on the list.
    QVERIFY(editor->storeProfiles(profiles, QStringLiteral("Saved.")));
    // The id is copied into the lambda. It belongs to the second profile, so the row at index 1 is
    // the one that has to be marked below.
    editor->changeState([id = profiles.at(1).id](VarnokitState& state) {
        state.profiles.selectedProfile = id;
        state.profiles.showProfileBrowser = true;
    });
    ProfileBrowser* browser = window.profileBrowser();
    QTRY_VERIFY(browser && browser->isVisible());
    QVERIFY(samplesSettled(*browser));
    QCOMPARE(browser->rows().size(), 5);
    // The list keeps its fixed height with five rows in it, which leaves the button under it in
    // view.
    QCOMPARE(browser->list()->height(), ProfileBrowser::listHeight);
    QVERIFY(browser->doneButton()->isVisible());
    QCOMPARE(browser->width(), ProfileBrowser::sheetWidth);
    QVERIFY(browser->rows().at(1)->isSelected());
    QVERIFY(Screenshots::save(browser->grab().toImage(), u"profile-browser-"_qs + scheme));
    // A grab of the main window holds only that window's own widgets, so this shows the editor
    // beneath the browser and not the browser itself.
    QVERIFY(Screenshots::save(window.grab().toImage(), u"editor-window-under-the-browser-"_qs + scheme));
    browser->doneButton()->click();
    QTRY_VERIFY(!window.profileBrowser());
}

// The sidebar's "+" and its link keep their contrast when the scheme changes under an open window.
void TestEditorWindowLook::sidebarButtonsFollowASchemeChange()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), false);
    AppSettings::setHasSeenSetup(true);
    DockVantrelColorScheme::apply(false);
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    EditorSidebar* sidebar = window.sidebar();
    // The window was built in light, so this covers both directions: light to dark, then dark back
    // to light.
    for (bool dark : {true, false}) {
        DockVantrelColorScheme::apply(dark);
        // Lets the palette change reach the buttons before they are grabbed.
        QCoreApplication::processEvents();
        const double plus = strongestContrast(*sidebar->saveNewProfileButton());
        // 3 to 1 is the WCAG minimum for graphic parts of controls, which suits the plus. The link
        // below is text and has to meet the stricter 4.5 to 1.
        QVERIFY2(plus >= 3, qPrintable(QStringLiteral("the + is %1 : 1").arg(plus, 0, 'f', 2)));
        const double link = strongestContrast(*sidebar->saveCurrentButton());
        QVERIFY2(link >= 4.5, qPrintable(QStringLiteral("the link is %1 : 1").arg(link, 0, 'f', 2)));
    }
}

QTEST_MAIN(TestEditorWindowLook)
#include "tst_EditorWindowLook.moc"
