#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/ReadableToggle.h"
#include "extras/DemonstrationButton.h"
#include "extras/DockHoverPreviews.h"
#include "extras/DockWidgetCell.h"
#include "extras/DockWidgets.h"
#include "extras/ExtrasPanel.h"
#include "extras/WindowPreviewDemonstration.h"
#include "preview/DockPreviewWidget.h"
#include "preview/DockVantrelPageTitle.h"
#include "shell/DockVantrelApp.h"
#include "shell/DockVantrelColorScheme.h"
#include "shell/MainWindow.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleFactory>
#include <QTest>

// The Window Previews and Dock Widgets pages as the main window shows them, and how they look.
namespace {

QDateTime christmasEve()
{
    return QDateTime(QDate(2026, 12, 24), QTime(15, 7), Qt::LocalTime);
}

ExtrasPanel::Sources fixedSources()
{
    return {[] { return christmasEve(); },
            [] {
                return std::optional<BatteryStatus>(BatteryStatus{87, true});
            }};
}

// Every text shown whole: no widget narrower than its minimum or shorter than its lines.
void verifyNothingClipped(const QWidget& page)
{
    for (const QWidget* widget : page.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        const QString name =
            QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
        QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), qPrintable(name));
        if (widget->hasHeightForWidth())
            QVERIFY2(widget->height() >= widget->heightForWidth(widget->width()), qPrintable(name));
        else if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget))
            QVERIFY2(widget->height() >= widget->sizeHint().height(), qPrintable(name));
        QVERIFY2(page.rect().contains(QRect(widget->mapTo(&page, QPoint(0, 0)), widget->size())), qPrintable(name));
    }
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
    void pagesInLightAndDark_data();
    void pagesInLightAndDark();
};

void TestExtrasPages::mainWindowShowsBothPages()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    QVERIFY(!window.extrasPage());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    app.setSection(EditorSection::windowPreviews);
    ExtrasPanel* page = window.extrasPage();
    QVERIFY(page);
    QCOMPARE(page->section(), ExtrasPanel::Section::windowPreviews);
    QCOMPARE(page->findChild<DockVantrelPageTitle*>()->title(), QStringLiteral("Window Previews"));
    QVERIFY(page->demonstration());
    QVERIFY(page->isVisible());
    // The page fits the window: the scroll area needs no scroll bars once laid out.
    QApplication::processEvents();
    const auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("extrasScroll"));
    QCOMPARE(page->size(), scroll->viewport()->size());
    QVERIFY(Screenshots::save(window.grab().toImage(), QStringLiteral("editor-window-window-previews")));

    app.setSection(EditorSection::widgets);
    page = window.extrasPage();
    QVERIFY(page);
    QCOMPARE(page->section(), ExtrasPanel::Section::widgets);
    QCOMPARE(page->findChild<DockVantrelPageTitle*>()->title(), QStringLiteral("Dock Widgets"));
    QCOMPARE(page->cells().size(), 4);
    // The sample Dock draws the look the Applied sample shows, with the Dock's own layout and indicators.
    const Varnokit* editor = window.editor();
    QCOMPARE(page->sampleDock()->preview().style(), editor->appliedDockPreviewStyle());
    QCOMPARE(page->sampleDock()->preview().layout(), editor->state().dock.applied.appliedDockLayout);
    QCOMPARE(page->sampleDock()->preview().indicators(), editor->state().dock.applied.appliedDockIndicators);
    QTRY_VERIFY(!page->sampleDock()->renderer().isRunning());
    QVERIFY(Screenshots::save(window.grab().toImage(), QStringLiteral("editor-window-widgets")));

    app.setSection(EditorSection::about);
    QVERIFY(!window.extrasPage());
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
    WindowPreviewDemonstration* demo = window.extrasPage()->demonstration();
    QTest::mouseClick(demo->card(QStringLiteral("Downloads")), Qt::LeftButton);
    QCOMPARE(demo->caption()->text(), QStringLiteral("Downloads is in front"));

    app.setSection(EditorSection::dock);
    app.setSection(EditorSection::windowPreviews);
    demo = window.extrasPage()->demonstration();
    QVERIFY(demo->cardRow()->isVisible());
    QVERIFY(!demo->state().front());
    QCOMPARE(demo->caption()->text(), QStringLiteral("Hover over Finder in the sample Dock, then choose a window."));
}

void TestExtrasPages::pagesInLightAndDark_data()
{
    QTest::addColumn<ExtrasPanel::Section>("section");
    QTest::addColumn<bool>("dark");

    QTest::addRow("Window Previews in light") << ExtrasPanel::Section::windowPreviews << false;
    QTest::addRow("Window Previews in dark") << ExtrasPanel::Section::windowPreviews << true;
    QTest::addRow("Dock Widgets in light") << ExtrasPanel::Section::widgets << false;
    QTest::addRow("Dock Widgets in dark") << ExtrasPanel::Section::widgets << true;
}

void TestExtrasPages::pagesInLightAndDark()
{
    QFETCH(ExtrasPanel::Section, section);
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
    auto* page = new ExtrasPanel(section, &widgets, {[&showPreviews] { return showPreviews; }, {}}, &previews,
                                 DockStyle(), DockLayout::defaults(), true, nullptr, fixedSources());
    scroll.setWidget(page);
    ExtrasPanel& panel = *page;
    scroll.resize(832, 700);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));
    // The page's permission check answers off the main thread; the layout follows the rows it changes.
    if (section == ExtrasPanel::Section::windowPreviews)
        QTRY_VERIFY(previews.hasAccessibility());
    QApplication::processEvents();
    QVERIFY2(panel.height() <= scroll.viewport()->height() || section == ExtrasPanel::Section::widgets,
             "the Window Previews page fits the window without scrolling");
    verifyNothingClipped(panel);
    if (QTest::currentTestFailed())
        return;
    // The sample Dock renders its icons off the main thread; the picture waits for them.
    if (DockPreviewWidget* dock = panel.sampleDock())
        QTRY_VERIFY(!dock->renderer().isRunning());

    const QString name = QStringLiteral("extras-%1-%2")
                             .arg(section == ExtrasPanel::Section::widgets ? QStringLiteral("widgets")
                                                                           : QStringLiteral("window-previews"),
                                  dark ? QStringLiteral("dark") : QStringLiteral("light"));
    QVERIFY(Screenshots::save(panel.grab().toImage(), name));
}

QTEST_MAIN(TestExtrasPages)
#include "tst_ExtrasPages.moc"
