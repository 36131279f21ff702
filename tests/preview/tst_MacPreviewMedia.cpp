/*
 * Tries the loading of the desktop photo and the app icons on files the tests place under a root
 * of their own. desktopPhotoCandidates() gives Mac paths in order of preference, and
 * loadDesktopPhoto() returns a thumbnail of the first one that decodes. Those two can be called
 * again and again with different files. The photo behind desktopPhoto() and whenDesktopPhotoRead()
 * is instead read once for the whole process, so only one test touches it.
 */
#include "model/ImageCodec.h"
#include "platform/DesktopPictures.h"
#include "platform/MacRoot.h"
#include "platform/Screens.h"
#include "preview/MacPreviewMedia.h"
#include "support/Bundles.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QScopeGuard>
#include <QTest>
#include <memory>

namespace {

// The transformation is stored as orientation data beside the pixels, which stay width × height; a
// reader has to apply it to show the picture upright.
QByteArray jpeg(int width, int height, QImageIOHandler::Transformations transformation)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setTransformation(transformation);
    writer.write(image);
    return bytes;
}

// The two fixed candidates, this one tried before the next. They are paths as the Mac knows them;
// MacRoot::path() gives the place under the current root, so it is called after the TestRoot is
// made.
const QString horizon =
    QStringLiteral("/System/Library/Desktop Pictures/.wallpapers/Sonoma Horizon/Sonoma Horizon.heic");
const QString sonoma = QStringLiteral("/System/Library/Desktop Pictures/Sonoma.heic");

} // namespace

class TestMacPreviewMedia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void candidates();
    void thumbnailOfTheFirstReadablePicture();
    void mainScreenPictureFirst();
    void rotatedByItsOrientation();
    void heicPicture();
    void templateOfAPlainMacHasADesktopPicture();
    void absentWithoutPictures();
    void appIcons();
};

// Only the list is built here, so none of the files has to exist. A screen's own picture goes
// ahead of the fixed ones.
void TestMacPreviewMedia::candidates()
{
    QCOMPARE(MacPreviewMedia::desktopPhotoCandidates(std::nullopt), (QStringList{horizon, sonoma}));
    QCOMPARE(MacPreviewMedia::desktopPhotoCandidates(QStringLiteral("/Users/me/Pictures/Lake.jpg")),
             (QStringList{QStringLiteral("/Users/me/Pictures/Lake.jpg"), horizon, sonoma}));
}

void TestMacPreviewMedia::thumbnailOfTheFirstReadablePicture()
{
    TestRoot root;
    // The first candidate is no image; the second is, though its name says otherwise.
    root.writeFile(MacRoot::path(horizon), QByteArray("not a picture"));
    root.writeFile(MacRoot::path(sonoma), jpeg(6000, 4000, QImageIOHandler::TransformationNone));
    const std::optional<QImage> photo =
        MacPreviewMedia::loadDesktopPhoto(MacPreviewMedia::desktopPhotoCandidates(std::nullopt));
    QVERIFY(photo);
    // The longer side is brought to 1440: 4000 × 1440 / 6000 = 960.
    QCOMPARE(photo->size(), QSize(1440, 960));
    // Kept as three bytes a pixel, the pixels the decode gave.
    QCOMPARE(photo->format(), QImage::Format_RGB888);
    const std::optional<QImage> decoded = ImageCodec::thumbnail(jpeg(6000, 4000, QImageIOHandler::TransformationNone),
                                                                1440, ImageCodec::Orientation::applied);
    QVERIFY(decoded);
    // QImage's comparison also looks at the format, so the photo is converted to the decoder's
    // format first.
    QCOMPARE(photo->convertToFormat(decoded->format()), *decoded);
}

