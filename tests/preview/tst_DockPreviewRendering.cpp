/*
 * Compares the preview's drawing code with slower or plainer ways to get the same picture, worked
 * out in the test itself: tiles passed through PNG at each step, a painter with no past, a pen
 * stroke, a plain outline fill, a floating-point blur and Qt's smooth scaling. The helpers at the
 * top build the inputs and some of these references, and the data functions supply the rows. The
 * setup makes the bundles and the item list that the whole-Dock tests read but do not change.
 * Where both ways should do the same arithmetic the images must be equal; where rounding differs,
 * one level is allowed.
 */
#include "model/DockPreset.h"
#include "model/ImageCodec.h"
#include "platform/MacRoot.h"
#include "preview/ContinuousRoundedRect.h"
#include "preview/DockIconRenderer.h"
#include "preview/DockPreviewPainter.h"
#include "preview/ShadowImage.h"
#include "support/Bundles.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// The support's gradient icon with an opaque-ish plate over it.
QImage platedIcon(int side, int hue)
{
    QImage image = ::gradientIcon(side, hue);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 240, 20, 200));
    painter.drawEllipse(QRectF(side * 0.2, side * 0.2, side * 0.5, side * 0.4));
    return image;
}

// Sets the effect alone; the theme's other settings keep their defaults.
IconTheme theme(IconTheme::Effect effect)
{
    IconTheme result;
    result.effect = effect;
    return result;
}

// The tile as the catalog makes it: the theme's PNG, then the shape's PNG, decoded as the painter decodes it.
QImage encodedTile(const DockPreview::RenderJob& job)
{
    DockArtwork artwork = job.artwork;
    // The theme comes before the shape, so the effect works on the unshaped picture and the shape
    // is cut from the result. A job without a theme goes straight to shaping.
    if (job.theme)
        artwork = job.theme->render(artwork).value();
    artwork = artwork.shaped(job.shape).value();
    // A failed decode gives a null image, which the caller's size comparison catches. A failure in
    // the two steps above throws from value() instead.
    return ImageCodec::thumbnail(artwork.data, DockPreviewPainter::tileDecodeSide, ImageCodec::Orientation::applied)
        .value_or(QImage());
}

