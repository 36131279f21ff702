#include "CaseTiming.h"
#include "PlainSampleDock.h"
#include "model/DockIconItem.h"
#include "model/DockPreset.h"
#include "platform/MacRoot.h"
#include "preview/DockIconRenderer.h"
#include "preview/DockPreview.h"
#include "preview/DockPreviewGeometry.h"
#include "preview/DockPreviewPainter.h"
#include "support/Bundles.h"
#include "support/Looks.h"
#include "support/TestRoot.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

// The sample Dock's costs, one line per case: "<case> <median ms> <min ms>".
//   icons16    the tile rendering of a Dock of 16 apps and the Trash with a hue theme and a shape
//   repaint2x  one full repaint of the sample Dock at 2x
//   drag60     the corner slider dragged over 30 values, then the glass slider over 30: a repaint for each
// Cases timed beside plain Qt doing the same work (PlainSampleDock), interleaved run by run; "…Qt" is plain Qt's:
//   firstEdit16    a Dock of 16 apps and the Trash, shown, gets a hue theme and a shape: from the edit to the
//                  paint that shows the last tile, every run with apps whose icons were never drawn (plain Qt: the
//                  effect and the shape on the thread pool, then the same paint)
//   icons16cold    the tile rendering alone of a Dock never drawn, its icons read too (plain Qt: read, effect and
//                  shape on the thread pool)
//   repaint2xSame  a repaint at 2x of a sample whose state has not changed (plain Qt: drawing a kept picture)
//   drag60x17, drag60x65  drag60 with 16 and 64 apps and the Trash (plain Qt: the same sample drawn with QPainter
//                  from kept tile pictures)
//   shapeSampleCold, shapeSampleWarm  a shape step of the Dock Icons page (the shape of all icons one percent
//                  rounder) to the repainted sample, the icons not yet rendered again; cold: apps never drawn, shown
//                  as they are; warm: the same apps, their icons rendered at the shape before (plain Qt: a repaint
//                  from the pictures it keeps)
//   shapeIconsCold, shapeIconsWarm  the same step to the sample repainted with its icons rendered at the new shape
//                  (plain Qt: the effect and the shape on the thread pool, from the icon files when cold, then the
//                  paint)
// Options: --case NAME (only that case; more than once for more), --runs N. Under callgrind each case's runs are
// dumped on their own ("callgrind.out.<pid>.<n>" named after the case), so the dump's total is the case alone; the
// interleaved cases dump each timed run on its own.
namespace {

struct Sample
{
    std::unique_ptr<TestRoot> root;
    QList<DockIconItem> items;
    QImage image;
    QImage photo;
};

DockStyle themedLook()
{
    DockStyle style = Looks::layered();
    IconTheme theme;
    theme.effect = IconTheme::Effect::hue;
    style.details->iconTheme = theme;
    style.details->allIconRadiusPercent = 30;
    return style;
}

void paint(Sample& sample, DockPreviewPainter& painter, const DockPreview& preview)
{
    sample.image.fill(Qt::transparent);
    QPainter p(&sample.image);
    painter.paint(p, QRectF(0, 0, 600, 136), preview);
}

struct Case
{
    const char* name;
    int runs;
    // Prepares the case and returns one run of it.
    std::function<std::function<void()>(Sample&)> prepare;
};

std::function<void()> icons16(Sample& sample)
{
    auto preview = std::make_shared<DockPreview>(themedLook(), DockLayout(), true);
    preview->setInventory(sample.items);
    return [preview] {
        // The main thread's part (the jobs) and the pool's part (theme, then shape).
        const QList<DockPreview::RenderJob> jobs = preview->renderJobs();
        std::atomic<bool> cancelled{false};
        const DockIconRenderer::Rendered result = DockIconRenderer::renderImages(jobs, cancelled);
        if (result.images.size() != 17)
            qFatal("icons16: %lld tiles rendered", qlonglong(result.images.size()));
    };
}

// A slider drag's step: the corner radius for the first 30 steps, then the glass opacity.
void dragTo(DockStyle& style, int step)
{
    if (step < 30)
        style.radius = step;
    else
        style.details->opacity = 100 - step;
}

std::function<void()> repaint2x(Sample& sample)
{
    auto preview = std::make_shared<DockPreview>(Looks::layered(), DockLayout(), true);
    auto painter = std::make_shared<DockPreviewPainter>();
    painter->setPhoto(sample.photo);
    paint(sample, *painter, *preview);
    return [&sample, preview, painter] {
        paint(sample, *painter, *preview);
    };
}

std::function<void()> drag60(Sample& sample)
{
    auto preview = std::make_shared<DockPreview>(Looks::layered(), DockLayout(), true);
    auto painter = std::make_shared<DockPreviewPainter>();
    painter->setPhoto(sample.photo);
    paint(sample, *painter, *preview);
    // The look is made once: its background picture's PNG is not part of a drag.
    const DockStyle start = Looks::layered();
    return [&sample, preview, painter, start] {
        DockStyle style = start;
        for (int step = 0; step < 60; ++step) {
            dragTo(style, step);
            preview->setStyle(style);
            paint(sample, *painter, *preview);
        }
    };
}

// A new set of apps whose icons no cache has seen: each call installs count bundles of other colours.
QList<DockIconItem> newApps(int count)
{
    static int generation = 0;
    ++generation;
    QList<DockIconItem> items;
    for (int i = 0; i < count; ++i) {
        const QString identifier = QStringLiteral("com.example.g%1.app%2").arg(generation).arg(i);
        const QString path = QStringLiteral("/Applications/G%1 App %2.app").arg(generation).arg(i);
        makeBundle(path, {{QStringLiteral("CFBundleIdentifier"), identifier}},
                   QColor::fromHsv((i * 22 + generation * 7) % 360, 200, 120 + generation % 120));
        items.append(DockIconItem{QString::number(i), QStringLiteral("App %1").arg(i), path, QStringLiteral("Pinned"),
                                  identifier});
    }
    return items;
}

QStringList iconFiles(const QList<DockIconItem>& items)
{
    QStringList files;
    for (const DockIconItem& item : items)
        files.append(MacRoot::path(*item.url) + QStringLiteral("/Contents/Resources/AppIcon.png"));
    return files;
}

// The same sample for plain Qt: the frames of the sample's tiles and the pictures they show.
QList<PlainSampleDock::Tile> plainTiles(const DockPreview& preview, const DockPreviewGeometry& geometry,
                                        const QList<QImage>& pictures)
{
    QList<PlainSampleDock::Tile> tiles;
    for (qsizetype i = 0; i < geometry.tiles.size() && i < pictures.size(); ++i)
        tiles.append(PlainSampleDock::Tile{pictures.at(i), geometry.tiles.at(i)});
    Q_UNUSED(preview);
    return tiles;
}

void paintPlain(Sample& sample, PlainSampleDock& plain, const DockPreview& preview,
                const QList<PlainSampleDock::Tile>& tiles)
{
    const QRectF bounds(0, 0, 600, 136);
    const DockPreviewGeometry geometry = DockPreviewGeometry::compute(preview, bounds);
    sample.image.fill(Qt::transparent);
    QPainter p(&sample.image);
    plain.paint(p, bounds, geometry.shelf, geometry.shelfRadius, preview.materialOpacity(), tiles);
}

struct Sides
{
    const char* name;
    int runs;
    bool warm;
    std::function<QList<TimedSide>(Sample&)> prepare;
};

QList<TimedSide> firstEdit16(Sample& sample)
{
    struct State
    {
        std::unique_ptr<DockPreview> preview;
        DockPreviewPainter painter;
        DockIconRenderer renderer;
        QList<QImage> icons;
        PlainSampleDock plain;
    };
    auto state = std::make_shared<State>();
    state->painter.setPhoto(sample.photo);
    state->plain.setPhoto(sample.photo);
    const auto shownTiles = [state, &sample](const QHash<QString, DockArtwork>& artwork,
                                             const QHash<QString, QImage>& images) {
        state->preview->setRenderedArtwork(artwork, images);
        paint(sample, state->painter, *state->preview);
    };
    QObject::connect(&state->renderer, &DockIconRenderer::rendered, shownTiles);
    // The Dock as shown before the edit, with apps never drawn before.
    const auto shown = [state, &sample] {
        state->preview = std::make_unique<DockPreview>(Looks::layered(), DockLayout(), true);
        state->preview->setInventory(newApps(16));
        paint(sample, state->painter, *state->preview);
    };
    // The look is made once: its background picture's PNG is not part of the edit.
    const DockStyle themed = themedLook();
    const auto edit = [state, themed] {
        state->preview->setStyle(themed);
        QEventLoop loop;
        const QMetaObject::Connection quit =
            QObject::connect(&state->renderer, &DockIconRenderer::rendered, &loop, &QEventLoop::quit);
        state->renderer.start(state->preview->renderJobs());
        loop.exec();
        QObject::disconnect(quit);
        if (state->preview->renderedImages().size() != 17)
            qFatal("firstEdit16: %lld tiles rendered", qlonglong(state->preview->renderedImages().size()));
    };
    const auto plainShown = [state] {
        state->preview = std::make_unique<DockPreview>(Looks::layered(), DockLayout(), true);
        const QList<DockIconItem> apps = newApps(16);
        state->preview->setInventory(apps);
        state->icons.clear();
        for (const DockIconItem& app : apps)
            state->icons.append(app.image().value_or(QImage()));
        state->icons.append(state->preview->originalImage(state->preview->tiles().last()).value_or(QImage()));
    };
    const auto plainEdit = [state, &sample] {
        const QList<QImage> pictures = PlainSampleDock::themedIcons(state->icons, 45, 30);
        const QRectF bounds(0, 0, 600, 136);
        const DockPreviewGeometry geometry = DockPreviewGeometry::compute(*state->preview, bounds);
        paintPlain(sample, state->plain, *state->preview, plainTiles(*state->preview, geometry, pictures));
    };
    return {{"firstEdit16", shown, edit}, {"firstEdit16Qt", plainShown, plainEdit}};
}

QList<TimedSide> icons16cold(Sample&)
{
    auto preview = std::make_shared<std::unique_ptr<DockPreview>>();
    auto files = std::make_shared<QStringList>();
    const DockStyle themed = themedLook();
    const auto fresh = [preview, themed] {
        *preview = std::make_unique<DockPreview>(themed, DockLayout(), true);
        (*preview)->setInventory(newApps(16));
    };
    const auto render = [preview] {
        const QList<DockPreview::RenderJob> jobs = (*preview)->renderJobs();
        std::atomic<bool> cancelled{false};
        const DockIconRenderer::Rendered result = DockIconRenderer::renderImages(jobs, cancelled);
        if (result.images.size() != 17)
            qFatal("icons16cold: %lld tiles rendered", qlonglong(result.images.size()));
    };
    const auto plainFresh = [files] {
        *files = iconFiles(newApps(16));
        // The Trash's icon is a file of the system's too.
        files->append(files->first());
    };
    const auto plainRender = [files] {
        if (PlainSampleDock::themedFiles(*files, 45, 30).size() != 17)
            qFatal("icons16coldQt: tiles missing");
    };
    return {{"icons16cold", fresh, render}, {"icons16coldQt", plainFresh, plainRender}};
}

// One side of a shape step: a sample shown at some shape, stepped one percent rounder at each run.
struct ShapeStep
{
    std::unique_ptr<DockPreview> preview;
    DockPreviewPainter painter;
    DockIconRenderer renderer;
    DockStyle look = themedLook();
    QList<QImage> icons;
    QStringList files;
    QList<QImage> pictures;
    PlainSampleDock plain;

