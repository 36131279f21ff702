/*
 * Paints a fixed list of sample Dock looks into images and compares each with a stored PNG. The
 * setup makes six application bundles with computed icons; for each scene a preview is then built
 * from them, its icons are rendered and the result is drawn over a plain grey ground. Each scene
 * goes through one painter kept for the whole list and through a new one, so state left in a
 * painter shows up as a difference. The order of the list decides what the kept painter has drawn
 * before a scene.
 */
#include "model/DockPreset.h"
#include "platform/MacRoot.h"
#include "preview/DockIconRenderer.h"
#include "preview/DockPreviewPainter.h"
#include "support/Bundles.h"
#include "support/Images.h"
#include "support/Looks.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <functional>

// The sample Dock draws as it always has: each scene stays within one level of the picture kept in
// preview/data/sample-dock, whether the painter draws it first or after other scenes. With
// DOCK_VANTREL_WRITE_SAMPLE_DOCK=<folder> the scenes are written there instead, to make the pictures anew when the
// look is meant to change.
namespace {

// Drawn in code rather than loaded, so the stored pictures depend on these numbers too: a change
// here means writing them anew.
QImage photo()
{
    QImage image(720, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 720, 480);
    gradient.setColorAt(0, QColor(30, 80, 160));
    gradient.setColorAt(1, QColor(230, 150, 60));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 250));
    painter.drawEllipse(QRectF(500, 300, 160, 120));
    return image;
}

struct Scene
{
    // Names the stored PNG and labels failures. It must be unique, or one scene's picture
    // overwrites another's when they are written.
    QString name;
    // Pixels per point: the sample is 600 points wide, so 2 gives an image 1200 pixels wide.
    double scale;
    DockStyle style;
    DockLayout layout;
    // Changes the preview after its inventory is set. It may be empty, and calling an empty
    // std::function throws, so painted() tests it first.
    std::function<void(DockPreview&)> set;
    double opacity = 1; // the painter's
};

QList<Scene> scenes()
{
    QList<Scene> list;
    // The enum's number goes into the name, so renumbering the presets pairs scenes with the wrong
    // pictures.
    for (const DockPreset preset : DockPresets::allCases())
        list.append({QStringLiteral("preset-%1").arg(int(preset)),
                     2,
                     DockPresets::appearance(preset, Glass::system),
                     DockLayout(),
                     {}});
    list.append({QStringLiteral("layered"), 2, Looks::layered(), DockLayout(), {}});
    list.append({QStringLiteral("layered-1x"), 1, Looks::layered(), DockLayout(), {}});
    DockStyle square = Looks::layered();
    square.radius = 3;
    list.append({QStringLiteral("layered-square"), 2, square, DockLayout(), {}});
    DockStyle faint = Looks::layered();
    faint.details->opacity = 15;
    list.append({QStringLiteral("layered-faint"), 2, faint, DockLayout(), {}});
    list.append({QStringLiteral("layered-hovered"), 2, Looks::layered(), DockLayout(), [](DockPreview& preview) {
                     preview.setHoveredIcon(QStringLiteral("3"));
                     preview.setHoverProgress(0.6);
                 }});
    DockLayout left;
    left.edge = DockEdge::left;
    list.append({QStringLiteral("layered-left"), 2, Looks::layered(), left, {}});
    list.append({QStringLiteral("layered-miniature"), 2, Looks::layered(), DockLayout(), [](DockPreview& preview) {
                     preview.setMiniature(true);
                 }});
    list.append({QStringLiteral("layered-half-opacity"), 2, Looks::layered(), DockLayout(), {}, 0.5});
    return list;
}

} // namespace

class TestDockPreviewPixels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scenesDrawAsBefore();

private:
    QImage painted(DockPreviewPainter& painter, const Scene& scene) const;

    std::unique_ptr<TestRoot> m_root;
    QList<DockIconItem> m_items;
};

void TestDockPreviewPixels::initTestCase()
{
    m_root = std::make_unique<TestRoot>();
    // Icon sides run from 64 to 144 in steps of 16 and hues from 0 to 265, so the tiles differ in
    // size and colour.
    for (int i = 0; i < 6; ++i) {
        const QString path = QStringLiteral("/Applications/App %1.app").arg(i);
        const QString identifier = QStringLiteral("com.example.app%1").arg(i);
        makeBundle(path, {{QStringLiteral("CFBundleIdentifier"), identifier}}, Qt::white);
        QVERIFY(gradientIcon(64 + 16 * i, i * 53)
                    .save(MacRoot::path(path) + QStringLiteral("/Contents/Resources/AppIcon.png"), "PNG"));
        // The ids are "0" to "5"; the hovered scene's "3" is the fourth application.
        m_items.append(DockIconItem{QString::number(i), QStringLiteral("App %1").arg(i), path, QStringLiteral("Pinned"),
                                    identifier});
    }
}

QImage TestDockPreviewPixels::painted(DockPreviewPainter& painter, const Scene& scene) const
{
    DockPreview preview(scene.style, scene.layout, true);
    preview.setInventory(m_items);
    // Has to come before renderJobs(), so that the jobs are taken from the preview as the scene
    // leaves it.
    if (scene.set)
        scene.set(preview);
    std::atomic<bool> cancelled{false};
    const DockIconRenderer::Rendered rendered = DockIconRenderer::renderImages(preview.renderJobs(), cancelled);
    preview.setRenderedArtwork(rendered.artwork, rendered.images);
    // The cast drops a fraction of a point that the paint rectangle below keeps: a height of 100.5
    // at scale 2 gives 200 rows, not 201.
    QImage image(QSize(600, int(preview.previewHeight())) * scene.scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scene.scale);
    // A new QImage holds undefined pixels; the opaque fill also gives the translucent scenes
    // something fixed to blend with.
    image.fill(QColor(236, 236, 236));
    QPainter p(&image);
    p.setOpacity(scene.opacity);
    painter.paint(p, QRectF(0, 0, 600, preview.previewHeight()), preview);
    return image;
}

void TestDockPreviewPixels::scenesDrawAsBefore()
{
    const QString written = qEnvironmentVariable("DOCK_VANTREL_WRITE_SAMPLE_DOCK");
    DockPreviewPainter kept;
    kept.setPhoto(photo());
    for (const Scene& scene : scenes()) {
        const QImage drawn = painted(kept, scene);
        // When writing, nothing is compared, so such a run says nothing about the look.
        if (!written.isEmpty()) {
            QVERIFY(QDir().mkpath(written));
            QVERIFY(drawn.save(written + QLatin1Char('/') + scene.name + QStringLiteral(".png")));
            continue;
        }
        // A file that is not found gives an empty path and so a null image, which the next check
        // reports under the scene's name.
        const QString file =
            QFINDTESTDATA(QStringLiteral("preview/data/sample-dock/") + scene.name + QStringLiteral(".png"));
        const QImage expected(file);
        QVERIFY2(!expected.isNull(), qPrintable(scene.name));
        QVERIFY2(maximumDifference(drawn, expected) <= 1, qPrintable(scene.name + QStringLiteral(" after others")));
        // If a scene passes here but not above, the difference comes from what the kept painter
        // had drawn earlier.
        DockPreviewPainter fresh;
        fresh.setPhoto(photo());
        QVERIFY2(maximumDifference(painted(fresh, scene), expected) <= 1,
                 qPrintable(scene.name + QStringLiteral(" first")));
    }
}

QTEST_MAIN(TestDockPreviewPixels)
#include "tst_DockPreviewPixels.moc"
