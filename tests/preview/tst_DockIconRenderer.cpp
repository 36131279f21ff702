#include "preview/DockIconRenderer.h"
#include "preview/DockPreviewWidget.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <mutex>

namespace {

DockPreview::RenderJob job(const QString& id, int shape = 30, std::optional<IconTheme> theme = std::nullopt)
{
    return DockPreview::RenderJob{id, DockArtwork{id, pngBytes(64, 64, QColor(40, 120, 220))}, shape, theme};
}

// A job renderer that records where and what it ran, and can hold a run at its first job.
struct Recorder
{
    std::mutex mutex;
    QStringList ran;
    QList<QThread*> threads;
    QSemaphore entered;
    QSemaphore release;
    bool hold = false;

    DockIconRenderer::JobRenderer renderer()
    {
        return [this](const DockPreview::RenderJob& work) -> std::optional<DockArtwork> {
            bool wait = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                ran.append(work.id);
                threads.append(QThread::currentThread());
                wait = hold;
                hold = false;
            }
            if (wait) {
                entered.release();
                release.acquire();
            }
            return DockArtwork{work.id + QStringLiteral(" rendered"), work.artwork.data};
        };
    }
};

// A look whose only icon change is one shape for all icons.
DockStyle allIconsShaped(int percent)
{
    DockThemeDetails details;
    details.allIconRadiusPercent = percent;
    DockStyle style;
    style.details = details;
    return style;
}

} // namespace

class TestDockIconRenderer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rendersThemeThenShape();
    void failingJobIsSkipped();
    void runsOffTheMainThread();
    void restartCancelsTheRunInFlight();
    void cancelDeliversNothing();
    void sampleRestartsOnlyForIconChanges();
    void shownAgainKeepsItsFinishedRun();
    void samplesShareTheirPictures();
    void sourcesAreLetGoOnceIdle();
    void sourcesAreLetGoOnceAnotherRunIsCancelled();
};

void TestDockIconRenderer::rendersThemeThenShape()
{
    IconTheme grey;
    grey.effect = IconTheme::Effect::grayscale;
    const std::optional<DockArtwork> rendered = DockIconRenderer::renderJob(job(QStringLiteral("safari"), 50, grey));
    QVERIFY(rendered);
    QImage image;
    QVERIFY(image.loadFromData(rendered->data));
    // Grey after the theme, and the corner cut away by the shape.
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    QVERIFY(std::abs(middle.red() - middle.blue()) <= 3);
    QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
}

void TestDockIconRenderer::failingJobIsSkipped()
{
    DockPreview::RenderJob broken = job(QStringLiteral("music"), 20, IconTheme());
    broken.artwork.data = QByteArray("not an image");
    std::atomic<bool> cancelled{false};
    const QHash<QString, DockArtwork> result =
        DockIconRenderer::renderAll({broken, job(QStringLiteral("finder"))}, cancelled, &DockIconRenderer::renderJob);
    QCOMPARE(result.keys(), QStringList{QStringLiteral("finder")});
}

void TestDockIconRenderer::runsOffTheMainThread()
{
    Recorder recorder;
    DockIconRenderer renderer;
    renderer.setJobRenderer(recorder.renderer());
    QSignalSpy spy(&renderer, &DockIconRenderer::rendered);
    renderer.start({job(QStringLiteral("finder")), job(QStringLiteral("safari")), job(QStringLiteral("finder"), 10)});
    QTRY_COMPARE(spy.count(), 1);
    const auto artwork = spy.at(0).at(0).value<QHash<QString, DockArtwork>>();
    QCOMPARE(artwork.size(), 2);
    QCOMPARE(artwork.value(QStringLiteral("finder")).name, QStringLiteral("finder rendered"));
    QCOMPARE(recorder.threads.size(), 3);
    for (QThread* thread : recorder.threads)
        QVERIFY(thread != QThread::currentThread());
    QVERIFY(!renderer.isRunning());
}