// The painter comes from the caller, so one painter can be used for several calls and whatever it
// keeps is part of the test. The preview is const: its icons and hover state must be set
// beforehand.
QImage painted(DockPreviewPainter& painter, const DockPreview& preview, double scale)
{
    QImage image(QSize(600, int(preview.previewHeight())) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // An opaque page under the sample, as in the editor: soft edges blend with it.
    image.fill(QColor(236, 236, 236));
    QPainter p(&image);
    painter.paint(p, QRectF(0, 0, 600, preview.previewHeight()), preview);
    return image;
}

QImage photo()
{
    QImage image(720, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 720, 480);
    gradient.setColorAt(0, QColor(30, 80, 160));
    gradient.setColorAt(1, QColor(230, 150, 60));
    painter.fillRect(image.rect(), gradient);
    return image;
}

// The shadow as it was first made, in floating point with the row and column passes taken in turn: what the
// integer blur must stay within a level of.
QImage floatingPointShadow(const QImage& source, double radius)
{
    // Only alpha is read from here on. The conversion gives 32-bit pixels that can be read as
    // QRgb, and alpha 255 throughout for a source that has no alpha channel.
    const QImage premultiplied = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Blank room on each side for the blur to spread into. It comes from the tested class, so that
    // both results have the same size: with a margin of 10, a 300 by 40 source gives 320 by 60.
    const int m = ShadowImage::margin(radius);
    const int width = premultiplied.width() + 2 * m;
    const int height = premultiplied.height() + 2 * m;
    std::vector<float> alpha(std::size_t(width) * std::size_t(height), 0.0f);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
            alpha[std::size_t(y + m) * std::size_t(width) + std::size_t(x + m)] = float(qAlpha(line[x]));
    }
    const auto pass = [&](const std::vector<float>& in, std::vector<float>& out, int half, bool rows) {
        const int lines = rows ? height : width;
        const int length = rows ? width : height;
        // Distance in the buffer between neighbours on a line: next to each other in a row, a
        // whole row apart in a column.
        const int step = rows ? 1 : width;
        const float scale = 1.0f / float(2 * half + 1);
        for (int line = 0; line < lines; ++line) {
            const int start = rows ? line * width : line;
            float sum = 0;
            // The window of the first pixel reaches half a box ahead, or to the end of a shorter
            // line. Places beyond either end count as zero while the divisor stays the full box,
            // so alpha fades out at the edges.
            for (int i = 0; i <= std::min(half, length - 1); ++i)
                sum += in[std::size_t(start + i * step)];
            for (int i = 0; i < length; ++i) {
                out[std::size_t(start + i * step)] = sum * scale;
                // Moves the window on by one: the pixel entering on the far side is added and the
                // one leaving is dropped, each only if it lies on the line.
                if (i + half + 1 < length)
                    sum += in[std::size_t(start + (i + half + 1) * step)];
                if (i - half >= 0)
                    sum -= in[std::size_t(start + (i - half) * step)];
            }
        }
    };
    // With no radius the alpha is only moved inwards by the margin.
    if (radius > 0) {
        // Three box passes stand in for a Gaussian with this sigma; what follows picks their odd
        // widths. For radius 12, sigma is 6 and the ideal width is sqrt(145), about 12.04. That
        // floors to 12 and drops to 11, wide comes to 1.5 and rounds to 2, so the boxes are 11, 11
        // and 13 pixels.
        const double sigma = radius / 2;
        const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
        int lower = int(std::floor(ideal));
        // An even box has no centre pixel and would shift the shadow by half a pixel.
        if (lower % 2 == 0)
            --lower;
        const double wide = (12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4.0 * lower - 4);
        const int narrowCount = int(std::lround(wide));
        std::vector<float> scratch(alpha.size());
        for (int i = 0; i < 3; ++i) {
            const int half = ((i < narrowCount ? lower : lower + 2) - 1) / 2;
            // A box one pixel wide changes nothing. At radius 1 this holds for all three, so the
            // alpha stays as it was.
            if (half <= 0)
                continue;
            // Rows go into scratch and columns come back, so alpha holds the current result after
            // each round, skipped ones included.
            pass(alpha, scratch, half, true);
            pass(scratch, alpha, half, false);
        }
    }
    // The colour is black, so a premultiplied pixel has the same bits as a plain one and qRgba can
    // be stored directly. Adding 0.5 rounds to the nearest level, and the clamp catches what the
    // running sum gathers in float error.
    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(
                0, 0, 0, std::clamp(int(alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)] + 0.5f), 0, 255));
    }
    return shadow;
}

} // namespace

// The sample Dock's tiles are rendered in memory and drawn from their pictures; what is drawn stays within one
// level of the pipeline that encodes each step to PNG and decodes it again.
class TestDockPreviewRendering : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test pairs a slot with the one of the same name ending in _data, and runs the test once
    // for each row added there.
    void tilesMatchTheEncodedPipeline_data();
    void tilesMatchTheEncodedPipeline();
    void sampleDockMatchesTheEncodedPipeline_data();
    void sampleDockMatchesTheEncodedPipeline();
    void repaintsMatchAFreshPainter();
    void bordersMatchAPenStroke_data();
    void bordersMatchAPenStroke();
    void sampleBorderMatchesItsFill_data();
    void sampleBorderMatchesItsFill();
    void shadowsMatchTheFloatingPointBlur_data();
    void shadowsMatchTheFloatingPointBlur();
    void shadowMasksMatchASmoothDownscale_data();
    void shadowMasksMatchASmoothDownscale();

private:
    std::unique_ptr<TestRoot> m_root;
    QList<DockIconItem> m_items;
};

void TestDockPreviewRendering::initTestCase()
{
    m_root = std::make_unique<TestRoot>();
    // Ids run from "0" to "15", sides from 48 to 168 and hues from 0 to 330. The job counts
    // checked further down depend on there being sixteen.
    for (int i = 0; i < 16; ++i) {
        const QString path = QStringLiteral("/Applications/App %1.app").arg(i);
        const QString identifier = QStringLiteral("com.example.app%1").arg(i);
        makeBundle(path, {{QStringLiteral("CFBundleIdentifier"), identifier}}, Qt::white);
        // The bundle has to be made first, as QImage::save creates no folders. A failure here ends
        // the setup, and Qt Test then skips the tests.
        QVERIFY(platedIcon(48 + 8 * i, i * 22)
                    .save(MacRoot::path(path) + QStringLiteral("/Contents/Resources/AppIcon.png"), "PNG"));
        m_items.append(DockIconItem{QString::number(i), QStringLiteral("App %1").arg(i), path, QStringLiteral("Pinned"),
                                    identifier});
    }
}

