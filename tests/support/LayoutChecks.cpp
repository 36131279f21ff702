/*
 * Walks a view's children, or a picture's pixels, and turns the first thing cut off, squeezed or
 * misplaced into a QVERIFY2 failure, which leaves the running check at once. The two widget checks
 * go by isVisible(), which is false while a parent is hidden, so the view has to be shown and laid
 * out before they can measure anything. The picture check needs no widgets: it converts parts from
 * points to pixels first and then reads colours.
 */
#include "LayoutChecks.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTextDocumentFragment>

namespace {

// The text as the label shows it: rich text without its markup.
QString shownText(const QLabel& label)
{
    // AutoText labels are rich only if Qt guesses so from their text. Measuring the markup would
    // ask for too much room: "<b>Dock</b>" has 11 characters but shows 4.
    const bool rich =
        label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return rich ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
}

} // namespace

namespace LayoutChecks {

void verifyTextsWhole(const QWidget& view)
{
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        // Hidden labels may never have been laid out, so their sizes say nothing.
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        // A label that shortens its text with "…" to its width shows it whole by design.
        if (label->inherits("ElidedLabel"))
            continue;
        // A wrapped label can trade width for height, so its height at the current width decides;
        // a one-line label can only run out of width. contentsRect() leaves out the frame and the
        // contents margins.
        if (label->wordWrap())
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
        else
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(shownText(*label)) <= label->contentsRect().width(),
                     qPrintable(label->text()));
    }
    for (const QAbstractButton* button : view.findChildren<QAbstractButton*>()) {
        if (button->isVisible())
            QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(button->text()));
    }
    // QLabel is a QFrame too, so this search also returns labels; the HLine shape singles out the
    // dividers. In a view 401 wide the half is 200, so a line needs at least 201.
    for (const QFrame* line : view.findChildren<QFrame*>()) {
        if (line->isVisible() && line->frameShape() == QFrame::HLine)
            QVERIFY2(line->width() > view.width() / 2, qPrintable(QString::number(line->width())));
    }
}

void verifyWidgetsWhole(const QWidget& view, bool insideView)
{
    for (const QWidget* widget : view.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        const QString name =
            QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
        // A widget without a minimum size hint reports a width of -1 and passes.
        QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), qPrintable(name));
        // Height for width goes first because a wrapped label's size hint assumes a width it may
        // not have been given. Widgets that are neither buttons nor labels get no height check
        // here, as they may be smaller than their hint, for example when they scroll.
        if (widget->hasHeightForWidth())
            QVERIFY2(widget->height() >= widget->heightForWidth(widget->width()), qPrintable(name));
        else if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget))
            QVERIFY2(widget->height() >= widget->sizeHint().height(), qPrintable(name));
        // mapTo() adds up the offsets of the parents in between, so deeply nested widgets are
        // compared in the view's own coordinates.
        if (insideView)
            QVERIFY2(view.rect().contains(QRect(widget->mapTo(&view, QPoint(0, 0)), widget->size())), qPrintable(name));
    }
}

void verifyPictureWhole(const QImage& picture, const QList<QRectF>& parts, const std::optional<QColor>& background)
{
    const qreal ratio = picture.devicePixelRatio();
    // The picture's size is in pixels and the parts are in points: 200 × 100 pixels at ratio 2 are
    // 100 × 50 points.
    const QRectF whole(QPointF(0, 0), QSizeF(picture.size()) / ratio);
    const auto name = [](const QRectF& part) {
        return QStringLiteral("%1,%2 %3 × %4").arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height());
    };
    QList<QRect> pixels;
    for (const QRectF& part : parts) {
        QVERIFY2(whole.contains(part), qPrintable(name(part)));
        // Rounds outwards to whole pixels: at ratio 2 a part from x 10.25, 5 wide, spans 20.5 to
        // 30.5 and becomes pixels 20 to 30. The intersection keeps the reads below inside the
        // picture.
        const QRect inside = QRectF(part.topLeft() * ratio, part.size() * ratio).toAlignedRect() & picture.rect();
        pixels.append(inside);
        // Any pixel unlike the top left one counts as drawing, so a part filled evenly with one
        // colour fails whatever that colour is.
        const QRgb first = picture.pixel(inside.topLeft());
        bool drawn = false;
        for (int y = inside.top(); y <= inside.bottom() && !drawn; ++y) {
            for (int x = inside.left(); x <= inside.right() && !drawn; ++x)
                drawn = picture.pixel(x, y) != first;
        }
        QVERIFY2(drawn, qPrintable(name(part)));
    }
    if (!background)
        return;
    // One pixel around each part is the edge's smoothing.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            bool inPart = false;
            for (const QRect& part : pixels)
                inPart = inPart || part.adjusted(-1, -1, 1, 1).contains(x, y);
            if (inPart)
                continue;
            const QColor colour = picture.pixelColor(x, y);
            // Two steps of leeway in each channel allow for rounding: a background red of 30
            // accepts 28 to 32.
            const bool plain = std::abs(colour.red() - background->red()) <= 2 &&
                               std::abs(colour.green() - background->green()) <= 2 &&
                               std::abs(colour.blue() - background->blue()) <= 2 &&
                               std::abs(colour.alpha() - background->alpha()) <= 2;
            QVERIFY2(plain, qPrintable(QStringLiteral("drawn outside the parts at %1,%2: %3")
                                           .arg(x / ratio)
                                           .arg(y / ratio)
                                           .arg(colour.name(QColor::HexArgb))));
        }
    }
}

} // namespace LayoutChecks
