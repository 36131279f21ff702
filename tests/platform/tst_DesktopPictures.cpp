/*
 * Checks which desktop picture is reported for a screen. The tests write a display list through
 * Screens and a picture list through DesktopPictures, then ask for a picture by screen index or
 * for the main screen. The two lists are matched by position, and a missing screen, entry or
 * readable file gives no value.
 */
#include "platform/DesktopPictures.h"
#include "platform/Screens.h"
#include "support/TestRoot.h"

#include <QTest>

class TestDesktopPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picturePerScreen();
    void nothingWithoutScreenOrEntry();
    void malformedFile_data();
    void malformedFile();
};

void TestDesktopPictures::picturePerScreen()
{
    TestRoot root;
    QVERIFY(Screens::write({{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)},
                            {QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1080)}}));
    QVERIFY(DesktopPictures::write({QStringLiteral("/Users/me/Pictures/Lake.jpg"),
                                    QStringLiteral("/System/Library/Desktop Pictures/Sonoma.heic")}));
    QCOMPARE(DesktopPictures::mainScreenImageURL(), QStringLiteral("/Users/me/Pictures/Lake.jpg"));
    QCOMPARE(DesktopPictures::imageURL(1), QStringLiteral("/System/Library/Desktop Pictures/Sonoma.heic"));
    // Two screens and two pictures make 0 and 1 the valid indexes, so 2 is just past the end and
    // -1 just before the start.
    QVERIFY(!DesktopPictures::imageURL(2));
    QVERIFY(!DesktopPictures::imageURL(-1));
}

void TestDesktopPictures::nothingWithoutScreenOrEntry()
{
    TestRoot root;
    QVERIFY(DesktopPictures::write({QStringLiteral("/Users/me/Pictures/Lake.jpg")}));
    // An empty display list: no main screen, so no picture.
    QVERIFY(Screens::write({}));
    QVERIFY(!DesktopPictures::mainScreenImageURL());

    QVERIFY(Screens::write({{QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600)}}));
    // Now the screen exists and the picture list is gone, the reverse of the case above. After
    // that the list is back, but its entry is empty, which also counts as no picture.
    QVERIFY(QFile::remove(DesktopPictures::listPath()));
    QVERIFY(!DesktopPictures::mainScreenImageURL());
    QVERIFY(DesktopPictures::write({QString()}));
    QVERIFY(!DesktopPictures::mainScreenImageURL());
}

void TestDesktopPictures::malformedFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addRow("not a property list") << QByteArray("junk");
    // The dictionary does contain a path, so this fails if a string is picked up from anything but
    // an array.
    QTest::addRow("a dictionary") << QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>a</key><string>/x.jpg</string></dict></plist>)");
    QTest::addRow("a number entry") << QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><integer>3</integer></array></plist>)");
}

void TestDesktopPictures::malformedFile()
{
    QFETCH(QByteArray, contents);
    TestRoot root;
    // With a valid screen in place, the contents of the picture list are the one reason left for
    // finding no picture.
    QVERIFY(Screens::write({{QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600)}}));
    root.writeFile(DesktopPictures::listPath(), contents);
    QVERIFY(!DesktopPictures::mainScreenImageURL());
}

QTEST_GUILESS_MAIN(TestDesktopPictures)
#include "tst_DesktopPictures.moc"