void TestDockPreviewRendering::tilesMatchTheEncodedPipeline_data()
{
    // Column names and types have to match the QFETCH lines of the test, which look them up by
    // name.
    QTest::addColumn<std::optional<IconTheme>>("theme");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("side");
    QTest::newRow("a hue shift with rounded corners") << std::optional(theme(IconTheme::Effect::hue)) << 30 << 384;
    QTest::newRow("black and white in a circle") << std::optional(theme(IconTheme::Effect::grayscale)) << 100 << 384;
    QTest::newRow("a colour overlay on a backing plate") << std::optional(theme(IconTheme::Effect::tint)) << -40 << 384;
    QTest::newRow("stronger saturation without a shape")
        << std::optional(theme(IconTheme::Effect::saturation)) << 0 << 384;
    QTest::newRow("sepia on a large icon brought down for shaping")
        << std::optional(theme(IconTheme::Effect::sepia)) << 60 << 1024;
    // This row still has a theme, so it goes through the theme step, while the last row has none
    // and is only shaped.
    QTest::newRow("the original colours with a shape")
        << std::optional(theme(IconTheme::Effect::original)) << 45 << 384;
    QTest::newRow("a shape alone") << std::optional<IconTheme>() << -100 << 384;
}

void TestDockPreviewRendering::tilesMatchTheEncodedPipeline()
{
    // From here on the name theme means the row's value and hides the helper function of the same
    // name.
    QFETCH(std::optional<IconTheme>, theme);
    QFETCH(int, shape);
    QFETCH(int, side);
    const std::optional<DockArtwork> source = DockIconItem::artwork(platedIcon(side, 200), QStringLiteral("Notes"));
    QVERIFY(source);
    DockArtwork artwork = *source;
    // A larger picture gets its own full-size PNG in place of the bytes artwork() made, so the
    // renderer is handed all 1024 pixels a side.
    if (side > 384)
        artwork.data = ImageCodec::encodePng(platedIcon(side, 200)).value();
    // The job's last field, a source image, is left null here, so the renderer has to work from
    // the bytes.
    const DockPreview::RenderJob job{QStringLiteral("notes"), artwork, shape, theme};

    const std::optional<QImage> image = DockIconRenderer::renderImage(job);
    QVERIFY(image);
    const QImage expected = encodedTile(job);
    QCOMPARE(image->size(), expected.size());
    QVERIFY(maximumDifference(*image, expected) <= 1);

    // The bytes the renderer gives for the job hold the same picture.
    const std::optional<DockArtwork> encoded = DockIconRenderer::renderJob(job);
    QVERIFY(encoded);
    // Only a theme changes the name; a shape alone keeps it.
    QCOMPARE(encoded->name, theme ? theme->renderedName(artwork.name) : artwork.name);
    // No tolerance here: PNG loses nothing, so decoding the renderer's bytes must give back
    // exactly the image it returned.
    QCOMPARE(maximumDifference(ImageCodec::decode(encoded->data, ImageCodec::Orientation::stored).value(), *image), 0);

    // A job handed the icon itself, with no bytes, gives what its artwork's bytes give.
    const DockPreview::RenderJob direct{QStringLiteral("notes"), DockArtwork{source->name, QByteArray()}, shape, theme,
                                        platedIcon(side, 200)};
    const std::optional<QImage> drawn = DockIconRenderer::renderImage(direct);
    // Uses *source and not artwork: at side 1024 the latter holds the full-size PNG, while *source
    // holds what artwork() makes of the same picture, which is what the direct job has to equal.
    const std::optional<QImage> decoded =
        DockIconRenderer::renderImage(DockPreview::RenderJob{QStringLiteral("notes"), *source, shape, theme});
    QVERIFY(drawn && decoded);
    QCOMPARE(drawn->size(), decoded->size());
    QCOMPARE(maximumDifference(*drawn, *decoded), 0);
}

