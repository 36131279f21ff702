#include "SetupMac.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/SegmentedPicker.h"
#include "model/DockPreset.h"
#include "preview/DockPreviewWidget.h"
#include "shell/DockVantrelApp.h"
#include "shell/DockVantrelColorScheme.h"
#include "shell/MainWindow.h"
#include "support/LayoutChecks.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <algorithm>

namespace {

// Every hairline between sections stands out from what is around it in the window's picture.
void verifyHairlinesShow(const QWidget& window, const QImage& picture)
{
    const qreal ratio = picture.devicePixelRatio();
    for (const QFrame* line : window.findChildren<QFrame*>()) {
        // A sheet's lines are in its own picture.
        if (!line->isVisible() || line->frameShape() != QFrame::HLine || line->window() != &window)
            continue;
        const QPoint middle = line->mapTo(&window, line->rect().center()) * ratio;
        const QColor drawn = picture.pixelColor(middle);
        const QColor around = picture.pixelColor(middle - QPoint(0, int(3 * ratio)));
        const int contrast = std::abs(drawn.lightness() - around.lightness());
        QVERIFY2(contrast >= 16, qPrintable(QStringLiteral("%1 at %2,%3: %4 against %5")
                                                .arg(line->parentWidget()->objectName())
                                                .arg(middle.x())
                                                .arg(middle.y())
                                                .arg(drawn.name(), around.name())));
    }
}

// The room between a row's right end and its card's right edge.
int rightMargin(const QWidget& page, const QString& row, const QString& card)
{
    const auto* rowWidget = page.findChild<QWidget*>(row);
    const auto* cardWidget = page.findChild<QWidget*>(card);
    if (!rowWidget || !cardWidget)
        return -1;
    return cardWidget->width() - (rowWidget->mapTo(cardWidget, QPoint(0, 0)).x() + rowWidget->width());
}

// Waits until every sample Dock of the page has its tiles rendered for what it shows.
bool samplesRendered(const QWidget& page)
{
    return QTest::qWaitFor(
        [&page] {
            for (const DockPreviewWidget* sample : page.findChildren<DockPreviewWidget*>()) {
                if (sample->isVisible() && sample->renderer().isRunning())
                    return false;
            }
            return true;
        },
        30000);
}

// Waits until what the page takes from the thread pool is there: the desktop photo behind every sample Dock and
// the looks of the preset gallery.
bool poolWorkArrived(const QWidget& page)
{
    return QTest::qWaitFor(
        [&page] {
            for (const DockPreviewWidget* sample : page.findChildren<DockPreviewWidget*>()) {
                if (!sample->photoReady())
                    return false;
            }
            const auto* match = page.findChild<QLabel*>(u"presetMatch"_qs);
            return match && !match->text().isEmpty();
        },
        30000);
}

// An applied look whose icons the sample has to render: a hue shift and a shape over a background of its own.
DockStyle appliedLook()
{
    DockStyle style = DockStyle::tahoe();
    DockThemeDetails details;
    IconTheme theme;
    theme.effect = IconTheme::Effect::hue;
    theme.hue = 120;
    details.iconTheme = theme;
    details.allIconRadiusPercent = 30;
    details.borderWidth = 1.5;
    style.details = details;
    return style;
}

// The two pictures beside each other, the first on the left.
QImage sideBySide(const QImage& left, const QImage& right)
{
    QImage both(left.width() + right.width(), std::max(left.height(), right.height()), QImage::Format_ARGB32);
    both.fill(Qt::transparent);
    QPainter painter(&both);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width(), 0, right);
    return both;
}

// The controls of the Dock page and its bar, without the scroll area's own bars.
QList<QWidget*> pageControls(const MainWindow& window)
{
    QList<QWidget*> controls = window.dockPage()->findChild<QWidget*>(u"dockPanel"_qs)->findChildren<QWidget*>();
    controls += window.dockActionBar()->findChildren<QWidget*>();
    return controls;
}

} // namespace

class TestDockPageLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        QApplication::setPalette(DockVantrelColorScheme::palette(false));
    }
    void screenshots_data();
    void screenshots();
    void presetScreenshots_data();
    void presetScreenshots();
    void resetAreaFollowsThePane();
    void pageAndBarAreDisabledWhileBusy();
};

void TestDockPageLook::screenshots_data()
{
    QTest::addColumn<bool>("settingsPane");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("dark");

    QTest::addRow("Appearance, locked, light") << false << true << false;
    QTest::addRow("Appearance, locked, dark") << false << true << true;
    QTest::addRow("Appearance, available, light") << false << false << false;
    QTest::addRow("Appearance, available, dark") << false << false << true;
    QTest::addRow("Dock Settings, light") << true << true << false;
    QTest::addRow("Dock Settings, dark") << true << true << true;
}

