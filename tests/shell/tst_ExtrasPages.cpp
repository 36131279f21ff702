#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/previews/DemonstrationButton.h"
#include "editor/previews/WindowPreviewDemonstration.h"
#include "editor/previews/WindowPreviewsPanel.h"
#include "editor/widgets/DockWidgetCell.h"
#include "editor/widgets/DockWidgetsPanel.h"
#include "editor/widgets/ExtrasSwitch.h"
#include "extras/DockHoverPreviews.h"
#include "extras/DockWidgets.h"
#include "model/AppSettings.h"
#include "preview/DockPreviewWidget.h"
#include "preview/DockVantrelPageTitle.h"
#include "shell/DockVantrelApp.h"
#include "shell/DockVantrelColorScheme.h"
#include "shell/MainWindow.h"
#include "support/LayoutChecks.h"
#include "support/Screenshots.h"
#include "support/StandInApps.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

// The Window Previews and Dock Widgets pages as the main window shows them, and how they look.
namespace {

QDateTime christmasEve()
{
    return QDateTime(QDate(2026, 12, 24), QTime(15, 7), Qt::LocalTime);
}

DockWidgetsPanel::Sources fixedSources()
{
    return {[] { return christmasEve(); },
            [] {
                return std::optional<BatteryStatus>(BatteryStatus{87, true});
            }};
}

} // namespace

class TestExtrasPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void cleanup() { QApplication::setPalette(DockVantrelColorScheme::palette(false)); }
    void mainWindowShowsBothPages();
    void comingBackStartsTheDemonstrationAfresh();
    void pagesFollowChangesMadeElsewhere();
    void pagesInLightAndDark_data();
    void pagesInLightAndDark();
    void widgetCellsKeepTheirTextsWhole_data();
    void widgetCellsKeepTheirTextsWhole();
};

void TestExtrasPages::mainWindowShowsBothPages()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    QVERIFY(!window.windowPreviewsPage() && !window.widgetsPage());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    app.setSection(EditorSection::windowPreviews);
    WindowPreviewsPanel* page = window.windowPreviewsPage();
    QVERIFY(page);
    QVERIFY(!window.widgetsPage());
    QCOMPARE(page->findChild<DockVantrelPageTitle*>()->title(), QStringLiteral("Window Previews"));
    QVERIFY(page->demonstration());
    QVERIFY(page->isVisible());
    // The page fits the window: the scroll area needs no scroll bars once laid out.
    QApplication::processEvents();
    const auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("extrasScroll"));
    QCOMPARE(page->size(), scroll->viewport()->size());
    QVERIFY(Screenshots::save(window.grab().toImage(), QStringLiteral("editor-window-window-previews")));

    app.setSection(EditorSection::widgets);
    DockWidgetsPanel* widgetsPage = window.widgetsPage();
    QVERIFY(widgetsPage);
    QVERIFY(!window.windowPreviewsPage());
    QCOMPARE(widgetsPage->findChild<DockVantrelPageTitle*>()->title(), QStringLiteral("Dock Widgets"));
    QCOMPARE(widgetsPage->cells().size(), 4);
    // The sample Dock draws the look the Applied sample shows, with the Dock's own layout and indicators.
    const Varnokit* editor = window.editor();
    QCOMPARE(widgetsPage->sampleDock()->preview().style(), editor->appliedDockPreviewStyle());
    QCOMPARE(widgetsPage->sampleDock()->preview().layout(), editor->state().dock.applied.appliedDockLayout);
    QCOMPARE(widgetsPage->sampleDock()->preview().indicators(), editor->state().dock.applied.appliedDockIndicators);
    QTRY_VERIFY(!widgetsPage->sampleDock()->renderer().isRunning());
    QVERIFY(Screenshots::save(window.grab().toImage(), QStringLiteral("editor-window-widgets")));

    app.setSection(EditorSection::about);
    QVERIFY(!window.windowPreviewsPage() && !window.widgetsPage());
}

void TestExtrasPages::comingBackStartsTheDemonstrationAfresh()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    app.setSection(EditorSection::windowPreviews);
    WindowPreviewDemonstration* demo = window.windowPreviewsPage()->demonstration();
    QTest::mouseClick(demo->card(QStringLiteral("Downloads")), Qt::LeftButton);
    QCOMPARE(demo->caption()->text(), QStringLiteral("Downloads is in front"));

    app.setSection(EditorSection::dock);
    app.setSection(EditorSection::windowPreviews);
    demo = window.windowPreviewsPage()->demonstration();
    QVERIFY(demo->cardRow()->isVisible());
    QVERIFY(!demo->state().front());
    QCOMPARE(demo->caption()->text(), QStringLiteral("Hover over Finder in the sample Dock, then choose a window."));
}

