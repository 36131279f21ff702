#include "platform/TiffImage.h"
#include "support/Images.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QTest>

// A machine without Qt's TIFF plugin: no plugin folder is searched, so every image plugin is missing.
class TestTiffWithoutPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tiffFailsCleanly();
};

void TestTiffWithoutPlugin::tiffFailsCleanly()
{
    QVERIFY(!QImageReader::supportedImageFormats().contains("tiff"));
    QVERIFY(!TiffImage::decode(earlierStoredTiff()));
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(!TiffImage::encode(image));
}

int main(int argc, char** argv)
{
    QCoreApplication::setLibraryPaths({});
    QCoreApplication app(argc, argv);
    QCoreApplication::setLibraryPaths({});
    TestTiffWithoutPlugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TiffWithoutPlugin.moc"
