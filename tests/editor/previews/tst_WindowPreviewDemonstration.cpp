/*
 * Sends enter, leave and click events to a demonstration with window cards and a sample Dock, then
 * compares its state, its geometry and the pixels it draws. Test pictures in flat colours stand in
 * for real icons and photos, so a drawn part can be recognised by its colour. Most interaction
 * goes through short text steps such as "enter Downloads", which the helpers turn into events for
 * the named widget. Pixel checks grab a widget and count or sample colours, with allowance for the
 * display's pixel ratio.
 */
#include "editor/previews/DemonstrationButton.h"
#include "editor/previews/SampleWindowPainter.h"
#include "editor/previews/SampleWindowView.h"
#include "editor/previews/WindowPreviewDemonstration.h"

#include <QApplication>
#include <QLabel>
#include <QStyleFactory>
#include <QTest>

// The demonstration driven the way a pointer drives it: enter and leave events on its cards and sample Dock, and
// clicks.
namespace {

// Stays in place while cards are only pointed at; the first click on a card replaces it.
const QString hoverCaption = QStringLiteral("Hover over Finder in the sample Dock, then choose a window.");
// None of the other test pictures has this magenta, so pixels close to it can be counted as the
// photo.
const QColor photoColour(200, 0, 200);

QImage solid(const QColor& colour, const QSize& size = QSize(32, 32))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Without a photo the member keeps its default value, and the demonstration has to manage without
// a desktop picture.
DemonstrationMedia media(bool withPhoto)
{
    DemonstrationMedia media;
    if (withPhoto)
        media.desktopPhoto = solid(photoColour, QSize(400, 200));
    media.dockAppIcons = {{QStringLiteral("com.apple.finder"), solid(Qt::blue)},
                          {QStringLiteral("com.apple.Safari"), solid(Qt::cyan)},
                          {QStringLiteral("com.apple.Photos"), solid(Qt::yellow)},
                          {QStringLiteral("com.apple.Music"), solid(Qt::red)}};
    media.folder = solid(QColor(60, 150, 230));
    media.document = solid(Qt::white);
    return media;
}

QWidget* target(const WindowPreviewDemonstration& demo, const QString& name)
{
    // The cast gives both branches the common type QWidget*.
    return name == u"dock" ? static_cast<QWidget*>(demo.dockButton()) : demo.card(name);
}

// "enter X", "leave X" or "click X", where X is a card's name or "dock".
void perform(WindowPreviewDemonstration& demo, const QString& step)
{
    // A step is split at its first space: "enter Downloads" gives the verb "enter" and the target
    // "Downloads".
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    QWidget* widget = target(demo, step.section(QLatin1Char(' '), 1));
    // A failed check returns from this helper only, so a caller that runs several steps has to ask
    // whether the test has failed.
    QVERIFY2(widget, qPrintable(step));
    if (verb == u"enter") {
        // The event carries the same point in the coordinates of the widget, its window and the
        // screen. It is delivered directly and handled before sendEvent returns, so its effect can
        // be checked at once and does not depend on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), widget->mapTo(widget->window(), QPointF(5, 5)),
                          widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &enter);
    } else if (verb == u"leave") {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    } else {
        // A step may only click what a user could click; a hidden or disabled target fails the
        // step.
        QVERIFY2(widget->isVisible() && widget->isEnabled(), qPrintable(step));
        QTest::mouseClick(widget, Qt::LeftButton);
    }
}

// Counts the matching pixels inside an area given in the widget's coordinates. The image is in
// device pixels, so the bounds are multiplied by the pixel ratio: at a ratio of 2, an area of 31
// by 20 covers 62 by 40 pixels, or 2480. The area has to lie within the image.
int count(const QImage& image, const QRectF& area, const std::function<bool(const QColor&)>& matches)
{
    const double ratio = image.devicePixelRatio();
    int found = 0;
    for (int y = int(area.top() * ratio); y < int(area.bottom() * ratio); ++y) {
        for (int x = int(area.left() * ratio); x < int(area.right() * ratio); ++x)
            found += matches(image.pixelColor(x, y)) ? 1 : 0;
    }
    return found;
}

// Each channel is compared by itself: with the default tolerance, a red of 200 matches anything
// from 184 to 216. Alpha is not looked at.
bool near(const QColor& a, const QColor& b, int tolerance = 16)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestWindowPreviewDemonstration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One fixed style keeps sizes and drawing from varying with the platform's own style.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void firstDisplay();
    void pointerAndClicks_data();
    void pointerAndClicks();
    void hiddenCardsKeepTheirPlace();
    void realPointerMovesHoverTheCards();
    void downloadsSample_data();
    void downloadsSample();
    void highlightedWindowHasAnAccentBorder();
    void missingDockIconIsLeftOut();
};