void TestExtrasPages::pagesFollowChangesMadeElsewhere()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.root().writePreferences(DockWidget::ownerIdentifier(), {{DockWidget::selectionKey(), QStringList()}});
    const StandInApps::KillListedApps kill;
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The hover switch writes the application's setting, and follows it when the Settings page changes it.
    app.setSection(EditorSection::windowPreviews);
    WindowPreviewsPanel* page = window.windowPreviewsPage();
    QVERIFY(page);
    QCOMPARE(page->statusLine()->text(), QStringLiteral("Off"));
    QTest::mouseClick(page->hoverToggle()->box(), Qt::LeftButton);
    QCOMPARE(UserDefaults::standard().boolean(AppSettings::name(AppSettings::Key::hoverPreviews)),
             std::optional<bool>(true));
    QVERIFY(page->statusLine()->text() != QStringLiteral("Off"));
    window.editor()->bindings().showHoverPreviews.write(false);
    QVERIFY(!page->hoverToggle()->box()->isChecked());
    QCOMPARE(page->statusLine()->text(), QStringLiteral("Off"));

    // A widget turned on elsewhere (the Settings page's list) shows in its cell and the sample Dock at once.
    app.setSection(EditorSection::widgets);
    DockWidgetsPanel* widgetsPage = window.widgetsPage();
    QVERIFY(widgetsPage);
    DockWidgetCell* calendar = nullptr;
    for (DockWidgetCell* cell : widgetsPage->cells())
        calendar = cell->widget() == DockWidget::calendar ? cell : calendar;
    QVERIFY(!calendar->selected());
    QVERIFY(!widgetsPage->loginToggle()->isEnabled());
    app.dockWidgets().set(DockWidget::calendar, true);
    QVERIFY(calendar->selected());
    QVERIFY(calendar->toggle()->isChecked());
    QCOMPARE(widgetsPage->sampleDock()->preview().sampleWidgets().size(), 1);
    QVERIFY(widgetsPage->loginToggle()->isEnabled());
    app.dockWidgets().set(DockWidget::calendar, false);
    QVERIFY(!calendar->toggle()->isChecked());
    QCOMPARE(widgetsPage->sampleDock()->preview().sampleWidgets().size(), 0);

    // The Dock read again with another edge and no indicators: the sample Dock follows, and a side Dock's shelf
    // asks no width of the page.
    QVERIFY(widgetsPage->sampleDock()->minimumWidth() > 0);
    window.editor()->changeState([](VarnokitState& state) {
        state.dock.applied.appliedDockLayout.edge = DockEdge::left;
        state.dock.applied.appliedDockIndicators = false;
    });
    QCOMPARE(widgetsPage->sampleDock()->preview().layout().edge, DockEdge::left);
    QVERIFY(!widgetsPage->sampleDock()->preview().indicators());
    QCOMPARE(widgetsPage->sampleDock()->minimumWidth(), 0);
}

void TestExtrasPages::pagesInLightAndDark_data()
{
    QTest::addColumn<EditorSection>("section");
    QTest::addColumn<bool>("dark");

    QTest::addRow("Window Previews in light") << EditorSection::windowPreviews << false;
    QTest::addRow("Window Previews in dark") << EditorSection::windowPreviews << true;
    QTest::addRow("Dock Widgets in light") << EditorSection::widgets << false;
    QTest::addRow("Dock Widgets in dark") << EditorSection::widgets << true;
}