// The picture set for the screen wins over a fixed candidate that is readable too. The sizes tell
// them apart: Sonoma would come out as 1440 × 960.
void TestMacPreviewMedia::mainScreenPictureFirst()
{
    TestRoot root;
    QVERIFY(Screens::write({{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)}}));
    QVERIFY(DesktopPictures::write({QStringLiteral("/Users/me/Lake.jpg")}));
    root.writeFile(MacRoot::path(QStringLiteral("/Users/me/Lake.jpg")),
                   jpeg(400, 300, QImageIOHandler::TransformationNone));
    root.writeFile(MacRoot::path(sonoma), jpeg(6000, 4000, QImageIOHandler::TransformationNone));
    const QStringList candidates = MacPreviewMedia::desktopPhotoCandidates(DesktopPictures::mainScreenImageURL());
    QCOMPARE(candidates.first(), QStringLiteral("/Users/me/Lake.jpg"));
    const std::optional<QImage> photo = MacPreviewMedia::loadDesktopPhoto(candidates);
    QVERIFY(photo);
    // Already under the 1440 limit, the picture keeps its size and is not enlarged.
    QCOMPARE(photo->size(), QSize(400, 300));
}

// The stored 6000 × 4000 pixels stand upright as 4000 × 6000 once turned, so the limit falls on
// the height and the width becomes 960.
void TestMacPreviewMedia::rotatedByItsOrientation()
{
    TestRoot root;
    root.writeFile(MacRoot::path(sonoma), jpeg(6000, 4000, QImageIOHandler::TransformationRotate90));
    const std::optional<QImage> photo = MacPreviewMedia::loadDesktopPhoto({sonoma});
    QVERIFY(photo);
    QCOMPARE(photo->size(), QSize(960, 1440));
}

void TestMacPreviewMedia::heicPicture()
{
    const std::optional<QByteArray> heic = heicBytes(1600, 1000, QColor(30, 80, 160), QColor(220, 120, 60));
    // Without an encoder there is no file to read, so the test is skipped rather than failed.
    if (!heic)
        QSKIP("this libheif has no HEVC encoder to make the file with");
    TestRoot root;
    root.writeFile(MacRoot::path(horizon), *heic);
    const std::optional<QImage> photo =
        MacPreviewMedia::loadDesktopPhoto(MacPreviewMedia::desktopPhotoCandidates(std::nullopt));
    QVERIFY(photo);
    QCOMPARE(photo->size(), QSize(1440, 900));
    // One sample near each end: the first colour has blue 160, the second red 220. The loose
    // bounds leave room for lossy coding, yet swapped sides would fail, with blue 60 and red 30.
    QVERIFY(photo->pixelColor(100, 450).blue() > 120);
    QVERIFY(photo->pixelColor(1340, 450).red() > 180);
}

void TestMacPreviewMedia::templateOfAPlainMacHasADesktopPicture()
{
    // The template as the build places it for new roots, read where it lies.
    const QString macTemplate = qEnvironmentVariable("DOCK_VANTREL_BIN") + QStringLiteral("/mac-template");
    QVERIFY2(QFileInfo(macTemplate).isDir(), qPrintable(macTemplate));
    const QByteArray previous = qgetenv("DOCK_VANTREL_ROOT");
    qputenv("DOCK_VANTREL_ROOT", QFile::encodeName(macTemplate));
    // A failing QVERIFY or QCOMPARE returns from the function at once; the guard puts the variable
    // back on that way out too, so later tests do not read the template.
    const auto restore = qScopeGuard([&] { qputenv("DOCK_VANTREL_ROOT", previous); });

    const std::optional<QString> picture = DesktopPictures::mainScreenImageURL();
    QCOMPARE(picture, QStringLiteral("/System/Library/Desktop Pictures/Dusk Waves.jpg"));
    QVERIFY(QFileInfo(MacRoot::path(*picture)).size() < 512 * 1024);
    const std::optional<QImage> photo =
        MacPreviewMedia::loadDesktopPhoto(MacPreviewMedia::desktopPhotoCandidates(picture));
    QVERIFY(photo);
    QCOMPARE(photo->size(), QSize(1440, 900));
    // A picture, not a flat colour: a light sky above dark hills.
    QVERIFY(photo->pixelColor(1000, 250).lightness() > photo->pixelColor(720, 880).lightness() + 40);
}

