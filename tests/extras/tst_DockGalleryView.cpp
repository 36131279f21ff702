#include "extras/DockGalleryCard.h"
#include "extras/DockGalleryCardButton.h"
#include "extras/DockGalleryView.h"
#include "extras/DockWindowGallery.h"
#include "extras/DockWindowThumbnail.h"
#include "support/Palettes.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

using Picture = DockGalleryCardButton::Picture;

namespace {

DockPreviewWindow window(int id, const QString& title, bool capture, bool element, bool minimized = false,
                         QList<DockPreviewTab> tabs = {})
{
    DockPreviewWindow record;
    record.id = id;
    record.title = title;
    if (capture)
        record.window = ShareableWindow{quint32(10 + id), 0, title, QRectF(0, 0, 800, 500), 0, true};
    if (element)
        record.element = AXUIElement();
    record.minimized = minimized;
    record.tabs = std::move(tabs);
    return record;
}

// What a tool tip shows: Qt reads one that looks like markup as rich text.
QString shownToolTip(const QString& toolTip)
{
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

QImage sampleWindow(const QColor& colour)
{
    QImage image(560, 350, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 560, 40), colour.darker(130));
    painter.fillRect(QRect(20, 70, 300, 20), Qt::white);
    painter.fillRect(QRect(20, 110, 420, 20), Qt::white);
    return image;
}

} // namespace

class TestDockGalleryView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void header_data();
    void header();
    void cards_data();
    void cards();
    void titlesArePlainText();
    void aLongAppNameIsShortenedToOneLine();
    void clicksAndHovers();
    void tabsOnlyWhereTheWindowHasThem();
    void screenshots_data();
    void screenshots();
};

void TestDockGalleryView::header_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("turns");
    QTest::addColumn<QString>("pageText"); // empty: no arrows and no page text
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::addRow("one page: no arrows and no page text") << 3 << 0 << QString() << false << false;
    QTest::addRow("first of three pages") << 9 << 0 << u"1 / 3"_qs << false << true;
    QTest::addRow("second of three pages") << 9 << 1 << u"2 / 3"_qs << true << true;
    QTest::addRow("third of three pages") << 9 << 2 << u"3 / 3"_qs << true << false;
}

void TestDockGalleryView::header()
{
    QFETCH(int, count);
    QFETCH(int, turns);
    QFETCH(QString, pageText);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    QList<DockPreviewWindow> list;
    for (int i = 0; i < count; ++i)
        list.append(window(i, QStringLiteral("Window %1").arg(i), true, true));
    DockWindowGallery gallery(u"Notes"_qs, list, 1440);
    DockGalleryView view(&gallery);
    QSignalSpy steps(&view, &DockGalleryView::turnPage);
    auto* back = view.findChild<QToolButton*>(u"Previous windows"_qs);
    auto* forward = view.findChild<QToolButton*>(u"Next windows"_qs);
    QCOMPARE(view.findChild<QLabel*>(u"galleryTitle"_qs)->text(), u"Notes"_qs);
    if (pageText.isEmpty()) {
        QVERIFY(!back && !forward && !view.findChild<QLabel*>(u"pageText"_qs));
        return;
    }
    for (int turn = 0; turn < turns; ++turn) {
        QTest::mouseClick(forward, Qt::LeftButton);
        gallery.turnPage(steps.last().first().toInt());
    }
    QCOMPARE(view.findChild<QLabel*>(u"pageText"_qs)->text(), pageText);
    QCOMPARE(back->isEnabled(), previous);
    QCOMPARE(forward->isEnabled(), next);
    QCOMPARE(back->accessibleName(), u"Previous windows"_qs);
    QCOMPARE(view.cards().size(), 3);
    QCOMPARE(view.cards().first()->button()->titleLabel()->text(), QStringLiteral("Window %1").arg(turns * 3));
}