    // Shapes 30…70 over and over: every step a shape the icons were not drawn at just before.
    void step()
    {
        const int shape = *look.details->allIconRadiusPercent;
        look.details->allIconRadiusPercent = shape >= 70 ? 30 : shape + 1;
    }
    int shape() const { return *look.details->allIconRadiusPercent; }
    void render(Sample& sample)
    {
        QEventLoop loop;
        const QMetaObject::Connection quit =
            QObject::connect(&renderer, &DockIconRenderer::rendered, &loop, &QEventLoop::quit);
        const QMetaObject::Connection shown =
            QObject::connect(&renderer, &DockIconRenderer::rendered,
                             [this](const QHash<QString, DockArtwork>& artwork, const QHash<QString, QImage>& images) {
                                 preview->setRenderedArtwork(artwork, images);
                             });
        renderer.start(preview->renderJobs());
        loop.exec();
        QObject::disconnect(quit);
        QObject::disconnect(shown);
        if (preview->renderedImages().size() != 17)
            qFatal("shape step: %lld tiles rendered", qlonglong(preview->renderedImages().size()));
        paint(sample, painter, *preview);
    }
    void paintPlainTiles(Sample& sample, const QList<QImage>& shown)
    {
        const DockPreviewGeometry geometry = DockPreviewGeometry::compute(*preview, QRectF(0, 0, 600, 136));
        paintPlain(sample, plain, *preview, plainTiles(*preview, geometry, shown));
    }
};

// The sides of a shape step: to the repainted sample and to the re-rendered icons, each beside plain Qt's.
QList<TimedSide> shapeSteps(Sample& sample, bool cold)
{
    const char* names[] = {"shapeSampleCold", "shapeSampleColdQt", "shapeIconsCold", "shapeIconsColdQt"};
    const char* warmNames[] = {"shapeSampleWarm", "shapeSampleWarmQt", "shapeIconsWarm", "shapeIconsWarmQt"};
    const char** name = cold ? names : warmNames;
    QList<TimedSide> sides;
    for (int side = 0; side < 4; ++side) {
        auto state = std::make_shared<ShapeStep>();
        state->painter.setPhoto(sample.photo);
        state->plain.setPhoto(sample.photo);
        const bool plainQt = side % 2 == 1;
        const bool icons = side >= 2;
        // Cold: a Dock of apps never drawn, shown before any rendering. Warm: the same Dock, made once, its icons
        // rendered at the shape before the step.
        const auto setup = [state, &sample, cold, plainQt] {
            if (!state->preview || cold) {
                state->preview = std::make_unique<DockPreview>(state->look, DockLayout(), true);
                const QList<DockIconItem> apps = cold ? newApps(16) : sample.items;
                state->preview->setInventory(apps);
                state->files = iconFiles(apps);
                state->files.append(state->files.first());
                state->icons.clear();
                for (const DockPreview::Tile& tile : state->preview->tiles())
                    state->icons.append(state->preview->originalImage(tile).value_or(QImage()));
                state->pictures = state->icons;
                if (!cold && !plainQt)
                    state->render(sample);
                else if (!plainQt)
                    paint(sample, state->painter, *state->preview);
                QThreadPool::globalInstance()->waitForDone();
                return;
            }
            if (!plainQt)
                state->render(sample);
            // What the rendering left for the pool (sweeping its pictures) is not part of the step.
            QThreadPool::globalInstance()->waitForDone();
        };
        const auto run = [state, &sample, cold, plainQt, icons] {
            state->step();
            state->preview->setStyle(state->look);
            if (!plainQt) {
                if (icons)
                    state->render(sample);
                else
                    paint(sample, state->painter, *state->preview);
                return;
            }
            if (icons)
                state->pictures = cold ? PlainSampleDock::themedFiles(state->files, 45, state->shape())
                                       : PlainSampleDock::themedIcons(state->icons, 45, state->shape());
            state->paintPlainTiles(sample, state->pictures);
        };
        sides.append({name[side], setup, run});
    }
    return sides;
}

QList<TimedSide> repaint2xSame(Sample& sample)
{
    auto preview = std::make_shared<DockPreview>(Looks::layered(), DockLayout(), true);
    auto painter = std::make_shared<DockPreviewPainter>();
    painter->setPhoto(sample.photo);
    paint(sample, *painter, *preview);
    auto kept = std::make_shared<QImage>(sample.image.copy());
    const auto same = [&sample, preview, painter] {
        paint(sample, *painter, *preview);
    };
    const auto plain = [&sample, kept] {
        sample.image.fill(Qt::transparent);
        QPainter p(&sample.image);
        p.drawImage(QPointF(0, 0), *kept);
    };
    return {{"repaint2xSame", {}, same}, {"repaint2xSameQt", {}, plain}};
}

QList<TimedSide> drag60With(Sample& sample, int apps, const char* name, const char* plainName)
{
    auto preview = std::make_shared<DockPreview>(Looks::layered(), DockLayout(), true);
    preview->setInventory(newApps(apps));
    auto painter = std::make_shared<DockPreviewPainter>();
    painter->setPhoto(sample.photo);
    paint(sample, *painter, *preview);
    auto plain = std::make_shared<PlainSampleDock>();
    plain->setPhoto(sample.photo);
    if (const auto& artwork = preview->details().artwork)
        plain->setShelfPicture(QImage::fromData(*artwork));
    QList<QImage> pictures;
    for (const DockPreview::Tile& tile : preview->tiles())
        pictures.append(preview->originalImage(tile).value_or(QImage()));
    const DockStyle start = Looks::layered();
    const auto drag = [&sample, preview, painter, start] {
        DockStyle style = start;
        for (int step = 0; step < 60; ++step) {
            dragTo(style, step);
            preview->setStyle(style);
            paint(sample, *painter, *preview);
        }
    };
    const auto plainDrag = [&sample, preview, plain, pictures, start] {
        DockStyle style = start;
        for (int step = 0; step < 60; ++step) {
            dragTo(style, step);
            preview->setStyle(style);
            const DockPreviewGeometry geometry = DockPreviewGeometry::compute(*preview, QRectF(0, 0, 600, 136));
            paintPlain(sample, *plain, *preview, plainTiles(*preview, geometry, pictures));
        }
    };
    return {{name, {}, drag}, {plainName, {}, plainDrag}};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const CaseOptions options(app);

    Sample sample;
    sample.root = std::make_unique<TestRoot>();
    const QStringList samples{QStringLiteral("com.apple.finder"), QStringLiteral("com.apple.Safari"),
                              QStringLiteral("com.apple.Photos"), QStringLiteral("com.apple.Music")};
    for (int i = 0; i < 16; ++i) {
        const QString identifier = i < 4 ? samples.at(i) : QStringLiteral("com.example.app%1").arg(i);
        const QString path = QStringLiteral("/Applications/App %1.app").arg(i);
        makeBundle(path, {{QStringLiteral("CFBundleIdentifier"), identifier}}, QColor::fromHsv(i * 22, 200, 230));
        sample.items.append(DockIconItem{QString::number(i), QStringLiteral("App %1").arg(i), path,
                                         QStringLiteral("Pinned"), identifier});
    }
    sample.image = QImage(1200, 272, QImage::Format_ARGB32_Premultiplied);
    sample.image.setDevicePixelRatio(2);
    sample.photo = QImage(1440, 960, QImage::Format_RGB32);
    sample.photo.fill(QColor(70, 110, 150));

    const QList<Case> cases{{"icons16", 21, icons16}, {"repaint2x", 301, repaint2x}, {"drag60", 21, drag60}};
    for (const Case& entry : cases) {
        if (options.skips(entry.name))
            continue;
        const int runs = options.runs(entry.runs);
        const std::function<void()> run = entry.prepare(sample);
        timeCase(entry.name, runs, run);
    }

    const QList<Sides> compared{
        {"firstEdit16", 21, false, firstEdit16},
        {"icons16cold", 21, false, icons16cold},
        {"repaint2xSame", 301, true, repaint2xSame},
        {"drag60x17", 11, true,
         [](Sample& s) {
             return drag60With(s, 16, "drag60x17", "drag60x17Qt");
         }},
        {"drag60x65", 11, true,
         [](Sample& s) {
             return drag60With(s, 64, "drag60x65", "drag60x65Qt");
         }},
    };
    for (const bool cold : {true, false}) {
        QList<TimedSide> sides = shapeSteps(sample, cold);
        sides.removeIf([&](const TimedSide& side) { return options.skips(side.name); });
        timeInterleaved(sides, options.runs(21), !cold);
    }
    for (const Sides& entry : compared) {
        // Plain Qt's side is the case's name with "Qt".
        if (options.skips(entry.name) && options.skips((QByteArray(entry.name) + "Qt").constData()))
            continue;
        QList<TimedSide> sides = entry.prepare(sample);
        sides.removeIf([&](const TimedSide& side) { return options.skips(side.name); });
        timeInterleaved(sides, options.runs(entry.runs), entry.warm);
    }
    return 0;
}