void TestExtrasPages::pagesInLightAndDark()
{
    QFETCH(EditorSection, section);
    QFETCH(bool, dark);
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.root().writePreferences(
        DockWidget::ownerIdentifier(),
        {{DockWidget::selectionKey(), QStringList{QStringLiteral("analog-clock"), QStringLiteral("battery")}}});
    QApplication::setPalette(DockVantrelColorScheme::palette(dark));
    DockWidgets widgets(UserDefaults::standard(), false);
    DockHoverPreviews previews;
    previews.setAccessibilityProbe([] { return true; });
    bool showPreviews = true;
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    // The scroll area owns the page.
    DockWidgetsPanel* widgetsPage = nullptr;
    QWidget* page = nullptr;
    if (section == EditorSection::widgets)
        page = widgetsPage =
            new DockWidgetsPanel(&widgets, DockStyle(), DockLayout::defaults(), true, nullptr, fixedSources());
    else
        page = new WindowPreviewsPanel({[&showPreviews] { return showPreviews; }, {}}, &previews);
    scroll.setWidget(page);
    QWidget& panel = *page;
    scroll.resize(832, 700);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));
    // The page's permission check answers off the main thread; the layout follows the rows it changes.
    if (section == EditorSection::windowPreviews)
        QTRY_VERIFY(previews.hasAccessibility());
    QApplication::processEvents();
    QVERIFY2(panel.height() <= scroll.viewport()->height() || section == EditorSection::widgets,
             "the Window Previews page fits the window without scrolling");
    LayoutChecks::verifyWidgetsWhole(panel, true);
    if (QTest::currentTestFailed())
        return;
    // The sample Dock renders its icons and reads the desktop photo off the main thread; the picture waits for them.
    if (DockPreviewWidget* dock = widgetsPage ? widgetsPage->sampleDock() : nullptr) {
        QTRY_VERIFY(!dock->renderer().isRunning());
        QTRY_VERIFY(dock->photoReady());
    }

    const QString name =
        QStringLiteral("extras-%1-%2")
            .arg(section == EditorSection::widgets ? QStringLiteral("widgets") : QStringLiteral("window-previews"),
                 dark ? QStringLiteral("dark") : QStringLiteral("light"));
    QVERIFY(Screenshots::save(panel.grab().toImage(), name));
}

void TestExtrasPages::widgetCellsKeepTheirTextsWhole_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("selection");

    const QStringList all{QStringLiteral("clock"), QStringLiteral("analog-clock"), QStringLiteral("calendar"),
                          QStringLiteral("battery")};
    // The grid's narrowest columns for three, two and one of them.
    QTest::addRow("three columns") << 48 + 3 * 235 + 2 * 12 << 3 << all;
    QTest::addRow("two columns") << 48 + 2 * 235 + 12 << 2 << all;
    QTest::addRow("one column, one widget") << 48 + 235 << 1 << QStringList{QStringLiteral("battery")};
    // The sample Dock of every widget is wider than that window: the page widens to hold it, room for two columns.
    QTest::addRow("a window narrower than the sample Dock") << 48 + 235 << 2 << all;
}

void TestExtrasPages::widgetCellsKeepTheirTextsWhole()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(QStringList, selection);
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.root().writePreferences(DockWidget::ownerIdentifier(), {{DockWidget::selectionKey(), selection}});
    DockWidgets widgets(UserDefaults::standard(), false);
    // The longest weekday and month names, and a full battery.
    const DockWidgetsPanel::Sources sources{[] { return QDateTime(QDate(2026, 9, 30), QTime(23, 59), Qt::LocalTime); },
                                            [] {
                                                return std::optional<BatteryStatus>(BatteryStatus{100, true});
                                            }};
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    scroll.setFrameShape(QFrame::NoFrame);
    scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new DockWidgetsPanel(&widgets, DockStyle(), DockLayout::defaults(), true, nullptr, sources);
    scroll.setWidget(page);
    scroll.resize(width, 900);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));
    QApplication::processEvents();

    // The whole shelf is in the page, scrolled to when the window is narrower.
    const DockPreview& dock = page->sampleDock()->preview();
    QCOMPARE(dock.sampleWidgets().size(), selection.size());
    const int shelf = int(std::ceil(dock.shelfLength() + 2 * dock.outerPadding()));
    QVERIFY2(page->sampleDock()->width() >= shelf, qPrintable(QString::number(page->sampleDock()->width())));
    QCOMPARE(page->width(), std::max(width, shelf + 48));
    QCOMPARE(scroll.horizontalScrollBar()->isVisible(), page->width() > width);

    const QList<DockWidgetCell*>& cells = page->cells();
    QCOMPARE(cells[columns - 1]->y(), cells[0]->y());
    if (columns < cells.size())
        QVERIFY(cells[columns]->y() > cells[0]->y());
    LayoutChecks::verifyWidgetsWhole(*page, true);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(Screenshots::save(page->grab().toImage(),
                              QStringLiteral("extras-widgets-%1-wide-%2-widgets").arg(width).arg(selection.size())));
}

QTEST_MAIN(TestExtrasPages)
#include "tst_ExtrasPages.moc"
