#include "editor/dock/BackgroundImageControls.h"
#include "editor/dock/DockViews.h"
#include "editor/frame/DockCardsFixture.h"
#include "editor/kit/ElidedLabel.h"
#include "editor/state/DockBackgroundImage.h"
#include "support/Images.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QStyleFactory>
#include <QThreadPool>
#include <QToolButton>

using DockCardsFixture::Page;

namespace {

// Paints a gradient, red rising with x and green with y, so the picture has real content to
// encode. With alpha the opacity runs from 128 to 255 in bands of 128 columns: column 0 gets 128,
// column 127 gets 255 and column 128 starts again at 128.
QImage photo(int width, int height, bool alpha)
{
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(x * 255 / width, y * 255 / height, 120, alpha ? 128 + (x % 128) : 255);
    }
    return image;
}

// Noise with alpha: its PNG stays far above the artwork's byte limit at 1100 pixels.
QByteArray noisyPng(int side)
{
    // Plain ARGB32 accepts any 32-bit value as a pixel. A premultiplied format would not, since
    // there no colour may exceed its alpha. At side 1100 the raw pixels take 1100 x 1100 x 4 =
    // 4,840,000 bytes, and random data hardly compresses.
    QImage image(side, side, QImage::Format_ARGB32);
    // The fixed seed gives the same pixels, and so the same encoded size, on each run.
    QRandomGenerator random(11);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = random.generate();
    }
    return encodedImage(image, "PNG");
}

// The page of the image section alone, with a chooser that hands over the next path and counts its calls.
struct ImagePage
{
    Page page{DockCardsFixture::vouched(), [](Varnokit& editor) {
                  return DockViews::backgroundImageControls(editor);
              }};
    QString next;
    int asked = 0;

    ImagePage()
    {
        // The lambda captures this, so an ImagePage must stay where it was built and may not be
        // copied or moved. An empty next plays the part of a cancelled dialog.
        page.editor().setArtworkChooser([this](QWidget*) {
            ++asked;
            return next;
        });
    }

    Varnokit& editor() { return page.editor(); }
    // Hands out a reference into the editor's state, so a test that wants to compare with earlier
    // values has to copy them first, as cancellingChangesNothing does.
    const DockThemeDetails& details() { return page.editor().state().dock.details; }
    BackgroundImageControls* controls() { return page.find<BackgroundImageControls>(u"backgroundImageControls"_qs); }

    // Clicks the header button with the chooser giving path, and waits for the read to end.
    bool choose(const QString& path)
    {
        // Must be set before the click, because the chooser reads it while the click is being
        // handled.
        next = path;
        QTest::mouseClick(controls()->chooseButton(), Qt::LeftButton);
        // Waiting this way keeps the event loop running, which the outcome needs to arrive. True
        // means that no read is in progress any more, not that the picture was accepted: a refused
        // or cancelled choice gives true as well. False means that 60 seconds went by.
        return QTest::qWaitFor([this] { return !page.editor().readingArtwork(); }, 60000);
    }
};

} // namespace

class TestBackgroundImageChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. With Fusion the widget metrics do not follow the platform's
    // native style, which matters to the layout check in unnamedAndLongNames.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void choosingAFile_data();
    void choosingAFile();
    void cancellingChangesNothing();
    void removingKeepsTheOpacityForTheNextPicture();
    void bytesThatAreNoImageShowNoPicture();
    void unnamedAndLongNames();
    void aReadOnItsWayIsDroppedWhenTheDraftIsReplaced_data();
    void aReadOnItsWayIsDroppedWhenTheDraftIsReplaced();
};

// An empty format marks a row whose file must be refused; choosingAFile branches on that, and the
// size of such a row is not looked at.
void TestBackgroundImageChoice::choosingAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");

    QTest::addRow("a PNG with alpha is stored as PNG at its own size")
        << u"Glow.png"_qs << encodedImage(photo(600, 400, true), "PNG") << QByteArray("png") << QSize(600, 400);
    // The longer side is brought down to 1100 and the other follows in proportion: 3000 x 1100 /
    // 4000 = 825.
    QTest::addRow("a 4000 x 3000 JPEG is stored as JPEG at 1100 x 825")
        << u"Harbour at dusk.jpg"_qs << encodedImage(photo(4000, 3000, false), "JPEG", 90) << QByteArray("jpeg")
        << QSize(1100, 825);
    // 400 million pixels would take 1.6 GB at four bytes each.
    QTest::addRow("a picture that claims 20000 x 20000 pixels is refused")
        << u"Huge.png"_qs << pngClaiming(20000, 20000) << QByteArray() << QSize();
    QTest::addRow("a picture whose bytes stay above the limit at 1100 pixels is refused")
        << u"Noise.png"_qs << noisyPng(1100) << QByteArray() << QSize();
    // The content decides, not the .png ending.
    QTest::addRow("a text file named as a picture is refused")
        << u"Notes.png"_qs << QByteArray("These are no pixels.\n") << QByteArray() << QSize();
}

