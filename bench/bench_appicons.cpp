#include "CaseTiming.h"
#include "editor/appicons/AppIconGrid.h"
#include "editor/appicons/AppIconTile.h"
#include "editor/appicons/AppIconsPage.h"
#include "editor/appicons/AppIconsView.h"
#include "editor/frame/Varnokit.h"
#include "platform/MacRoot.h"
#include "support/Bundles.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <cstdio>
#include <functional>
#include <memory>

// The App Icons page with 200 apps under /Applications, each with its own 64 × 64 icon, one line per case:
// "<case> <median ms> <min ms>".
//   firstPaint    the page made in a window and shown: the apps found and their icons read (on the thread pool),
//                 until the gallery has painted every tile in view with its icon
//   scrollStep    one step of the gallery's scroll bar (a row of tiles) and the repaint of the gallery
// Each has a "Qt" twin: plain Qt doing the same work, a QListWidget in icon mode over the same folder: the bundles
// listed with QDirIterator, their Info.plist read with QXmlStreamReader, the icons loaded and scaled, the list
// shown and painted, and a scroll of one row. Options: --case NAME, --runs N.
namespace {

constexpr int appCount = 200;
const QSize windowSize(1000, 720);

void makeApps()
{
    for (int i = 0; i < appCount; ++i) {
        const QString path = QStringLiteral("/Applications/App %1.app").arg(i, 3, 10, QLatin1Char('0'));
        makeBundle(path, {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.app%1").arg(i)}},
                   QColor::fromHsv((i * 37) % 360, 200, 220));
    }
}

Varnokit::Bindings bindings()
{
    Varnokit::Bindings bindings;
    auto section = std::make_shared<EditorSection>(EditorSection::appIcons);
    bindings.section = {[section] { return *section; },
                        [section](const EditorSection& value) {
                            *section = value;
                        }};
    return bindings;
}

VarnokitServices services()
{
    VarnokitServices services;
    services.readSetup = [] {
        return DockVantrelSetup();
    };
    services.startupState = [] {
        return DockStartup::State();
    };
    services.developerAccessAllowed = [] {
        return false;
    };
    return services;
}

// The product's page in its window, shown until every tile in view has painted its icon.
// The editor's root is made once, before the runs: it is not the page's to make.
struct ProductPage
{
    std::unique_ptr<Varnokit> editor =
        std::make_unique<Varnokit>(nullptr, std::function<void()>(), bindings(), nullptr, nullptr, services());
    std::unique_ptr<AppIconsPage> page;
    std::unique_ptr<QWidget> window;

    ProductPage()
    {
        // The root's readiness snapshot is read on the pool once; it is not the page's work either.
        while (editor->state().checkingSetup)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThreadPool::globalInstance()->waitForDone();
    }

    void open()
    {
        page = std::make_unique<AppIconsPage>(*editor, [] { return DockTrashAppearance{}; });
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page->makeContent(window.get()));
        window->resize(windowSize);
        page->selected();
        window->show();
        AppIconLibrary& library = page->library();
        bool icons = false;
        const QMetaObject::Connection arrived =
            QObject::connect(&library, &AppIconLibrary::iconsArrived, [&icons] { icons = true; });
        while (!library.loaded() || !icons)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QObject::disconnect(arrived);
        window->repaint();
        if (page->view()->grid()->tiles().size() != appCount)
            qFatal("firstPaint: %lld tiles", qlonglong(page->view()->grid()->tiles().size()));
    }

    void close()
    {
        window.reset();
        page.reset();
        QThreadPool::globalInstance()->waitForDone();
    }
};

// The same work with plain Qt.
struct PlainPage
{
    std::unique_ptr<QListWidget> list;

    static QString identifierOf(const QString& infoPath)
    {
        QFile file(infoPath);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        QXmlStreamReader xml(&file);
        QString key;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("key"))
                key = xml.readElementText();
            else if (key == QLatin1String("CFBundleIdentifier") && xml.name() == QLatin1String("string"))
                return xml.readElementText();
        }
        return QString();
    }

    void open()
    {
        list = std::make_unique<QListWidget>();
        list->setViewMode(QListView::IconMode);
        list->setResizeMode(QListView::Adjust);
        list->setMovement(QListView::Static);
        list->setUniformItemSizes(true);
        list->setIconSize(QSize(54, 54));
        list->setGridSize(QSize(112, 103));
        QStringList bundles;
        QDirIterator it(MacRoot::path(QStringLiteral("/Applications")), {QStringLiteral("*.app")}, QDir::Dirs);
        while (it.hasNext())
            bundles.append(it.next());
        bundles.sort();
        for (const QString& bundle : bundles) {
            if (identifierOf(bundle + QStringLiteral("/Contents/Info.plist")).isEmpty())
                continue;
            const QImage icon = QImage(bundle + QStringLiteral("/Contents/Resources/AppIcon.png"))
                                    .scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(icon)), QFileInfo(bundle).completeBaseName());
            list->addItem(item);
        }
        list->resize(windowSize);
        list->show();
        list->repaint();
        if (list->count() != appCount)
            qFatal("firstPaintQt: %d items", list->count());
    }
};

void waitForExposure(QWidget* window)
{
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("The window was not exposed.");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const CaseOptions options(app);
    TestRoot root;
    makeApps();

    if (!options.skips("firstPaint") || !options.skips("firstPaintQt")) {
        ProductPage product;
        PlainPage plain;
        QList<TimedSide> sides;
        if (!options.skips("firstPaint"))
            sides.append({"firstPaint", [&product] { product.close(); },
                          [&product] {
                              product.open();
                          }});
        if (!options.skips("firstPaintQt"))
            sides.append({"firstPaintQt", [&plain] { plain.list.reset(); },
                          [&plain] {
                              plain.open();
                          }});
        timeInterleaved(sides, options.runs(10), true);
        product.close();
    }

    if (!options.skips("scrollStep") || !options.skips("scrollStepQt")) {
        ProductPage product;
        product.open();
        waitForExposure(product.window.get());
        PlainPage plain;
        plain.open();
        waitForExposure(plain.list.get());
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QScrollArea* scroll = product.page->view()->galleryScroll();
        QScrollBar* bar = scroll->verticalScrollBar();
        bar->setSingleStep(product.page->view()->grid()->tiles().first()->height() + AppIconGrid::spacing);
        QScrollBar* plainBar = plain.list->verticalScrollBar();
        plainBar->setSingleStep(plain.list->gridSize().height());
        if (bar->maximum() == 0 || plainBar->maximum() == 0)
            qFatal("scrollStep: nothing to scroll");
        const auto step = [](QScrollBar* scrollBar, QWidget* view) {
            if (scrollBar->value() >= scrollBar->maximum())
                scrollBar->setValue(0);
            scrollBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            view->repaint();
        };
        QList<TimedSide> sides;
        if (!options.skips("scrollStep"))
            sides.append({"scrollStep", {}, [&] {
                              step(bar, scroll->viewport());
                          }});
        if (!options.skips("scrollStepQt"))
            sides.append({"scrollStepQt", {}, [&] {
                              step(plainBar, plain.list->viewport());
                          }});
        timeInterleaved(sides, options.runs(200), true);
        product.close();
    }
    return 0;
}
