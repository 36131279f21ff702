/*
 * Drives segmented pickers through clicks, outside changes of the value and palette changes, and
 * reads back the checked segment and the colours. Each picker that is clicked is bound to a local
 * variable by a pair of functions, one that reads the index and one that writes it. A click goes
 * through the writer, while a change made elsewhere shows only after a refresh.
 */
#include "editor/kit/SegmentedPicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

class TestSegmentedPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickWritesTheIndexAndFollowsTheValue();
    void chosenSegmentTakesTheAccentOfTheSchemeInUse();
    void symbolsTakeTheirSegmentsTextColour();
};

void TestSegmentedPicker::clickWritesTheIndexAndFollowsTheValue()
{
    int value = 0;
    int writes = 0;
    // Both functions capture the locals by reference, so the locals are declared first and outlive
    // the picker. The last argument is true here, and the picker has no label; the picker further
    // down passes false and has one that shows its title.
    SegmentedPicker picker(u"Dock section"_qs, {u"Appearance"_qs, u"Dock Settings"_qs},
                           {[&value] { return value; },
                            [&value, &writes](const int& index) {
                                value = index;
                                ++writes;
                            }},
                           true);
    QCOMPARE(picker.count(), 2);
    QCOMPARE(picker.accessibleName(), u"Dock section"_qs);
    QVERIFY(!picker.label());
    QVERIFY(picker.segment(0)->isChecked());

    picker.segment(1)->click();
    QCOMPARE(value, 1);
    // The count shows that one click writes once, and that checking the segment in response does
    // not write again.
    QCOMPARE(writes, 1);
    QVERIFY(picker.segment(1)->isChecked() && !picker.segment(0)->isChecked());

    // Someone else sets the value back; the picker shows it once refreshed, and writes nothing.
    value = 0;
    picker.refresh();
    QVERIFY(picker.segment(0)->isChecked());
    QCOMPARE(writes, 1);

    SegmentedPicker titled(u"Dock comparison"_qs, {u"Customized"_qs, u"Applied"_qs}, {}, false);
    QCOMPARE(titled.label()->text(), u"Dock comparison"_qs);
}

void TestSegmentedPicker::chosenSegmentTakesTheAccentOfTheSchemeInUse()
{
    int value = 1;
    SegmentedPicker picker(u"Dock comparison"_qs, {u"Customized"_qs, u"Applied"_qs},
                           {[&value] { return value; },
                            [&value](const int& index) {
                                value = index;
                            }},
                           false);
    // The accent is read from the picker's palette instead of being fixed, so the check holds
    // under whatever palette the application starts with.
    const QColor accent = picker.palette().color(QPalette::Highlight);
    QCOMPARE(picker.segment(1)->palette().color(QPalette::Button), accent);
    QVERIFY(picker.segment(0)->palette().color(QPalette::Button) != accent);

    picker.segment(0)->click();
    QCOMPARE(picker.segment(0)->palette().color(QPalette::Button), accent);
    QVERIFY(picker.segment(1)->palette().color(QPalette::Button) != accent);

    QPalette other = QApplication::palette();
    other.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    // This palette belongs to the whole application and stays in place for the tests that run
    // later in this program.
    QApplication::setPalette(other);
    // The comparison is repeated while events are handled, so the segment may take up the new
    // accent after setPalette has returned.
    QTRY_COMPARE(picker.segment(0)->palette().color(QPalette::Button), QColor(0x12, 0x34, 0x56));
}

void TestSegmentedPicker::symbolsTakeTheirSegmentsTextColour()
{
    int value = 0;
    SegmentedPicker picker(u"Gallery view"_qs, {u"Grid"_qs, u"List"_qs},
                           {[&value] { return value; },
                            [&value](const int& index) {
                                value = index;
                            }},
                           true);
    picker.setSymbols({u"square.grid.2x2"_qs, u"list.bullet"_qs});
    // The most opaque pixel of a segment's symbol is in the colour of its text.
    const auto symbolColour = [&picker](int index) {
        // Partly transparent pixels at the edge of a symbol can give an inexact colour, so the
        // search keeps the pixel with the highest alpha. It starts from alpha 0: a picture with
        // nothing drawn in it yields an empty string, which equals no colour name, and the
        // comparison fails.
        const QImage image = picker.segment(index)->icon().pixmap(picker.segment(index)->iconSize()).toImage();
        QColor strongest(0, 0, 0, 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QColor pixel = image.pixelColor(x, y); pixel.alpha() > strongest.alpha())
                    strongest = pixel;
        return strongest.alpha() > 0 ? strongest.toRgb().name() : QString();
    };
    // Segment 0 is the chosen one and segment 1 is not, so the loop covers both kinds of text
    // colour.
    for (int index : {0, 1}) {
        QVERIFY2(!picker.segment(index)->icon().isNull(), qPrintable(picker.segment(index)->text()));
        QCOMPARE(symbolColour(index), picker.segment(index)->palette().color(QPalette::ButtonText).name());
    }
    // Choosing a segment changes its text colour, and its symbol has to be drawn again in the new
    // one.
    picker.segment(1)->click();
    QCOMPARE(symbolColour(1), picker.palette().color(QPalette::HighlightedText).name());
}

QTEST_MAIN(TestSegmentedPicker)
#include "tst_SegmentedPicker.moc"