void TestDockPreviewRendering::sampleDockMatchesTheEncodedPipeline_data()
{
    QTest::addColumn<DockPreset>("preset");
    QTest::addColumn<double>("scale");
    for (const DockPreset preset : DockPresets::allCases()) {
        const QByteArray name = DockPresets::rawValue(preset).toUtf8();
        QTest::newRow(QByteArray("the " + name + " look at 2x").constData()) << preset << 2.0;
    }
    QTest::newRow("the midnight look at 1x") << DockPreset::midnight << 1.0;
}

void TestDockPreviewRendering::sampleDockMatchesTheEncodedPipeline()
{
    QFETCH(DockPreset, preset);
    QFETCH(double, scale);
    DockStyle style = DockPresets::appearance(preset, Glass::system);
    // A look may come without details, and the theme and radius below need somewhere to go.
    if (!style.details)
        style.details = DockThemeDetails();
    // Together with the radius, this puts each tile through both steps. The loop below relies on
    // it, as it reads job.theme without a test.
    style.details->iconTheme = theme(IconTheme::Effect::hue);
    style.details->allIconRadiusPercent = 30;
    DockPreview preview(style, DockLayout(), true);
    preview.setInventory(m_items);
    preview.setHoveredIcon(QStringLiteral("3"));
    const QList<DockPreview::RenderJob> jobs = preview.renderJobs();
    // One more than the sixteen items. A change to the number of bundles in the setup changes this
    // count and the one for the rendered images.
    QCOMPARE(jobs.size(), 17);

    QHash<QString, DockArtwork> encoded;
    for (const DockPreview::RenderJob& job : jobs) {
        // A tile's system image goes through its artwork's PNG bytes.
        const DockArtwork source =
            job.source.isNull() ? job.artwork : DockIconItem::artwork(job.source, job.artwork.name).value();
        encoded.insert(job.id, job.theme->render(source).value().shaped(job.shape).value());
    }
    // Gives artwork bytes without images, so the reference is drawn from the PNGs. It has to be
    // painted before the same preview receives the rendered images further down.
    preview.setRenderedArtwork(encoded);
    DockPreviewPainter reference;
    reference.setPhoto(photo());
    const QImage expected = painted(reference, preview, scale);

    std::atomic<bool> cancelled{false};
    const DockIconRenderer::Rendered rendered = DockIconRenderer::renderImages(jobs, cancelled);
    QCOMPARE(rendered.images.size(), 17);
    preview.setRenderedArtwork(rendered.artwork, rendered.images);
    // A second painter, so nothing it draws can come from what the reference painter kept.
    DockPreviewPainter painter;
    painter.setPhoto(photo());
    QVERIFY(maximumDifference(painted(painter, preview, scale), expected) <= 1);
}