void TestBackgroundImageChoice::choosingAFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);

    ImagePage page;
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what is still buffered, so the editor finds the whole file when it opens
    // the path.
    file.close();

    // An earlier picture and status line, which a refused file leaves in place.
    const QByteArray earlier = pngBytes(30, 20, Qt::blue);
    page.editor().editDraftDetails([&](DockThemeDetails& details) {
        details.artwork = earlier;
        details.artworkName = u"Earlier.png"_qs;
        details.imageOpacity = 60;
    });
    page.editor().setStatus(u"Applied."_qs, true);

    // Holds for the refused rows too, so the checks up to the branch below are those that both
    // outcomes share: the opacity of 60 stays, and there is a picture to change, be it the earlier
    // or the new one.
    QVERIFY(page.choose(path));
    QCOMPARE(page.asked, 1);
    const DockThemeDetails& details = page.details();
    QCOMPARE(details.imageOpacity, std::optional<double>(60));
    BackgroundImageControls* controls = page.controls();
    QCOMPARE(controls->chooseButton()->text(), u"Change…"_qs);
    QVERIFY(controls->pictureRow()->isVisible());
    // Refusal: picture and name are the earlier ones, while the status line goes from success to a
    // warning.
    if (format.isEmpty()) {
        QCOMPARE(details.artwork, std::optional<QByteArray>(earlier));
        QCOMPARE(details.artworkName, std::optional<QString>(u"Earlier.png"_qs));
        QCOMPARE(page.editor().state().status, u"Couldn’t read that artwork image."_qs);
        QVERIFY(!page.editor().state().succeeded);
        QCOMPARE(page.editor().statusSymbol(), Varnokit::StatusSymbol::warning);
        return;
    }
    // QVERIFY leaves the test on failure, so the optional is dereferenced below only when it holds
    // bytes.
    QVERIFY(details.artwork);
    QBuffer buffer;
    buffer.setData(*details.artwork);
    // The reader opens the buffer itself, which is why setData comes first: a buffer's data may
    // not be set while it is open. Format and size are then taken from the stored bytes, not from
    // the file on disk.
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), size);
    QCOMPARE(details.artworkName, std::optional<QString>(name));
    QCOMPARE(controls->nameLabel()->text(), name);
    QVERIFY(!controls->thumbnail()->pixmap().isNull());
    // An accepted picture leaves the status line as it was.
    QCOMPARE(page.editor().state().status, u"Applied."_qs);
    QVERIFY(page.editor().state().succeeded);
}

void TestBackgroundImageChoice::cancellingChangesNothing()
{
    ImagePage page;
    page.editor().setStatus(u"Applied."_qs, true);
    const DockThemeDetails before = page.details();
    // The empty path stands for cancel. The count of 1 below shows that the chooser was really
    // asked, so the unchanged draft is not due to a click that missed.
    QVERIFY(page.choose(QString()));
    QCOMPARE(page.asked, 1);
    QVERIFY(page.details() == before);
    QCOMPARE(page.editor().state().status, u"Applied."_qs);
    QCOMPARE(page.controls()->chooseButton()->text(), u"Choose Image…"_qs);
    QCOMPARE(page.controls()->chooseButton()->accessibleName(), u"Choose Background Image"_qs);
}

void TestBackgroundImageChoice::removingKeepsTheOpacityForTheNextPicture()
{
    ImagePage page;
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Shore.png"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngBytes(80, 40));
    file.close();
    BackgroundImageControls* controls = page.controls();
    // Without a picture the slider is disabled yet still shows a value, 100.
    QVERIFY(!controls->opacitySlider()->isEnabled());
    QCOMPARE(controls->opacitySlider()->slider()->value(), 100);

    QVERIFY(page.choose(path));
    QCOMPARE(controls->chooseButton()->accessibleName(), u"Change Background Image"_qs);
    QVERIFY(controls->opacitySlider()->isEnabled());
    DockCardsFixture::commit(controls->opacitySlider()->number()->field(), u"35"_qs);

    QCOMPARE(controls->removeButton()->accessibleName(), u"Remove Background Image"_qs);
    QCOMPARE(controls->removeButton()->toolTip(), u"Remove the background image from the preview"_qs);
    QTest::mouseClick(controls->removeButton(), Qt::LeftButton);
    QCOMPARE(page.details().artwork, std::nullopt);
    QCOMPARE(page.details().artworkName, std::nullopt);
    // Removing clears the picture and its name but not the opacity, so the 35 entered above stays
    // in the draft and in the disabled field for the next picture.
    QCOMPARE(page.details().imageOpacity, std::optional<double>(35));
    QCOMPARE(controls->chooseButton()->text(), u"Choose Image…"_qs);
    QVERIFY(controls->noImageLabel()->isVisible());
    QCOMPARE(controls->noImageLabel()->text(), u"No image selected"_qs);
    QVERIFY(!controls->pictureRow()->isVisible());
    QVERIFY(!controls->opacitySlider()->isEnabled());
    QCOMPARE(controls->opacitySlider()->number()->field()->text(), u"35"_qs);
}