void TestDockGalleryView::cards_data()
{
    QTest::addColumn<bool>("capture");
    QTest::addColumn<bool>("element");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<bool>("unavailable");
    QTest::addColumn<bool>("image");
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QString>("help");

    const QString open = u"Open Mail"_qs;
    const QString cannot = u"macOS can preview this window but can\u2019t select it."_qs;
    QTest::addRow("an on-screen window waits for its picture")
        << true << true << false << false << false << Picture::loading << open;
    QTest::addRow("a picture arrived") << true << true << false << false << true << Picture::image << open;
    QTest::addRow("a window whose capture failed")
        << true << true << false << true << false << Picture::unavailable << open;
    QTest::addRow("a minimized window") << false << true << true << false << false << Picture::minimized << open;
    QTest::addRow("a window on another Space")
        << false << true << false << false << false << Picture::unavailable << open;
    QTest::addRow("a capture no Accessibility window matched cannot be selected")
        << true << false << false << false << false << Picture::loading << cannot;
}

void TestDockGalleryView::cards()
{
    QFETCH(bool, capture);
    QFETCH(bool, element);
    QFETCH(bool, minimized);
    QFETCH(bool, unavailable);
    QFETCH(bool, image);
    QFETCH(Picture, picture);
    QFETCH(QString, help);
    DockWindowThumbnail thumbnail;
    thumbnail.setUnavailable(unavailable);
    if (image)
        thumbnail.setImage(sampleWindow(Qt::darkCyan));
    DockGalleryCard card(window(0, u"Mail"_qs, capture, element, minimized), &thumbnail, false);
    QCOMPARE(card.button()->picture(), picture);
    QCOMPARE(card.button()->isEnabled(), element);
    QCOMPARE(shownToolTip(card.button()->toolTip()), help);
    QVERIFY(!card.tabList());
}

void TestDockGalleryView::titlesArePlainText()
{
    const QString markup = u"<b>x</b> & <i>y</i>"_qs;
    const QList<DockPreviewTab> tabs{DockPreviewTab{0, markup, true, {}},
                                     DockPreviewTab{1, u"Tom & Jerry"_qs, false, {}}};
    DockWindowGallery gallery(markup, {window(0, markup, true, true, false, tabs)}, 1440);
    DockGalleryView view(&gallery);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* title = view.findChild<QLabel*>(u"galleryTitle"_qs);
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(title->text(), markup);
    QLabel* windowTitle = view.cards().first()->button()->titleLabel();
    QCOMPARE(windowTitle->textFormat(), Qt::PlainText);
    QCOMPARE(windowTitle->text(), markup);
    QCOMPARE(shownToolTip(view.cards().first()->button()->toolTip()), u"Open "_qs + markup);
    const QList<QToolButton*> rows = view.cards().first()->tabList()->findChildren<QToolButton*>(u"windowTab"_qs);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(shownToolTip(rows.at(0)->toolTip()), u"Open tab "_qs + markup);
    // A button's "&" would be a mnemonic; the text shown keeps it.
    QCOMPARE(rows.at(1)->text(), u"Tom && Jerry"_qs);
    QCOMPARE(rows.at(1)->accessibleName(), u"Tom & Jerry"_qs);
}

void TestDockGalleryView::aLongAppNameIsShortenedToOneLine()
{
    const QString name = u"An application whose name is far too long for the header of a gallery of one card"_qs;
    QList<DockPreviewWindow> list{window(0, u"A"_qs, true, true), window(1, u"B"_qs, true, true)};
    DockWindowGallery gallery(name, list, 400);
    DockGalleryView view(&gallery);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* title = view.findChild<QLabel*>(u"galleryTitle"_qs);
    QVERIFY(title->text().endsWith(QChar(0x2026)));
    QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width());
    QCOMPARE(shownToolTip(title->toolTip()), name);
    // The page arrows keep their place beside it.
    const auto* forward = view.findChild<QToolButton*>(u"Next windows"_qs);
    QVERIFY(view.rect().contains(forward->geometry()));
    QVERIFY(!title->geometry().intersects(forward->geometry()));
}