void TestDockPreviewRendering::repaintsMatchAFreshPainter()
{
    DockStyle style = DockPresets::appearance(DockPreset::midnight, Glass::system);
    style.details->artwork = pngBytes(640, 108, QColor(120, 140, 200, 180));
    style.details->iconShadow = true;
    DockPreview preview(style, DockLayout(), true);
    preview.setInventory(m_items.mid(0, 6));
    DockPreviewPainter painter;
    painter.setPhoto(photo());
    // The result is not needed: this paint gives the kept painter a past, so that the first step
    // below is already a repaint.
    painted(painter, preview, 2);

    // The glass fades, the corners change, both come back and a tile is hovered: each repaint of the kept painter
    // equals the first paint of a new one, whose shadow and outlines are made afresh.
    const QList<std::function<void(DockStyle&, DockPreview&)>> steps{
        [](DockStyle& look, DockPreview&) { look.details->opacity = 40; },
        [](DockStyle& look, DockPreview&) { look.radius = 6; },
        [](DockStyle& look, DockPreview&) { look.details->borderWidth = 3; },
        [](DockStyle& look, DockPreview&) {
            // The border stays 3 wide from the step before, so this look is close to the first one
            // but not equal to it. The steps build on each other, and moving one changes what
            // those after it start from.
            look.details->opacity = 100;
            look.radius = 24;
        },
        [](DockStyle&, DockPreview& sample) {
            sample.setHoveredIcon(QStringLiteral("2"));
            sample.setHoverProgress(0.5);
        },
        [](DockStyle&, DockPreview& sample) { sample.setHoverProgress(1); },
        [](DockStyle&, DockPreview& sample) { sample.setInventory({}); },
        [](DockStyle&, DockPreview& sample) { sample.setIndicators(false); },
        [](DockStyle&, DockPreview& sample) { sample.setMiniature(true); },
        [](DockStyle&, DockPreview& sample) { sample.setMiniature(false); },
        [this](DockStyle&, DockPreview& sample) { sample.setInventory(m_items.mid(2, 5)); },
        [](DockStyle&, DockPreview& sample) {
            // The inventory now holds ids "2" to "6", so "3" is a tile on show and its new picture
            // can be seen.
            QHash<QString, QImage> images;
            QImage plain(96, 96, QImage::Format_ARGB32_Premultiplied);
            plain.fill(QColor(20, 200, 90));
            images.insert(QStringLiteral("3"), plain);
            sample.setRenderedArtwork({}, images);
        },
        [](DockStyle&, DockPreview& sample) {
            sample.setSampleWidgets({[](QPainter& face, const QRectF& rect) {
                face.fillRect(rect, QColor(200, 40, 40));
            }});
        },
        [](DockStyle&, DockPreview& sample) {
            // Starts from the sample's own layout, so the edge is the only thing that changes.
            DockLayout layout = sample.layout();
            layout.edge = DockEdge::left;
            sample.setLayout(layout);
        },
    };
    QImage last = painted(painter, preview, 2);
    int index = 0;
    for (const auto& step : steps) {
        ++index;
        // Kept to tell steps that edit the look from those that edit the sample. setStyle is
        // called for the first kind only, so for the others the sample's own setter has to be
        // enough to bring the painter up to date.
        const DockStyle previous = style;
        step(style, preview);
        if (!(style == previous))
            preview.setStyle(style);
        DockPreviewPainter fresh;
        fresh.setPhoto(photo());
        const QImage kept = painted(painter, preview, 2);
        QCOMPARE(kept, painted(fresh, preview, 2));
        // A step that leaves the picture alone would pass the comparison above without testing
        // anything, so each one must also change what was painted before it.
        QVERIFY2(kept != last, qPrintable(QStringLiteral("step %1 changes nothing").arg(index)));
        last = kept;
    }
    // A copy of a state draws as it; another sample of the same look drawn by the same painter draws its own tiles.
    const DockPreview copy = preview;
    // Shares the style and layout of the first sample but holds only items "0" and "1". A painter
    // that went by the look alone would draw the wrong tiles here.
    DockPreview other(style, preview.layout(), true);
    other.setInventory(m_items.mid(0, 2));
    const QImage before = painted(painter, preview, 2);
    QCOMPARE(painted(painter, copy, 2), before);
    DockPreviewPainter fresh;
    fresh.setPhoto(photo());
    QCOMPARE(painted(painter, other, 2), painted(fresh, other, 2));
    // A change of the painter's palette alone reaches the hover label.
    preview.setHoveredIcon(QStringLiteral("1"));
    preview.setHoverProgress(1);
    painted(painter, preview, 2);
    PreviewPalette palette;
    palette.material = QColor(10, 10, 10, 200);
    painter.setPalette(palette);
    fresh.setPalette(palette);
    QCOMPARE(painted(painter, preview, 2), painted(fresh, preview, 2));
}

void TestDockPreviewRendering::bordersMatchAPenStroke_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("scale");
    QTest::newRow("the sample's hairline at 2x") << QRectF(0, 0, 300, 68) << 12.0 << 1.0 << 2.0;
    // At 1.5 the one-point line is one and a half pixels wide, so an edge of it has to fall inside
    // a pixel.
    QTest::newRow("the sample's hairline at 1.5x") << QRectF(0, 0, 300, 68) << 12.0 << 1.0 << 1.5;
    QTest::newRow("a wide shelf border with eased corners") << QRectF(10.5, 20.25, 250, 60) << 18.0 << 3.0 << 2.0;
    QTest::newRow("a border on circular corners") << QRectF(4, 4, 120, 40) << 20.0 << 2.5 << 1.5;
    QTest::newRow("a border without corners") << QRectF(4, 4, 120, 40) << 0.0 << 2.0 << 2.0;
}

