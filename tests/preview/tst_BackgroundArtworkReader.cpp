/*
 * Checks that artwork is read on another thread and that its outcome comes back as a signal
 * through the event loop. One test uses the default reader; the others install their own with
 * setReader, to see the thread or to hold a read back. Signal spies collect the results, so the
 * tests must keep events running until one arrives.
 */
#include "model/DockThemeDetails.h"
#include "preview/BackgroundArtworkReader.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QImage>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

QByteArray jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(20, 140, 200));
    return encodedImage(image, "JPEG");
}

} // namespace

class TestBackgroundArtworkReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOffTheMainThread();
    void unreadableFileFails();
    void newerChoiceWins();
};

void TestBackgroundArtworkReader::readsOffTheMainThread()
{
    TestRoot root;
    const QString path = root.path(QStringLiteral("Wide.jpg"));
    root.writeFile(path, jpeg(3000, 1500));
    BackgroundArtworkReader reader;
    // Written on the reading thread and looked at only after artworkRead has arrived.
    QThread* readOn = nullptr;
    reader.setReader([&](const QString& file) {
        readOn = QThread::currentThread();
        return DockThemeDetails::readArtwork(file, BackgroundArtworkReader::maximumPixelSize);
    });
    QSignalSpy read(&reader, &BackgroundArtworkReader::artworkRead);
    reader.read(path);
    QVERIFY(reader.isReading());
    QTRY_COMPARE(read.count(), 1);
    QVERIFY(readOn && readOn != QThread::currentThread());
    QCOMPARE(read.at(0).at(0).toString(), path);
    QImage image;
    QVERIFY(image.loadFromData(read.at(0).at(1).toByteArray()));
    // The longer side is cut to 1100 and the other follows the ratio: 1500 * 1100 / 3000 = 550.
    QCOMPARE(image.size(), QSize(1100, 550));
    QVERIFY(!reader.isReading());
}

void TestBackgroundArtworkReader::unreadableFileFails()
{
    TestRoot root;
    const QString path = root.path(QStringLiteral("Broken.png"));
    root.writeFile(path, QByteArray("not an image"));
    BackgroundArtworkReader reader;
    QSignalSpy failed(&reader, &BackgroundArtworkReader::readFailed);
    QSignalSpy read(&reader, &BackgroundArtworkReader::artworkRead);
    reader.read(path);
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(1).value<FileError>().code, FileError::Code::ReadCorruptFile);
    QCOMPARE(read.count(), 0);
}

void TestBackgroundArtworkReader::newerChoiceWins()
{
    // The semaphores are declared before the reader and so outlive it; the slow read still uses
    // them while it is blocked.
    QSemaphore entered;
    QSemaphore release;
    auto reader = std::make_unique<BackgroundArtworkReader>();
    reader->setReader([&](const QString& path) -> Result<QByteArray> {
        if (path == QStringLiteral("slow")) {
            entered.release();
            release.acquire();
        }
        return path.toUtf8();
    });
    QSignalSpy read(reader.get(), &BackgroundArtworkReader::artworkRead);
    reader->read(QStringLiteral("slow"));
    // Waits up to 5 s until the slow read is really under way, so the second choice overtakes a
    // running read and not a queued one.
    QVERIFY(entered.tryAcquire(1, 5000));
    reader->read(QStringLiteral("fast"));
    QTRY_COMPARE(read.count(), 1);
    // The slow read must be let go before the reader is destroyed, or it would stay blocked.
    release.release();
    reader.reset();
    // Gives a late result its chance to be delivered; the count must still be 1.
    QCoreApplication::processEvents();
    QCOMPARE(read.count(), 1);
    QCOMPARE(read.at(0).at(0).toString(), QStringLiteral("fast"));
}

QTEST_MAIN(TestBackgroundArtworkReader)
#include "tst_BackgroundArtworkReader.moc"