// Two conditions are told apart here. Having bytes at all decides the button text and whether the
// slider is enabled; being able to show them decides between the picture row and the label for no
// image.
void TestBackgroundImageChoice::bytesThatAreNoImageShowNoPicture()
{
    ImagePage page;
    // Goes straight to the draft, since the chooser would refuse such bytes, as the text file row
    // of choosingAFile_data shows.
    page.editor().editDraftDetails([](DockThemeDetails& details) {
        details.artwork = QByteArray("no pixels here");
        details.artworkName = u"Broken.png"_qs;
    });
    BackgroundImageControls* controls = page.controls();
    QVERIFY(controls->noImageLabel()->isVisible());
    QVERIFY(!controls->pictureRow()->isVisible());
    QCOMPARE(controls->chooseButton()->text(), u"Change…"_qs);
    QVERIFY(controls->opacitySlider()->isEnabled());
}

void TestBackgroundImageChoice::unnamedAndLongNames()
{
    ImagePage page;
    page.editor().editDraftDetails([](DockThemeDetails& details) { details.artwork = pngBytes(40, 30); });
    BackgroundImageControls* controls = page.controls();
    // A picture without a name gets a general label instead of an empty one.
    QCOMPARE(controls->nameLabel()->text(), u"Background image"_qs);

    const QString name = u"A very long name of a background picture chosen from the holiday folder, final.png"_qs;
    page.editor().editDraftDetails([&](DockThemeDetails& details) { details.artworkName = name; });
    QCOMPARE(controls->nameLabel()->toolTip(), name);
    const QString shown = controls->nameLabel()->shownText();
    // The ellipsis together with both kept ends means that the name is cut in the middle, so the
    // file type stays readable; the tool tip has the full name.
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(shown.startsWith(u"A "_qs));
    QVERIFY(shown.endsWith(u".png"_qs));
    // QRect::right() is the last column inside the rectangle. A label at 10 with width 100 ends at
    // 109, so the button may start at 110 but not at 109.
    QVERIFY(controls->nameLabel()->geometry().right() < controls->removeButton()->geometry().left());
}

void TestBackgroundImageChoice::aReadOnItsWayIsDroppedWhenTheDraftIsReplaced_data()
{
    QTest::addColumn<QString>("replacement");

    QTest::addRow("a revert drops the picture being read") << u"revert"_qs;
    QTest::addRow("a loaded look drops the picture being read") << u"load"_qs;
    QTest::addRow("removing the picture drops the one being read") << u"remove"_qs;
}

void TestBackgroundImageChoice::aReadOnItsWayIsDroppedWhenTheDraftIsReplaced()
{
    QFETCH(QString, replacement);

    ImagePage page;
    QTemporaryDir folder;
    const QString path = folder.filePath(u"Late.png"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(encodedImage(photo(900, 600, false), "PNG"));
    file.close();
    page.next = path;
    // The outcome reaches this thread only through its event loop: nothing arrives before the draft is replaced.
    page.editor().chooseArtwork();
    // Calling chooseArtwork directly leaves the read under way, where ImagePage::choose would have
    // waited for its end.
    QVERIFY(page.editor().readingArtwork());
    if (replacement == u"revert")
        page.editor().revertDockDraft();
    else if (replacement == u"remove")
        page.editor().removeBackgroundImage();
    else
        page.editor().loadAppearance(DockStyle());
    // The replacement itself ends the reading state, before any event has been processed.
    QVERIFY(!page.editor().readingArtwork());
    // Both waits are needed for the checks below to mean something. The first lets the worker
    // finish, the second runs the event loop so that a late outcome has its chance to be delivered
    // and to change the draft.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(300);
    QCOMPARE(page.details().artwork, std::nullopt);
    QCOMPARE(page.details().artworkName, std::nullopt);
    // A new choice after that is read as usual.
    QVERIFY(page.choose(path));
    QCOMPARE(page.details().artworkName, std::optional<QString>(u"Late.png"_qs));
}

// Makes a QApplication, which the widgets need. The moc file is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestBackgroundImageChoice)
#include "tst_BackgroundImageChoice.moc"
