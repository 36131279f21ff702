#include "model/DockIconItem.h"
#include "model/DockPreset.h"
#include "preview/DockIconRenderer.h"
#include "preview/DockPreview.h"
#include "preview/DockPreviewPainter.h"
#include "support/Bundles.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QPainter>
#include <QTest>

// The sample Dock's costs: one full paint at 2x, a slider drag of 60 repaints, and the icon rendering of a Dock
// of 16 tiles with an icon theme.
class BenchPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void firstPaintAt2x();
    void repaintAt2x();
    void sliderDragOf60Repaints();
    void iconsOf16TilesWithTheme();
    void firstJobsOf16Tiles();
    void jobsOf16TilesAfterAShapeChange();

private:
    DockStyle look() const;
    void paint(DockPreviewPainter& painter, const DockPreview& preview);

    std::unique_ptr<TestRoot> m_root;
    QImage m_image;
    QList<DockIconItem> m_items;
};

void BenchPreview::initTestCase()
{
    m_root = std::make_unique<TestRoot>();
    const QStringList samples{QStringLiteral("com.apple.finder"), QStringLiteral("com.apple.Safari"),
                              QStringLiteral("com.apple.Photos"), QStringLiteral("com.apple.Music")};
    for (int i = 0; i < 16; ++i) {
        const QString identifier = i < 4 ? samples.at(i) : QStringLiteral("com.example.app%1").arg(i);
        const QString path = QStringLiteral("/Applications/App %1.app").arg(i);
        makeBundle(path, {{QStringLiteral("CFBundleIdentifier"), identifier}}, QColor::fromHsv(i * 22, 200, 230));
        m_items.append(DockIconItem{QString::number(i), QStringLiteral("App %1").arg(i), path, QStringLiteral("Pinned"),
                                    identifier});
    }
    m_image = QImage(1200, 272, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(2);
}

// Midnight with a background image, a border and custom indicators: every layer of the shelf draws.
DockStyle BenchPreview::look() const
{
    DockStyle style = DockPresets::appearance(DockPreset::midnight, Glass::system);
    style.details->artwork = pngBytes(640, 108, QColor(120, 140, 200, 180));
    style.details->imageOpacity = 60;
    style.details->customIndicator = true;
    style.details->iconShadow = true;
    return style;
}

void BenchPreview::paint(DockPreviewPainter& painter, const DockPreview& preview)
{
    m_image.fill(Qt::transparent);
    QPainter p(&m_image);
    painter.paint(p, QRectF(0, 0, 600, 136), preview);
}

void BenchPreview::firstPaintAt2x()
{
    DockPreview preview(look(), DockLayout(), true);
    QImage photo(1440, 960, QImage::Format_RGB32);
    photo.fill(QColor(70, 110, 150));
    QBENCHMARK
    {
        // A new painter: nothing scaled or blurred yet (decoded artwork stays shared across painters).
        DockPreviewPainter painter;
        painter.setPhoto(photo);
        paint(painter, preview);
    }
}

void BenchPreview::repaintAt2x()
{
    DockPreview preview(look(), DockLayout(), true);
    DockPreviewPainter painter;
    QImage photo(1440, 960, QImage::Format_RGB32);
    photo.fill(QColor(70, 110, 150));
    painter.setPhoto(photo);
    paint(painter, preview);
    QBENCHMARK
    {
        paint(painter, preview);
    }
}

void BenchPreview::sliderDragOf60Repaints()
{
    DockPreview preview(look(), DockLayout(), true);
    DockPreviewPainter painter;
    QImage photo(1440, 960, QImage::Format_RGB32);
    photo.fill(QColor(70, 110, 150));
    painter.setPhoto(photo);
    QBENCHMARK
    {
        // The corner slider dragged over 60 values, then the glass opacity slider: a repaint for each step.
        DockStyle style = look();
        for (int step = 0; step < 60; ++step) {
            if (step < 30)
                style.radius = step;
            else
                style.details->opacity = 100 - step;
            preview.setStyle(style);
            paint(painter, preview);
        }
    }
}

void BenchPreview::iconsOf16TilesWithTheme()
{
    DockStyle style = look();
    IconTheme theme;
    theme.effect = IconTheme::Effect::hue;
    style.details->iconTheme = theme;
    style.details->allIconRadiusPercent = 30;
    DockPreview preview(style, DockLayout(), true);
    preview.setInventory(m_items);
    QBENCHMARK
    {
        // The main thread's part (the jobs) and the pool thread's part (theme, then shape), back to back.
        const QList<DockPreview::RenderJob> jobs = preview.renderJobs();
        std::atomic<bool> cancelled{false};
        const QHash<QString, DockArtwork> artwork =
            DockIconRenderer::renderAll(jobs, cancelled, &DockIconRenderer::renderJob);
        QCOMPARE(artwork.size(), 17);
    }
}

void BenchPreview::firstJobsOf16Tiles()
{
    DockStyle style = look();
    style.details->iconTheme = IconTheme();
    QBENCHMARK
    {
        // A new sample: the source images are read and turned into artwork on the main thread.
        DockPreview preview(style, DockLayout(), true);
        preview.setInventory(m_items);
        QCOMPARE(preview.renderJobs().size(), 17);
    }
}

void BenchPreview::jobsOf16TilesAfterAShapeChange()
{
    DockStyle style = look();
    style.details->iconTheme = IconTheme();
    DockPreview preview(style, DockLayout(), true);
    preview.setInventory(m_items);
    QCOMPARE(preview.renderJobs().size(), 17);
    int shape = 0;
    QBENCHMARK
    {
        // The icon shape slider moves: new jobs from the kept source artwork.
        style.details->allIconRadiusPercent = ++shape % 100;
        preview.setStyle(style);
        QCOMPARE(preview.renderJobs().size(), 17);
    }
}

QTEST_MAIN(BenchPreview)
#include "bench_preview.moc"