// Relies on no earlier test having asked for the process-wide photo, since the first read settles
// it. The root is empty at that moment, so what is found and kept is the absence of a photo.
void TestMacPreviewMedia::absentWithoutPictures()
{
    TestRoot root;
    QVERIFY(!MacPreviewMedia::loadDesktopPhoto(MacPreviewMedia::desktopPhotoCandidates(std::nullopt)));

    // Asked for before it has been read, the process-wide value comes through the event loop to every caller
    // still there, in the order they asked.
    QObject caller;
    // Stands for a caller that goes away while it waits; its callback must not run.
    auto gone = std::make_unique<QObject>();
    QList<std::optional<QImage>> handed;
    QStringList order;
    int handedToGone = 0;
    // Makes a callback that notes the value and the caller's name. It refers to the lists above,
    // so they have to live until the last hand-out.
    const auto keep = [&handed, &order](const QString& name) {
        return [&handed, &order, name](const std::optional<QImage>& photo) {
            handed.append(photo);
            order.append(name);
        };
    };
    MacPreviewMedia::whenDesktopPhotoRead(&caller, keep(QStringLiteral("first")));
    MacPreviewMedia::whenDesktopPhotoRead(gone.get(),
                                          [&handedToGone](const std::optional<QImage>&) { ++handedToGone; });
    MacPreviewMedia::whenDesktopPhotoRead(&caller, keep(QStringLiteral("second")));
    gone.reset();
    // Reading it here waits for the pool's read (or makes it), so the photo is there while its hand-out is still
    // queued: a caller now comes after the ones that waited, not ahead of them.
    QVERIFY(!MacPreviewMedia::desktopPhoto());
    MacPreviewMedia::whenDesktopPhotoRead(&caller, keep(QStringLiteral("late")));
    // The event loop has not run since the requests, so nothing has been delivered, although the
    // read is done.
    QVERIFY(handed.isEmpty());
    QTRY_COMPARE(handed.size(), 3);
    QCOMPARE(order, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("late")}));
    // An absent photo is handed over as an empty optional; the callbacks run all the same.
    QVERIFY(!handed.at(0) && !handed.at(1) && !handed.at(2));
    QCOMPARE(handedToGone, 0);

    // The process-wide value is read once and stays as it was found; from then on it is handed over at once.
    QVERIFY(!MacPreviewMedia::desktopPhoto());
    // A readable picture that turns up now changes nothing for this process.
    root.writeFile(MacRoot::path(sonoma), jpeg(100, 100, QImageIOHandler::TransformationNone));
    QVERIFY(!MacPreviewMedia::desktopPhoto());
    MacPreviewMedia::whenDesktopPhotoRead(&caller, keep(QStringLiteral("after the hand-out")));
    // Checked without running the event loop: the callback ran inside the call.
    QCOMPARE(handed.size(), 4);
    QVERIFY(!handed.at(3));
}

// Only Safari is installed here, with a plain green icon, so the other entries have to come from
// the fallback.
void TestMacPreviewMedia::appIcons()
{
    TestRoot root;
    makeBundle(QStringLiteral("/Applications/Safari.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.Safari")}}, QColor(0, 200, 0));
    const QHash<QString, QImage> icons = MacPreviewMedia::loadDockAppIcons();
    QCOMPARE(icons.size(), 4);
    for (const QString& key : MacPreviewMedia::dockAppBundleIdentifiers())
        QVERIFY(!icons.value(key).isNull());
    QCOMPARE(icons.value(QStringLiteral("com.apple.Safari")).pixelColor(32, 32), QColor(0, 200, 0));
    // Apps that are not installed show the generic app icon.
    QCOMPARE(icons.value(QStringLiteral("com.apple.Music")), MacPreviewMedia::genericApplicationIcon());
    // The keys keep the exact case of the bundle identifier.
    QVERIFY(!icons.contains(QStringLiteral("com.apple.safari")));
    QVERIFY(!MacPreviewMedia::folder().isNull());
    QVERIFY(!MacPreviewMedia::document().isNull());
    QVERIFY(MacPreviewMedia::folder() != MacPreviewMedia::document());
}

QTEST_MAIN(TestMacPreviewMedia)
#include "tst_MacPreviewMedia.moc"
