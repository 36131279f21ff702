#include "CaseTiming.h"
#include "model/DockIconItem.h"
#include "model/DockPreset.h"
#include "preview/DockIconRenderer.h"
#include "preview/DockPreview.h"
#include "preview/DockPreviewPainter.h"
#include "support/Bundles.h"
#include "support/Looks.h"
#include "support/TestRoot.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

// The sample Dock's costs, one line per case: "<case> <median ms> <min ms>".
//   icons16    the tile rendering of a Dock of 16 apps and the Trash with a hue theme and a shape
//   repaint2x  one full repaint of the sample Dock at 2x
//   drag60     the corner slider dragged over 30 values, then the glass slider over 30: a repaint for each
// Options: --case NAME (only that case), --runs N. Under callgrind each case's runs are dumped on their own
// ("callgrind.out.<pid>.<n>" named after the case), so the dump's total is the case alone.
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
            if (step < 30)
                style.radius = step;
            else
                style.details->opacity = 100 - step;
            preview->setStyle(style);
            paint(sample, *painter, *preview);
        }
    };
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
    return 0;
}