void TestWindowPreviewDemonstration::firstDisplay()
{
    WindowPreviewDemonstration demo(media(true));
    demo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&demo));
    QVERIFY(demo.cardRow()->isVisible());
    QVERIFY(demo.cardRow()->isEnabled());
    QVERIFY(!demo.card(u"Documents"_qs)->highlighted());
    QVERIFY(!demo.card(u"Downloads"_qs)->highlighted());
    // With nothing hovered or clicked, the first window is the one drawn large, and without a
    // highlight.
    QCOMPARE(demo.largeWindow()->name(), u"Documents"_qs);
    QVERIFY(!demo.largeWindow()->highlighted());
    QCOMPARE(demo.caption()->text(), hoverCaption);
    QCOMPARE(demo.card(u"Downloads"_qs)->accessibleName(), u"Bring sample Downloads window forward"_qs);
    QCOMPARE(demo.card(u"Documents"_qs)->accessibleName(), u"Bring sample Documents window forward"_qs);
    QCOMPARE(demo.dockButton()->accessibleName(), u"Show sample Finder windows"_qs);
    QCOMPARE(demo.largeWindow()->size(), QSize(190, 94));
    QCOMPARE(demo.card(u"Downloads"_qs)->size(), QSize(108, 59));
}

void TestWindowPreviewDemonstration::pointerAndClicks_data()
{
    // Each row gives the steps and then the state expected after the last one. An empty
    // highlightedCard means that no card is highlighted.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("cards");
    QTest::addColumn<QString>("large");
    QTest::addColumn<bool>("largeHighlighted");
    QTest::addColumn<QString>("highlightedCard");
    QTest::addColumn<QString>("caption");

    const QString inFront = QStringLiteral("Downloads is in front");
    QTest::addRow("pointing at Downloads highlights its card and draws it large")
        << QStringList{u"enter Downloads"_qs} << true << u"Downloads"_qs << true << u"Downloads"_qs << hoverCaption;
    // Leaving undoes the hover only. No card was clicked, so the large window goes back to
    // Documents and loses its highlight.
    QTest::addRow("moving off Downloads returns to the first window")
        << QStringList{u"enter Downloads"_qs, u"leave Downloads"_qs} << true << u"Documents"_qs << false << QString()
        << hoverCaption;
    // The click makes Downloads the front window, which stays large and highlighted with the cards
    // hidden. No leave event was sent, yet the card itself must no longer be highlighted.
    QTest::addRow("clicking Downloads hides the cards and names it in front")
        << QStringList{u"enter Downloads"_qs, u"click Downloads"_qs} << false << u"Downloads"_qs << true << QString()
        << inFront;
    // Showing the cards again does not bring back the hover from before the click, so no card is
    // highlighted although the front window is.
    QTest::addRow("pointing at the sample Dock shows the cards again")
        << QStringList{u"enter Downloads"_qs, u"click Downloads"_qs, u"enter dock"_qs} << true << u"Downloads"_qs
        << true << QString() << inFront;
    QTest::addRow("clicking the sample Dock shows the cards again")
        << QStringList{u"click Downloads"_qs, u"click dock"_qs} << true << u"Downloads"_qs << true << QString()
        << inFront;
    QTest::addRow("leaving the sample Dock keeps the cards")
        << QStringList{u"click Downloads"_qs, u"enter dock"_qs, u"leave dock"_qs} << true << u"Downloads"_qs << true
        << QString() << inFront;
    // Hovering decides which window is large, while the caption goes on naming the window that was
    // clicked.
    QTest::addRow("after a click the hovered card is drawn large and highlighted")
        << QStringList{u"click Downloads"_qs, u"enter dock"_qs, u"enter Documents"_qs} << true << u"Documents"_qs
        << true << u"Documents"_qs << inFront;
    QTest::addRow("moving off a card returns to the front window")
        << QStringList{u"click Downloads"_qs, u"enter dock"_qs, u"enter Documents"_qs, u"leave Documents"_qs} << true
        << u"Downloads"_qs << true << QString() << inFront;
    QTest::addRow("clicking the other card brings that one in front")
        << QStringList{u"click Downloads"_qs, u"click dock"_qs, u"enter Documents"_qs, u"click Documents"_qs} << false
        << u"Documents"_qs << true << QString() << u"Documents is in front"_qs;
    // Events of neighbouring cards can arrive in either order. A leave may clear the hover only if
    // its own card is still the hovered one; otherwise the late leave of Documents would wipe out
    // the hover of Downloads.
    QTest::addRow("the next card's pointer-in before the last one's pointer-out leaves the next hovered")
        << QStringList{u"enter Documents"_qs, u"enter Downloads"_qs, u"leave Documents"_qs} << true << u"Downloads"_qs
        << true << u"Downloads"_qs << hoverCaption;
    QTest::addRow("the last card's pointer-out before the next one's pointer-in leaves the next hovered")
        << QStringList{u"enter Documents"_qs, u"leave Documents"_qs, u"enter Downloads"_qs} << true << u"Downloads"_qs
        << true << u"Downloads"_qs << hoverCaption;
}