void TestDockGalleryView::clicksAndHovers()
{
    DockWindowGallery gallery(u"Notes"_qs, {window(0, u"A"_qs, true, true), window(1, u"B"_qs, true, false)}, 1440);
    DockGalleryView view(&gallery);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy opened(&view, &DockGalleryView::open);
    QSignalSpy hovers(&view, &DockGalleryView::hover);
    QTest::mouseClick(view.cards().at(0)->button(), Qt::LeftButton);
    QTest::mouseClick(view.cards().at(1)->button(), Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first(), QVariantList({0, -1}));
    // A card that cannot be selected still reports the pointer, but is not lit.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(view.cards().at(1)->button(), &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.cards().at(1)->button(), &leave);
    QCOMPARE(hovers.count(), 2);
    QCOMPARE(hovers.at(0), QVariantList({1, true}));
    QCOMPARE(hovers.at(1), QVariantList({1, false}));
}

void TestDockGalleryView::tabsOnlyWhereTheWindowHasThem()
{
    QList<DockPreviewTab> many;
    for (int i = 0; i < 8; ++i)
        many.append(DockPreviewTab{i == 1 ? 2 : i, QStringLiteral("Tab %1").arg(i), i == 0, {}});
    DockWindowGallery gallery(
        u"Safari"_qs, {window(0, u"Tabbed"_qs, true, true, false, many), window(1, u"Plain"_qs, true, true)}, 1440);
    QCOMPARE(gallery.size().height(), 282.0);
    DockGalleryView view(&gallery);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy opened(&view, &DockGalleryView::open);
    QScrollArea* list = view.cards().at(0)->tabList();
    QVERIFY(list);
    QCOMPARE(list->accessibleName(), u"Window tabs"_qs);
    QCOMPARE(list->height(), DockGalleryCard::tabListHeight);
    // More tabs than fit: the list scrolls.
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    QVERIFY(!view.cards().at(1)->tabList());
    const QList<QToolButton*> rows = list->findChildren<QToolButton*>(u"windowTab"_qs);
    QTest::mouseClick(rows.at(1), Qt::LeftButton);
    QCOMPARE(opened.first(), QVariantList({0, 2}));
}

void TestDockGalleryView::screenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestDockGalleryView::screenshots()
{
    QFETCH(bool, dark);
    QWidget window;
    window.setPalette(dark ? Palettes::dark() : QApplication::style()->standardPalette());
    window.setAutoFillBackground(true);
    window.setBackgroundRole(QPalette::Base);
    const QList<DockPreviewTab> tabs{DockPreviewTab{0, u"Inbox \u2014 3 unread"_qs, true, {}},
                                     DockPreviewTab{1, u"Drafts"_qs, false, {}},
                                     DockPreviewTab{2, u"<b>Sent</b> & archived"_qs, false, {}}};
    QList<DockPreviewWindow> list{
        ::window(0, u"Inbox \u2014 a long title that will not fit on the card"_qs, true, true, false, tabs),
        ::window(1, u"Minimized report"_qs, false, true, true), ::window(2, u"Loading window"_qs, true, true),
        ::window(3, u"Fourth"_qs, true, true)};
    DockWindowGallery gallery(u"Mail"_qs, list, 1440);
    gallery.thumbnail(0)->setImage(sampleWindow(QColor(0x3a, 0x7b, 0xd5)));
    auto* view = new DockGalleryView(&gallery, &window);
    view->move(16, 16);
    window.resize(view->width() + 32, view->height() + 32);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(view->cards().at(0)->button(), &enter);
    // Nothing is cut: the cards and their titles lie inside the panel, and the tab rows inside their list.
    for (DockGalleryCard* card : view->cards()) {
        QVERIFY(view->rect().contains(card->geometry()));
        QLabel* title = card->button()->titleLabel();
        QVERIFY(card->button()->rect().contains(title->geometry()));
        QVERIFY(title->height() >= title->fontMetrics().height());
    }
    for (QToolButton* row : view->cards().at(0)->tabList()->findChildren<QToolButton*>())
        QVERIFY(row->height() >= row->sizeHint().height());
    QVERIFY(Screenshots::save(window.grab().toImage(), dark ? u"window-gallery-dark"_qs : u"window-gallery-light"_qs));
}

QTEST_MAIN(TestDockGalleryView)
#include "tst_DockGalleryView.moc"