void TestDockIconRenderer::restartCancelsTheRunInFlight()
{
    Recorder recorder;
    recorder.hold = true;
    auto renderer = std::make_unique<DockIconRenderer>();
    renderer->setJobRenderer(recorder.renderer());
    QSignalSpy spy(renderer.get(), &DockIconRenderer::rendered);
    renderer->start({job(QStringLiteral("a1")), job(QStringLiteral("a2")), job(QStringLiteral("a3"))});
    QVERIFY(recorder.entered.tryAcquire(1, 5000));
    // The request changes while the first run is inside its first tile.
    renderer->start({job(QStringLiteral("b1")), job(QStringLiteral("b2"))});
    recorder.release.release();
    QTRY_COMPARE(spy.count(), 1);
    const auto artwork = spy.at(0).at(0).value<QHash<QString, DockArtwork>>();
    QCOMPARE(QSet<QString>(artwork.keyBegin(), artwork.keyEnd()),
             (QSet<QString>{QStringLiteral("b1"), QStringLiteral("b2")}));
    // The superseded run stopped before its next tile, and its partial result never arrives.
    renderer.reset();
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
    std::lock_guard<std::mutex> lock(recorder.mutex);
    QVERIFY(!recorder.ran.contains(QStringLiteral("a2")));
    QVERIFY(!recorder.ran.contains(QStringLiteral("a3")));
}

void TestDockIconRenderer::cancelDeliversNothing()
{
    Recorder recorder;
    recorder.hold = true;
    auto renderer = std::make_unique<DockIconRenderer>();
    renderer->setJobRenderer(recorder.renderer());
    QSignalSpy spy(renderer.get(), &DockIconRenderer::rendered);
    renderer->start({job(QStringLiteral("a1")), job(QStringLiteral("a2"))});
    QVERIFY(recorder.entered.tryAcquire(1, 5000));
    renderer->cancel();
    QVERIFY(!renderer->isRunning());
    recorder.release.release();
    // Destruction waits for the pool thread; nothing is delivered afterwards.
    renderer.reset();
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(recorder.ran, QStringList{QStringLiteral("a1")});
}

void TestDockIconRenderer::sampleRestartsOnlyForIconChanges()
{
    TestRoot root;
    Recorder recorder;
    const DockStyle style = allIconsShaped(30);
    DockPreviewWidget widget(style, DockLayout(), true);
    widget.renderer().setJobRenderer(recorder.renderer());
    QSignalSpy spy(&widget.renderer(), &DockIconRenderer::rendered);
    widget.resize(600, 136);
    widget.show();
    QTRY_COMPARE(spy.count(), 1);
    QVERIFY(!widget.preview().renderedArtwork().isEmpty());
    const qsizetype firstRun = recorder.ran.size();
    QVERIFY(firstRun > 0);

    // Glass, tint and radius need no rendering.
    DockStyle changed = style;
    changed.glass = Glass::opaque;
    changed.radius = 10;
    changed.details->useTint = true;
    widget.setStyle(changed);
    QVERIFY(!widget.renderer().isRunning());
    QCOMPARE(recorder.ran.size(), firstRun);

    // A new shape for all icons starts a new run, whose result replaces the old one.
    changed.details->allIconRadiusPercent = 60;
    widget.setStyle(changed);
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(recorder.ran.size(), 2 * firstRun);

    // A hidden sample cancels its run; shown again, it starts one for the current request.
    recorder.hold = true;
    changed.details->allIconRadiusPercent = 45;
    widget.setStyle(changed);
    QVERIFY(recorder.entered.tryAcquire(1, 5000));
    widget.hide();
    QVERIFY(!widget.renderer().isRunning());
    recorder.release.release();
    widget.show();
    QTRY_COMPARE(spy.count(), 3);
    QCOMPARE(widget.preview().renderedArtwork().value(QStringLiteral("finder")).name,
             QStringLiteral("finder rendered"));

    // No theme and no shape: the run has no jobs and the rendered artwork becomes empty.
    changed.details->allIconRadiusPercent.reset();
    widget.setStyle(changed);
    QTRY_COMPARE(spy.count(), 4);
    QVERIFY(widget.preview().renderedArtwork().isEmpty());
}

void TestDockIconRenderer::shownAgainKeepsItsFinishedRun()
{
    TestRoot root;
    Recorder recorder;
    const DockStyle style = allIconsShaped(30);
    DockPreviewWidget widget(style, DockLayout(), true);
    widget.renderer().setJobRenderer(recorder.renderer());
    QSignalSpy spy(&widget.renderer(), &DockIconRenderer::rendered);
    widget.resize(600, 136);
    widget.show();
    QTRY_COMPARE(spy.count(), 1);
    const qsizetype firstRun = recorder.ran.size();
    QVERIFY(firstRun > 0);
    const QHash<QString, DockArtwork> artwork = widget.preview().renderedArtwork();

    // Hidden after its run and shown again with the same look (as when the user comes back to its page), it
    // renders nothing and shows what it had.
    widget.hide();
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QVERIFY(!widget.renderer().isRunning());
    QCOMPARE(recorder.ran.size(), firstRun);
    QCOMPARE(widget.preview().renderedArtwork(), artwork);

    // A look changed while hidden is rendered once shown.
    widget.hide();
    DockStyle changed = style;
    changed.details->allIconRadiusPercent = 50;
    widget.setStyle(changed);
    QVERIFY(!widget.renderer().isRunning());
    widget.show();
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(recorder.ran.size(), 2 * firstRun);
}