void TestDockPageLook::screenshots()
{
    QFETCH(bool, settingsPane);
    QFETCH(bool, locked);
    QFETCH(bool, dark);
    SetupMac mac;
    QVERIFY(mac.ready());
    if (locked)
        mac.setSip("enabled");
    QApplication::setPalette(DockVantrelColorScheme::palette(dark));
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    QTRY_VERIFY(!window.editor()->state().checkingSetup);
    app.setSection(EditorSection::dock);
    // With native theming a radius of its own is something to apply: the bar shows Revert and Apply enabled.
    if (!locked)
        window.editor()->setDraftSettings({true, 20, Glass::system});
    if (settingsPane) {
        auto* panes = window.dockPage()->findChild<SegmentedPicker*>(u"dockPanePicker"_qs);
        QVERIFY(panes);
        panes->segment(1)->click();
    }
    // Tall enough to show the whole page without scrolling.
    window.resize(880, 1000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(poolWorkArrived(*window.dockPage()));
    // The preset match's text came from the pool; the page lays it out on a later turn of the event loop.
    const auto* match = window.dockPage()->findChild<QLabel*>(u"presetMatch"_qs);
    QVERIFY(match);
    QTRY_VERIFY(match->width() >= match->minimumSizeHint().width());
    const auto* scroll = window.dockPage()->findChild<QScrollArea*>();
    QVERIFY(scroll && scroll->widget());
    QTRY_VERIFY(scroll->widget()->height() <= scroll->viewport()->height());
    // The preset row grows by its scroll bar once the bar shows, and the page lays that out on a later turn.
    const auto settled = [&window] {
        const QList<QWidget*> parts = window.dockPage()->findChildren<QWidget*>();
        return std::all_of(parts.cbegin(), parts.cend(), [](const QWidget* part) {
            return !part->isVisible() || part->height() >= part->heightForWidth(part->width());
        });
    };
    QTRY_VERIFY(settled());
    LayoutChecks::verifyWidgetsWhole(*window.dockPage());
    const auto* lockedCard = window.dockPage()->findChild<QWidget*>(u"lockedAppearanceCard"_qs);
    QVERIFY(lockedCard);
    QCOMPARE(lockedCard->isVisible(), locked && !settingsPane);

    const QString name = QStringLiteral("dock-page-%1-%2-%3")
                             .arg(settingsPane ? u"settings"_qs : u"appearance"_qs,
                                  locked ? u"locked"_qs : u"available"_qs, dark ? u"dark"_qs : u"light"_qs);
    QVERIFY(Screenshots::save(window.grab().toImage(), name));
}

void TestDockPageLook::presetScreenshots_data()
{
    QTest::addColumn<DockPreset>("preset");
    QTest::addColumn<bool>("dark");
    for (DockPreset preset : DockPresets::allCases()) {
        for (bool dark : {false, true})
            QTest::addRow("%s, %s", qPrintable(DockPresets::rawValue(preset)), dark ? "dark" : "light")
                << preset << dark;
    }
}

// The whole page with a preset staged over an applied look of its own: the customised sample on the left, the
// applied one on the right.
void TestDockPageLook::presetScreenshots()
{
    QFETCH(DockPreset, preset);
    QFETCH(bool, dark);
    SetupMac mac;
    QVERIFY(mac.ready());
    QApplication::setPalette(DockVantrelColorScheme::palette(dark));
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    Varnokit* editor = window.editor();
    QTRY_VERIFY_WITH_TIMEOUT(!editor->state().checkingSetup, 30000);
    // As an earlier Apply of this session left it.
    editor->changeState([](VarnokitState& state) { state.dock.appliedDockAppearance = appliedLook(); });
    app.setSection(EditorSection::dock);
    // With the advanced background open, every control of the cards shows.
    editor->changeState([](VarnokitState& state) { state.dock.showAdvancedDock = true; });
    window.resize(880, 1240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(poolWorkArrived(*window.dockPage()));
    QCOMPARE(editor->appliedDockPreviewStyle().radius, appliedLook().radius);

    auto* tile = window.dockPage()->findChild<QAbstractButton*>(u"presetTile-"_qs + DockPresets::rawValue(preset));
    QVERIFY(tile);
    QTest::mouseClick(tile, Qt::LeftButton);
    QVERIFY(editor->state().dock.stagedPreset.has_value());
    QCOMPARE(window.dockPage()->findChild<QLabel*>(u"presetMatch"_qs)->text(), DockPresets::rawValue(preset));
    const auto* sample = window.dockPage()->findChild<DockPreviewWidget*>(u"dockSample"_qs);
    QVERIFY(sample);
    const DockStyle staged = editor->appliedDockPreviewStyle().previewingBackground(editor->currentStyle());
    QCOMPARE(sample->preview().style(), staged);

    const auto* scroll = window.dockPage()->findChild<QScrollArea*>();
    QVERIFY(scroll && scroll->widget());
    auto* comparisonPicker = window.dockPage()->findChild<SegmentedPicker*>(u"dockComparison"_qs);
    QVERIFY(comparisonPicker);
    QList<QImage> pictures;
    for (int comparison : {0, 1}) {
        comparisonPicker->segment(comparison)->click();
        QVERIFY(samplesRendered(*window.dockPage()));
        // The applied look's icons are drawn from their rendering in both samples.
        QTRY_VERIFY(!sample->preview().renderedImages().isEmpty());
        QTRY_VERIFY(scroll->widget()->height() <= scroll->viewport()->height());
        LayoutChecks::verifyWidgetsWhole(*window.dockPage());
        LayoutChecks::verifyWidgetsWhole(*window.dockActionBar());
        // The slider rows of the native-theme sections end where the cards' other rows do.
        const int margin = rightMargin(*window.dockPage(), u"tintOpacity"_qs, u"dockBackgroundCard"_qs);
        QVERIFY(margin >= 0);
        QCOMPARE(rightMargin(*window.dockPage(), u"cornerRadius"_qs, u"dockBackgroundCard"_qs), margin);
        QCOMPARE(rightMargin(*window.dockPage(), u"separatorOpacity"_qs, u"dockDetailsCard"_qs), margin);
        pictures.append(window.grab().toImage());
        verifyHairlinesShow(window, pictures.last());
    }
    QCOMPARE(sample->preview().style(), editor->appliedDockPreviewStyle());
    QCOMPARE(sample->accessibleName(), u"Applied Dock appearance sample"_qs);

    const QString name = QStringLiteral("dock-page-preset-%1-%2")
                             .arg(int(DockPresets::allCases().indexOf(preset)) + 1)
                             .arg(dark ? u"dark"_qs : u"light"_qs);
    QVERIFY(Screenshots::save(sideBySide(pictures[0], pictures[1]), name));
}

void TestDockPageLook::resetAreaFollowsThePane()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    app.setSection(EditorSection::dock);
    const auto reset = [&window] {
        return window.dockActionBar()->findChild<QAbstractButton*>(u"resetToAppleDefaults"_qs);
    };
    QCOMPARE(reset()->toolTip(), u"Restore the Dock background, corners, separator, and running indicators."_qs);
    window.dockPage()->findChild<SegmentedPicker*>(u"dockPanePicker"_qs)->segment(1)->click();
    QCOMPARE(reset()->toolTip(), u"Undo Dock Vantrel’s layout and behavior changes and remove spacers. Your own "
                                 u"Dock settings and pinned apps stay."_qs);
    window.dockPage()->findChild<SegmentedPicker*>(u"dockPanePicker"_qs)->segment(0)->click();
    QCOMPARE(reset()->toolTip(), u"Restore the Dock background, corners, separator, and running indicators."_qs);
}

void TestDockPageLook::pageAndBarAreDisabledWhileBusy()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    DockVantrelApp app({QStringLiteral("dock-vantrel")});
    MainWindow window(app);
    Varnokit* editor = window.editor();
    QTRY_VERIFY(!editor->state().checkingSetup);
    app.setSection(EditorSection::dock);
    editor->setDraftSettings({true, 30, Glass::system});
    QVERIFY(window.dockActionBar()->findChild<QWidget*>(u"applyDock"_qs)->isEnabled());

    QSemaphore release;
    editor->perform(u"Working…"_qs, {}, [&release] {
        release.tryAcquire(1, 30000);
        return ActionResult{true, u"Done."_qs};
    });
    const QList<QWidget*> controls = pageControls(window);
    QVERIFY(controls.size() > 15);
    for (const QWidget* control : controls)
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // The scroll area itself stays usable.
    QVERIFY(window.dockPage()->findChild<QScrollArea*>()->verticalScrollBar()->isEnabled());

    release.release();
    QTRY_VERIFY(!editor->busy());
    QVERIFY(window.dockActionBar()->findChild<QWidget*>(u"applyDock"_qs)->isEnabled());
    QVERIFY(window.dockActionBar()->findChild<QWidget*>(u"resetToAppleDefaults"_qs)->isEnabled());
}

QTEST_MAIN(TestDockPageLook)
#include "tst_DockPageLook.moc"
