#include "CaseTiming.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/DisclosureGroup.h"
#include "model/DockLayout.h"
#include "preview/DockPreviewWidget.h"
#include "shell/DockVantrelApp.h"
#include "shell/MainWindow.h"
#include "shell/SetupMac.h"
#include "support/Bundles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QSlider>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

// The whole Dock page of the main window after one step of a control, one line per case:
// "<case> <median ms> <min ms>". Each run takes the step, repaints the whole page, and waits until the customised
// sample has shown its tiles rendered for the new look (the icon rendering on the thread pool included).
//   radiusStep  one step of the "Corner radius" slider; the tiles' artwork does not depend on it
//   shapeStep   one step of the applied look's icon shape, as the page shows it after an Apply: every tile of the
//               sample is rendered again (hue theme, then the shape)
// The applied look has a hue theme and a 30 % shape; the Dock holds six apps, the sample shows the first four. Options:
// --case NAME (only that case), --runs N. Under callgrind each case's runs are dumped on their own.
namespace {

DockStyle appliedLook(int shape)
{
    DockStyle style = DockStyle::tahoe();
    DockThemeDetails details;
    IconTheme theme;
    theme.effect = IconTheme::Effect::hue;
    details.iconTheme = theme;
    details.allIconRadiusPercent = shape;
    style.details = details;
    return style;
}

// Counts the sample's paints and its delivered renderings, to tell when it shows the newest one.
class SampleWatch : public QObject
{
public:
    explicit SampleWatch(DockPreviewWidget* sample) : m_sample(sample)
    {
        sample->installEventFilter(this);
        connect(&sample->renderer(), &DockIconRenderer::rendered, this, [this] { ++m_deliveries; });
    }

    // Before a step.
    void start() { m_paintsBefore = m_paints; }
    // After it: until no render run is in flight and the sample has painted since the step and the last delivery.
    void waitForNewestRender() const
    {
        while (m_sample->renderer().isRunning() || m_paintedDelivery != m_deliveries || m_paints == m_paintsBefore)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    int deliveries() const { return m_deliveries; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_sample && event->type() == QEvent::Paint) {
            ++m_paints;
            m_paintedDelivery = m_deliveries;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    DockPreviewWidget* m_sample;
    int m_paints = 0;
    int m_paintsBefore = 0;
    int m_deliveries = 0;
    int m_paintedDelivery = 0;
};

struct Page
{
    std::unique_ptr<SetupMac> mac;
    std::unique_ptr<DockVantrelApp> app;
    std::unique_ptr<MainWindow> window;
    DockPreviewWidget* sample = nullptr;
    QSlider* radius = nullptr;
    std::unique_ptr<SampleWatch> watch;

    QWidget* page() const { return window->dockPage(); }
};

bool failed(const char* step)
{
    std::fprintf(stderr, "Opening the page: %s failed.\n", step);
    return false;
}

bool open(Page& page)
{
    page.mac = std::make_unique<SetupMac>();
    if (!page.mac->ready())
        return failed("the stand-in Mac");
    QVariantList tiles;
    for (int i = 0; i < 6; ++i) {
        const QString path = QStringLiteral("/Applications/App %1.app").arg(i);
        const QString identifier = QStringLiteral("com.example.app%1").arg(i);
        makeBundle(path, {{QStringLiteral("CFBundleIdentifier"), identifier}}, QColor::fromHsv(i * 50, 200, 230));
        tiles.append(dockTile(path, identifier, QStringLiteral("App %1").arg(i)));
    }
    page.mac->root().writePreferences(DockLayout::domain(),
                                      {{QStringLiteral("tilesize"), 48.0}, {QStringLiteral("persistent-apps"), tiles}});
    page.app = std::make_unique<DockVantrelApp>(QStringList{QStringLiteral("dock-vantrel")});
    page.window = std::make_unique<MainWindow>(*page.app);
    if (!QTest::qWaitFor([&page] { return !page.window->editor()->state().checkingSetup; }, 60000))
        return failed("the readiness check");
    // As an earlier Apply of this session left it.
    page.window->editor()->changeState(
        [](VarnokitState& state) { state.dock.appliedDockAppearance = appliedLook(30); });
    page.app->setSection(EditorSection::dock);
    page.window->resize(880, 1000);
    page.window->show();
    if (!QTest::qWaitForWindowExposed(page.window.get()))
        return failed("showing the window");
    page.sample = page.page()->findChild<DockPreviewWidget*>(QStringLiteral("dockSample"));
    auto* advanced = page.page()->findChild<DisclosureGroup*>(QStringLiteral("advancedBackground"));
    if (!page.sample || !advanced)
        return failed("finding the sample");
    if (!advanced->isExpanded())
        advanced->header()->click();
    auto* custom = page.page()->findChild<QCheckBox*>(QStringLiteral("customCornerRadius"));
    if (!custom)
        return failed("finding the radius");
    if (!custom->isChecked())
        custom->click();
    page.radius = page.page()->findChild<DashboardSlider*>(QStringLiteral("cornerRadius"))->slider();
    page.watch = std::make_unique<SampleWatch>(page.sample);
    if (!QTest::qWaitFor(
            [&page] {
                return !page.sample->renderer().isRunning() && !page.sample->preview().renderedImages().isEmpty();
            },
            60000))
        return failed("the first rendering");
    QThreadPool::globalInstance()->waitForDone();
    return true;
}

struct Case
{
    const char* name;
    int runs;
    std::function<std::function<void()>(Page&)> prepare;
};

std::function<void()> radiusStep(Page& page)
{
    return [&page] {
        QSlider* slider = page.radius;
        const bool up = slider->value() < slider->maximum();
        const int wanted = slider->value() + (up ? 1 : -1);
        page.watch->start();
        slider->triggerAction(up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        page.page()->repaint();
        page.watch->waitForNewestRender();
        if (page.sample->preview().style().radius != wanted)
            qFatal("radiusStep: the sample shows radius %d", page.sample->preview().style().radius.value_or(-1));
    };
}

std::function<void()> shapeStep(Page& page)
{
    auto shape = std::make_shared<int>(30);
    const qsizetype tiles = page.sample->preview().renderedImages().size();
    return [&page, shape, tiles] {
        *shape = *shape >= 60 ? 30 : *shape + 1;
        const int deliveries = page.watch->deliveries();
        page.watch->start();
        page.window->editor()->changeState(
            [shape](VarnokitState& state) { state.dock.appliedDockAppearance = appliedLook(*shape); });
        page.page()->repaint();
        page.watch->waitForNewestRender();
        if (page.watch->deliveries() != deliveries + 1 || page.sample->preview().renderedImages().size() != tiles)
            qFatal("shapeStep: %d renderings delivered, %lld tiles", page.watch->deliveries() - deliveries,
                   qlonglong(page.sample->preview().renderedImages().size()));
    };
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DOCK_VANTREL_BIN"))
        qputenv("DOCK_VANTREL_BIN", DOCK_VANTREL_BIN_DIR);
    QApplication app(argc, argv);
    const CaseOptions options(app);

    Page page;
    if (!open(page)) {
        std::fprintf(stderr, "The Dock page did not open on the stand-in Mac.\n");
        return 1;
    }
    const QList<Case> cases{{"radiusStep", 51, radiusStep}, {"shapeStep", 31, shapeStep}};
    for (const Case& entry : cases) {
        if (options.skips(entry.name))
            continue;
        const int runs = options.runs(entry.runs);
        const std::function<void()> run = entry.prepare(page);
        timeCase(entry.name, runs, run);
    }
    QThreadPool::globalInstance()->waitForDone();
    return 0;
}