void TestDockIconRenderer::samplesShareTheirPictures()
{
    TestRoot root;
    const DockStyle style = allIconsShaped(30);
    DockPreviewWidget first(style, DockLayout(), true);
    DockPreviewWidget second(style, DockLayout(), true);
    QSignalSpy firstSpy(&first.renderer(), &DockIconRenderer::rendered);
    QSignalSpy secondSpy(&second.renderer(), &DockIconRenderer::rendered);
    for (DockPreviewWidget* widget : {&first, &second}) {
        widget->resize(600, 136);
        widget->show();
    }
    QTRY_COMPARE(firstSpy.count(), 1);
    QTRY_COMPARE(secondSpy.count(), 1);

    // Each tile's picture, the one it started from and the one rendered from it, is one image for both samples.
    const QList<DockPreview::Tile> tiles = first.preview().tiles();
    QVERIFY(!tiles.isEmpty());
    QCOMPARE(first.preview().renderedImages().size(), second.preview().renderedImages().size());
    QVERIFY(!first.preview().renderedImages().isEmpty());
    for (auto image = first.preview().renderedImages().cbegin(); image != first.preview().renderedImages().cend();
         ++image) {
        QVERIFY2(!image->isNull(), qPrintable(image.key()));
        QCOMPARE(second.preview().renderedImages().value(image.key()).cacheKey(), image->cacheKey());
    }
    for (const DockPreview::Tile& tile : tiles) {
        const std::optional<QImage> original = first.preview().originalImage(tile);
        const std::optional<QImage> same = second.preview().originalImage(tile);
        QCOMPARE(bool(original), bool(same));
        if (original)
            QCOMPARE(same->cacheKey(), original->cacheKey());
    }
}

void TestDockIconRenderer::sourcesAreLetGoOnceIdle()
{
    TestRoot root;
    DockIconRenderer renderer;
    QSignalSpy spy(&renderer, &DockIconRenderer::rendered);
    // Read as the run ends, before the half second after it can pass.
    qint64 keptAtTheEnd = 0;
    connect(&renderer, &DockIconRenderer::rendered, this,
            [&keptAtTheEnd] { keptAtTheEnd = DockIconRenderer::keptSourceBytes(); });
    renderer.start({job(QStringLiteral("finder"), 20), job(QStringLiteral("safari"), 40)});
    QTRY_COMPARE(spy.count(), 1);
    using Images = QHash<QString, QImage>;
    QCOMPARE(spy.at(0).at(1).value<Images>().size(), 2);
    QVERIFY(keptAtTheEnd > 0);
    // Half a second after the last run nothing is kept, and the next run decodes its sources again.
    QTRY_COMPARE_WITH_TIMEOUT(DockIconRenderer::keptSourceBytes(), 0, 5000);
    renderer.start({job(QStringLiteral("finder"), 30)});
    QTRY_COMPARE(spy.count(), 2);
    const QImage again = spy.at(1).at(1).value<Images>().value(QStringLiteral("finder"));
    QCOMPARE(again.size(), QSize(64, 64));
    QCOMPARE(again.pixelColor(32, 32), QColor(40, 120, 220));
}

void TestDockIconRenderer::sourcesAreLetGoOnceAnotherRunIsCancelled()
{
    TestRoot root;
    DockIconRenderer decoding;
    QSignalSpy spy(&decoding, &DockIconRenderer::rendered);
    Recorder recorder;
    recorder.hold = true;
    DockIconRenderer held;
    held.setJobRenderer(recorder.renderer());
    held.start({job(QStringLiteral("music"))});
    QVERIFY(recorder.entered.tryAcquire(1, 5000));
    decoding.start({job(QStringLiteral("finder"), 20)});
    QTRY_COMPARE(spy.count(), 1);
    QVERIFY(DockIconRenderer::keptSourceBytes() > 0);
    // While the other run is in flight the sources stay; once it is cancelled and ends, nothing is kept.
    QTest::qWait(700);
    QVERIFY(DockIconRenderer::keptSourceBytes() > 0);
    held.cancel();
    recorder.release.release();
    QTRY_COMPARE_WITH_TIMEOUT(DockIconRenderer::keptSourceBytes(), 0, 5000);
}

QTEST_MAIN(TestDockIconRenderer)
#include "tst_DockIconRenderer.moc"