void TestDockPreviewRendering::bordersMatchAPenStroke()
{
    QFETCH(QRectF, rect);
    QFETCH(double, radius);
    QFETCH(double, width);
    QFETCH(double, scale);
    // Leaves 8 points free to the right and below. The first row's rectangle ends at 300 by 68,
    // which gives 308 by 76 points, or 616 by 152 pixels at 2x.
    const QSize size(int(std::ceil((rect.right() + 8) * scale)), int(std::ceil((rect.bottom() + 8) * scale)));
    // Translucent on purpose: with an opaque colour, an area covered twice would look the same as
    // one covered once.
    const QColor color(255, 255, 255, 117);
    QImage stroked(size, QImage::Format_ARGB32_Premultiplied);
    stroked.fill(QColor(40, 50, 70));
    // Copied before either painter starts, so both begin with the same ground. The blocks below
    // end each painter before the images are compared.
    QImage filled = stroked;
    {
        QPainter painter(&stroked);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.setPen(QPen(color, width));
        painter.drawPath(ContinuousRoundedRect::strokeBorderPath(rect, radius, width));
    }
    {
        QPainter painter(&filled);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.fillPath(ContinuousRoundedRect::borderOutline(rect, radius, width, scale), color);
    }
    QVERIFY(maximumDifference(filled, stroked) <= 1);
}

void TestDockPreviewRendering::sampleBorderMatchesItsFill_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("origin");
    QTest::newRow("at 2x") << 2.0 << QPointF(0, 0);
    // At 2x this is 15 by 6 pixels, so the border still falls on the grid.
    QTest::newRow("at 2x, moved by whole pixels") << 2.0 << QPointF(7.5, 3);
    QTest::newRow("at 1x") << 1.0 << QPointF(0, 0);
    // At 2x this is 0.6 by 0.2 of a pixel, so the border's edges fall between pixels.
    QTest::newRow("at 2x, off the pixel grid") << 2.0 << QPointF(0.3, 0.1);
}

// The sample's border is composed from strips drawn once: on the photo and shelf it gives the pixels that filling
// its outline over them gives, repaint after repaint.
void TestDockPreviewRendering::sampleBorderMatchesItsFill()
{
    QFETCH(double, scale);
    QFETCH(QPointF, origin);
    DockStyle style = DockPresets::appearance(DockPreset::midnight, Glass::system);
    DockPreview preview(style, DockLayout(), true);
    preview.setInventory(m_items.mid(0, 4));
    const QRectF bounds(origin, QSizeF(600, preview.previewHeight()));
    const auto paint = [&](bool fillOnly) {
        // The extra 8 by 4 points make room for the moved rows: an origin of 7.5 by 3 ends at
        // 607.5 across, within 608.
        QImage image((bounds.size() + QSizeF(8, 4)).toSize() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(QColor(236, 236, 236));
        QPainter p(&image);
        // Made anew in each call, so the two images compared share no painter state.
        DockPreviewPainter painter;
        painter.setPhoto(photo());
        // A fill of the outline alone needs a transform the strips cannot follow; a billionth of a point
        // leaves the fill's pixels as they are.
        if (fillOnly)
            p.translate(1e-9, 0);
        painter.paint(p, bounds, preview);
        // The second paint is the repaint, made with what the first one left in the painter. Both
        // variants paint twice, so translucent parts build up equally in each.
        painter.paint(p, bounds, preview);
        return image;
    };
    QCOMPARE(paint(false), paint(true));
}

void TestDockPreviewRendering::shadowsMatchTheFloatingPointBlur_data()
{
    QTest::addColumn<QImage>("source");
    QTest::addColumn<double>("radius");
    QImage shelf(300, 40, QImage::Format_ARGB32_Premultiplied);
    shelf.fill(Qt::transparent);
    {
        QPainter painter(&shelf);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 30, 40, 200));
        painter.drawPath(ContinuousRoundedRect::path(QRectF(2, 3, 296, 34), 9));
    }
    // Neither this format nor the next one is premultiplied, so these rows also cover the
    // conversion of the source.
    QImage dot(1, 1, QImage::Format_ARGB32);
    dot.fill(QColor(0, 0, 0, 255));
    QImage opaque(60, 30, QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QTest::newRow("the sample shelf's mask under its radius") << shelf << 5.0;
    QTest::newRow("the sample shelf's mask under a wide radius") << shelf << 23.5;
    QTest::newRow("an icon with every alpha level") << platedIcon(96, 200) << 12.0;
    QTest::newRow("an icon under a radius too small for a box") << platedIcon(40, 10) << 1.0;
    QTest::newRow("an icon without blur") << platedIcon(40, 10) << 0.0;
    // Radius 8 gives boxes of 7, 7 and 9 pixels, which can carry the single pixel's alpha 3 + 3 +
    // 4 = 10 pixels each way. Nearly all of the result lies in the margin.
    QTest::newRow("a single pixel, spread wider than itself") << dot << 8.0;
    QTest::newRow("an opaque image without alpha") << opaque << 6.0;
}

