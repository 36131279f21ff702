#include "platform/DesktopPictures.h"
#include "platform/MacRoot.h"
#include "platform/Screens.h"
#include "preview/MacPreviewMedia.h"
#include "support/Bundles.h"
#include "support/TestRoot.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTest>

namespace {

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
    void absentWithoutPictures();
    void appIcons();
};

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
    QCOMPARE(photo->size(), QSize(1440, 960));
}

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
    QCOMPARE(photo->size(), QSize(400, 300));
}

void TestMacPreviewMedia::rotatedByItsOrientation()
{
    TestRoot root;
    root.writeFile(MacRoot::path(sonoma), jpeg(6000, 4000, QImageIOHandler::TransformationRotate90));
    const std::optional<QImage> photo = MacPreviewMedia::loadDesktopPhoto({sonoma});
    QVERIFY(photo);
    QCOMPARE(photo->size(), QSize(960, 1440));
}

void TestMacPreviewMedia::absentWithoutPictures()
{
    TestRoot root;
    QVERIFY(!MacPreviewMedia::loadDesktopPhoto(MacPreviewMedia::desktopPhotoCandidates(std::nullopt)));
    // The process-wide value is read once and stays as it was found.
    QVERIFY(!MacPreviewMedia::desktopPhoto());
    root.writeFile(MacRoot::path(sonoma), jpeg(100, 100, QImageIOHandler::TransformationNone));
    QVERIFY(!MacPreviewMedia::desktopPhoto());
}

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
    QVERIFY(!icons.contains(QStringLiteral("com.apple.safari")));
    QVERIFY(!MacPreviewMedia::folder().isNull());
    QVERIFY(!MacPreviewMedia::document().isNull());
    QVERIFY(MacPreviewMedia::folder() != MacPreviewMedia::document());
}

QTEST_MAIN(TestMacPreviewMedia)
#include "tst_MacPreviewMedia.moc"
