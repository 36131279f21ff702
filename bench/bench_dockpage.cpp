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
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <optional>
#include <utility>

// The whole Dock page of the main window after one step of a control, one line per case:
// "<case> <median ms> <min ms>". Each run takes the step, repaints the whole page, and waits until the customised
// sample has shown its tiles rendered for the new look (the icon rendering on the thread pool included).
//   radiusStep  one step of the "Corner radius" slider; the tiles' artwork does not depend on it
//   shapeStep   one step of the applied look's icon shape, as the page shows it after an Apply: every tile of the
//               sample is rendered again (hue theme, then the shape)
// The applied look has a hue theme and a 30 % shape; the Dock holds six apps, the sample shows the first four.
//   editorMemory  the editor's resident and proportional memory once every page was opened, each run a process of
//                 its own: "editorMemory <median RSS MB> <min RSS MB> pss <median PSS MB> <min PSS MB>", and the same
//                 for "editorMemoryQt", processes showing a plain Qt window of 393 widgets, run in turn with them
// Options: --case NAME (only that case), --runs N. Under callgrind each case's runs are dumped on their own.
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

// A field of /proc/self/status or /proc/self/smaps_rollup, in kB.
qint64 selfKilobytes(const QString& file, const QByteArray& field)
{
    QFile proc(file);
    if (!proc.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : proc.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

void printOwnMemory()
{
    std::printf("memory %lld %lld\n",
                static_cast<long long>(selfKilobytes(QStringLiteral("/proc/self/status"), "VmRSS:")),
                static_cast<long long>(selfKilobytes(QStringLiteral("/proc/self/smaps_rollup"), "Pss:")));
    std::fflush(stdout);
}

// The child of editorMemory: the editor with every page opened once, then the Dock page again. The allocator is set
// as DockVantrelEntry::runApplication sets it.
int editorMemoryChild()
{
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    Page page;
    if (!open(page))
        return 1;
    for (int section = int(EditorSection::overview); section <= int(EditorSection::about); ++section) {
        page.app->setSection(EditorSection(section));
        QTest::qWait(50);
    }
    page.app->setSection(EditorSection::dock);
    QTest::qWait(200);
    QThreadPool::globalInstance()->waitForDone();
    printOwnMemory();
    return 0;
}

// The child of editorMemoryQt: a plain Qt window of 393 widgets (the window, its menu bar and menu, its central widget
// and 389 labels, buttons and check boxes), shown.
int plainMemoryChild()
{
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Dock Vantrel"))->addAction(QStringLiteral("About Dock Vantrel"));
    auto* content = new QWidget(&window);
    auto* grid = new QGridLayout(content);
    for (int i = 0; i < 389; ++i) {
        QWidget* widget = nullptr;
        if (i % 3 == 0)
            widget = new QLabel(QStringLiteral("Setting %1").arg(i), content);
        else if (i % 3 == 1)
            widget = new QPushButton(QStringLiteral("Choose…"), content);
        else
            widget = new QCheckBox(QStringLiteral("On"), content);
        grid->addWidget(widget, i / 12, i % 12);
    }
    window.setCentralWidget(content);
    window.resize(880, 1000);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(200);
    printOwnMemory();
    return 0;
}

// RSS and PSS in kB of one child run of this program.
std::optional<std::pair<qint64, qint64>> childMemory(const QString& kind)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-child"), kind});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return std::nullopt;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words.at(0) == "memory")
            return std::pair(words.at(1).toLongLong(), words.at(2).toLongLong());
    }
    return std::nullopt;
}

int editorMemory(int runs)
{
    QList<qint64> rss[2], pss[2];
    for (int run = 0; run < runs; ++run) {
        for (int kind = 0; kind < 2; ++kind) {
            const auto used = childMemory(kind == 0 ? QStringLiteral("editor") : QStringLiteral("plain"));
            if (!used)
                return 1;
            rss[kind].append(used->first);
            pss[kind].append(used->second);
        }
    }
    for (int kind = 0; kind < 2; ++kind) {
        std::sort(rss[kind].begin(), rss[kind].end());
        std::sort(pss[kind].begin(), pss[kind].end());
        std::printf("%s %.1f %.1f pss %.1f %.1f\n", kind == 0 ? "editorMemory" : "editorMemoryQt",
                    double(rss[kind].at(runs / 2)) / 1024, double(rss[kind].first()) / 1024,
                    double(pss[kind].at(runs / 2)) / 1024, double(pss[kind].first()) / 1024);
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const qsizetype child = QList<QByteArray>(argv, argv + argc).indexOf("--memory-child");
    if (child > 0 && child + 1 < argc) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("DOCK_VANTREL_BIN"))
            qputenv("DOCK_VANTREL_BIN", DOCK_VANTREL_BIN_DIR);
        int childArgc = 1;
        QApplication app(childArgc, argv);
        return qstrcmp(argv[child + 1], "editor") == 0 ? editorMemoryChild() : plainMemoryChild();
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DOCK_VANTREL_BIN"))
        qputenv("DOCK_VANTREL_BIN", DOCK_VANTREL_BIN_DIR);
    QApplication app(argc, argv);
    const CaseOptions options(app);

    if (!options.skips("editorMemory")) {
        if (editorMemory(options.runs(5)) != 0) {
            std::fprintf(stderr, "editorMemory: a child did not report its memory.\n");
            return 1;
        }
        if (options.only())
            return 0;
    }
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