void TestWindowPreviewDemonstration::pointerAndClicks()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, cards);
    QFETCH(QString, large);
    QFETCH(bool, largeHighlighted);
    QFETCH(QString, highlightedCard);
    QFETCH(QString, caption);

    WindowPreviewDemonstration demo(media(true));
    demo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&demo));
    for (const QString& step : steps) {
        perform(demo, step);
        // Stops at the first failed step, since the later steps and checks would start from the
        // wrong state.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(demo.cardRow()->isVisible(), cards);
    QCOMPARE(demo.cardRow()->isEnabled(), cards);
    QCOMPARE(demo.largeWindow()->name(), large);
    QCOMPARE(demo.largeWindow()->highlighted(), largeHighlighted);
    // Checking every name also catches a second card that stays highlighted by mistake.
    for (const QString& name : demo.state().names())
        QCOMPARE(demo.card(name)->highlighted(), name == highlightedCard);
    QCOMPARE(demo.caption()->text(), caption);
}

void TestWindowPreviewDemonstration::hiddenCardsKeepTheirPlace()
{
    WindowPreviewDemonstration demo(media(true));
    demo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&demo));
    // Taken before the click, to be compared with the geometry after the cards are hidden.
    const QRect dock = demo.dockButton()->geometry();
    const QSize size = demo.size();
    QTest::mouseClick(demo.card(u"Downloads"_qs), Qt::LeftButton);
    QVERIFY(!demo.card(u"Downloads"_qs)->isVisible());
    // Hiding widgets can queue a new layout. It has to run before the comparison, or a shift of
    // the Dock would go unnoticed.
    QApplication::processEvents();
    QCOMPARE(demo.dockButton()->geometry(), dock);
    QCOMPARE(demo.size(), size);
    // Hidden cards take no clicks: the front window stays.
    QTest::mouseClick(demo.card(u"Documents"_qs), Qt::LeftButton);
    // The click was sent with QTest directly, because perform refuses a hidden target.
    QCOMPARE(demo.state().front(), u"Downloads"_qs);
}

void TestWindowPreviewDemonstration::realPointerMovesHoverTheCards()
{
    WindowPreviewDemonstration demo(media(true));
    demo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&demo));
    DemonstrationButton* downloads = demo.card(u"Downloads"_qs);
    // This test moves the pointer instead of sending enter and leave events, so Qt has to work out
    // those events itself. They come through the event loop, so the checks are repeated.
    QTest::mouseMove(downloads, downloads->rect().center());
    QTRY_VERIFY(downloads->highlighted());
    QCOMPARE(demo.largeWindow()->name(), u"Downloads"_qs);
    // A point 2 pixels in from the left and bottom edges lies away from the card, so moving there
    // ends the hover.
    QTest::mouseMove(&demo, QPoint(2, demo.height() - 2));
    QTRY_VERIFY(!downloads->highlighted());
    QCOMPARE(demo.largeWindow()->name(), u"Documents"_qs);
}

void TestWindowPreviewDemonstration::downloadsSample_data()
{
    QTest::addColumn<bool>("withPhoto");
    QTest::addRow("with a desktop photo") << true;
    QTest::addRow("without a desktop photo") << false;
}