void TestDockPreviewRendering::shadowsMatchTheFloatingPointBlur()
{
    QFETCH(QImage, source);
    QFETCH(double, radius);
    const QImage shadow = ShadowImage::make(source, radius);
    // Checked apart from the pixels, as the comparison below only looks at how far they differ.
    QCOMPARE(shadow.format(), QImage::Format_ARGB32_Premultiplied);
    QVERIFY(maximumDifference(shadow, floatingPointShadow(source, radius)) <= 1);
}

void TestDockPreviewRendering::shadowMasksMatchASmoothDownscale_data()
{
    QTest::addColumn<QImage>("source");
    QTest::addColumn<QSize>("size");
    // A few pixels larger than the pieces copied from it below, which divide evenly: 1200 by 268
    // to 300 by 67 is 4 to 1 each way, and 600 by 134 is 2 to 1. Used whole, it gives the uneven
    // sizes.
    QImage shelf(1203, 270, QImage::Format_ARGB32_Premultiplied);
    shelf.fill(Qt::transparent);
    {
        QPainter painter(&shelf);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 30, 40, 170));
        painter.drawPath(ContinuousRoundedRect::path(QRectF(3.5, 4.25, 1190, 250), 48));
        painter.drawImage(QPointF(40.5, 30), platedIcon(180, 90));
    }
    QImage opaque(97, 61, QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QTest::newRow("a quarter in each direction, as at 2x") << shelf.copy(0, 0, 1200, 268) << QSize(300, 67);
    QTest::newRow("half in each direction, as at 1x") << shelf.copy(0, 0, 600, 134) << QSize(300, 67);
    QImage room(1200, 500, QImage::Format_ARGB32_Premultiplied);
    room.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so the image is complete before it
    // goes into the row. The 270 shelf rows fill 130 to 399 of 500, with clear rows on both sides.
    QPainter(&room).drawImage(QPointF(0, 130), shelf);
    QTest::newRow("transparent rows above and below") << room << QSize(300, 125);
    QImage clear(64, 48, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    QTest::newRow("nothing drawn") << clear << QSize(16, 12);
    QTest::newRow("sizes that do not divide evenly") << shelf << QSize(301, 68);
    // The width stays at 1203 and the height goes from 270 to 90, so each mask pixel averages
    // three rows and a single column.
    QTest::newRow("one direction only") << shelf << QSize(1203, 90);
    QTest::newRow("an icon with every alpha level") << platedIcon(96, 200) << QSize(37, 23);
    QTest::newRow("an opaque image without alpha") << opaque << QSize(24, 15);
}

// The shadow's mask is the layer's alpha averaged over each mask pixel: the smooth downscale's result within a level.
void TestDockPreviewRendering::shadowMasksMatchASmoothDownscale()
{
    QFETCH(QImage, source);
    QFETCH(QSize, size);
    const QImage mask = ShadowImage::alphaMask(source, size);
    QCOMPARE(mask.size(), size);
    // The aspect ratio has to be ignored, since rows such as 96 by 96 to 37 by 23 change it and
    // the result would otherwise have another size. Scaling comes before the reduction to alpha,
    // so the reference averages whole pixels and drops colour last.
    const QImage expected = source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_Alpha8);
    QVERIFY(maximumDifference(mask, expected) <= 1);
}

QTEST_MAIN(TestDockPreviewRendering)
#include "tst_DockPreviewRendering.moc"