void TestWindowPreviewDemonstration::downloadsSample()
{
    QFETCH(bool, withPhoto);
    WindowPreviewDemonstration demo(media(withPhoto));
    demo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&demo));
    perform(demo, u"enter Downloads"_qs);
    SampleWindowView* large = demo.largeWindow();
    QCOMPARE(large->name(), u"Downloads"_qs);

    const QImage window = large->grab().toImage();
    // A painter made with the same palette and media reports where each item is drawn. The test
    // takes the rectangles from it instead of repeating the layout's numbers.
    const SampleWindowPainter painter(large->palette(), demo.media());
    const QList<SampleWindowPainter::Item> items = painter.items(QRectF(large->rect()), large->name(), large);
    QCOMPARE(items.size(), withPhoto ? 2 : 1);
    // The photo, if there is one, comes first, so the last item is the archive box in both rows.
    const SampleWindowPainter::Item box = items.last();
    QCOMPARE(box.kind, SampleWindowPainter::Item::archiveBox);
    const int orange = count(window, box.rect, [](const QColor& c) { return near(c, SampleWindowPainter::orange()); });
    // More than a quarter of the box's area has to be orange, which leaves room for parts in other
    // colours.
    QVERIFY2(orange > box.rect.width() * box.rect.height() / 4, qPrintable(QString::number(orange)));
    const int photo = count(window, QRectF(large->rect()), [](const QColor& c) { return near(c, photoColour); });
    if (withPhoto) {
        QCOMPARE(items.first().kind, SampleWindowPainter::Item::photo);
        QCOMPARE(items.first().rect.size(), QSizeF(31, 20));
        // The photo covers 31 by 20 points, which is 620 pixels at a ratio of 1 and 2480 at a
        // ratio of 2. One tenth may be missing, for instance at blended edges, so 558 or 2232 are
        // enough.
        QVERIFY(photo >= 31 * 20 * window.devicePixelRatio() * window.devicePixelRatio() * 0.9);
    } else {
        QCOMPARE(photo, 0);
    }

    // The desktop: the photo under a veil of black, or the under-page colour.
    const QImage desktop = demo.desktop()->grab().toImage();
    // Samples the desktop 6 points in from its left edge, at half its height, where the background
    // shows.
    const QColor background = desktop.pixelColor(int(6 * desktop.devicePixelRatio()), desktop.height() / 2);
    // The veil leaves 65 percent of each channel: 200 becomes 130, so the expected colour is (130,
    // 0, 130).
    const QColor veiled(qRound(200 * 0.65), 0, qRound(200 * 0.65));
    QVERIFY2(near(background, withPhoto ? veiled : demo.palette().color(QPalette::Mid), 6),
             qPrintable(background.name()));

    // Any other window shows folder, document, folder.
    const QList<SampleWindowPainter::Item> documents = painter.items(QRectF(large->rect()), u"Documents"_qs, large);
    QCOMPARE(documents.size(), 3);
    QCOMPARE(documents[1].kind, SampleWindowPainter::Item::document);
    QCOMPARE(documents[0].kind, SampleWindowPainter::Item::folder);
    QCOMPARE(documents[2].kind, SampleWindowPainter::Item::folder);
}

void TestWindowPreviewDemonstration::highlightedWindowHasAnAccentBorder()
{
    WindowPreviewDemonstration demo(media(true));
    demo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&demo));
    // Reads the middle of the bottom pixel row, which the border covers. It grabs anew on each
    // call, so it can be used before and after the highlight.
    const auto border = [&demo] {
        const QImage image = demo.largeWindow()->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() - 1);
    };
    const QColor accent = demo.palette().color(QPalette::Highlight);
    // Shows that the spot is not in the accent colour beforehand; otherwise the check after the
    // hover would prove nothing.
    QVERIFY(!near(border(), accent));
    perform(demo, u"enter Downloads"_qs);
    // The wider tolerance of 24 allows for an edge that is blended with what lies under it.
    QVERIFY2(near(border(), accent, 24), qPrintable(border().name()));
}

void TestWindowPreviewDemonstration::missingDockIconIsLeftOut()
{
    DemonstrationMedia withoutSafari = media(true);
    withoutSafari.dockAppIcons.remove(u"com.apple.Safari"_qs);
    WindowPreviewDemonstration demo(withoutSafari);
    // The width is a margin of 6 on both sides, 29 for each icon and 8 between icons. Without
    // Safari two icons remain: 6 + 29 + 8 + 29 + 6 = 78, so no gap is left in its place.
    QCOMPARE(demo.dockButton()->size(), QSize(6 + 29 + 8 + 29 + 6, 41));
    WindowPreviewDemonstration full(media(true));
    // The media hold four app icons, but the sample Dock shows three of them: 6 + 87 + 16 + 6 =
    // 115, which is one icon and one gap more than above.
    QCOMPARE(full.dockButton()->size(), QSize(6 + 3 * 29 + 2 * 8 + 6, 41));
}

QTEST_MAIN(TestWindowPreviewDemonstration)
#include "tst_WindowPreviewDemonstration.moc"
