/*
 * Checks the column layout, the look of the choice buttons and the page title, going from plain
 * values to real widgets. DashboardColumns is first asked for widths, heights and positions as
 * numbers, with each subview given as a function from width to height; DashboardColumnsLayout then
 * has to place widgets by the same rules. In the same way PreviewChoiceSurface is checked for its
 * colours, then for painted pixels, and last as the state that a PreviewChoiceButton reports.
 */
#include "preview/DashboardColumns.h"
#include "preview/DashboardColumnsLayout.h"
#include "preview/DockVantrelPageTitle.h"
#include "preview/PreviewChoiceButton.h"
#include "preview/PreviewChoiceSurface.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The functions ignore the width they are asked at. Each keeps its height by value, so it does not
// depend on the loop variable.
QList<DashboardColumns::HeightForWidth> fixedHeights(const QList<double>& heights)
{
    QList<DashboardColumns::HeightForWidth> list;
    for (double height : heights)
        list.append([height](double) { return height; });
    return list;
}

// A card whose height depends on its width, as wrapped text does: area 60,000 square points.
class Card : public QWidget
{
public:
    Card()
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // 300 wide gives 200 high and 600 wide gives 100; a width of zero is caught before the
    // division.
    int heightForWidth(int width) const override { return width > 0 ? 60000 / width : 0; }
    // Agrees with heightForWidth(300), so the hint and the wrapped height do not contradict each
    // other.
    QSize sizeHint() const override { return QSize(300, 200); }
};

} // namespace

class TestPageHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnWidths_data();
    void columnWidths();
    void stackedHeights();
    void sideBySideHeights();
    void openWidthGivesTwoColumns();
    void placements();
    void layoutOnWidgets();

    void choiceFill_data();
    void choiceFill();
    void choiceSurfacePixels();
    void choiceButtonTakesClicksOnItsContent();

    void pageTitle();
};

// Two columns need twice the minimum of 300 plus the gap of 20. Above that the gap is taken off
// first, so 1000 gives (1000 - 20) / 2 = 490; below it the one column takes the full width.
void TestPageHelpers::columnWidths_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("two");
    QTest::addColumn<double>("column");

    QTest::addRow("620 points is two columns of 300") << 620.0 << true << 300.0;
    QTest::addRow("619.5 points is one column") << 619.5 << false << 619.5;
    QTest::addRow("wide window splits the rest") << 1000.0 << true << 490.0;
    QTest::addRow("zero width") << 0.0 << false << 0.0;
}

void TestPageHelpers::columnWidths()
{
    QFETCH(double, width);
    QFETCH(bool, two);
    QFETCH(double, column);
    const DashboardColumns columns(20, 300);
    QCOMPARE(columns.threshold(), 620.0);
    QCOMPARE(columns.twoColumns(width), two);
    QCOMPARE(columns.columnWidth(width), column);
    // The width offered is the width returned, with one column or two.
    QCOMPARE(columns.sizeThatFits(width, fixedHeights({10, 20})).width(), width);
}

void TestPageHelpers::stackedHeights()
{
    const DashboardColumns columns(12, 300);
    // 100 + 50 + 0 plus two gaps of 12: a subview without height still gets its gap.
    QCOMPARE(columns.sizeThatFits(400.0, fixedHeights({100, 50, 0})).height(), 174.0);
    QCOMPARE(columns.sizeThatFits(400.0, fixedHeights({100})).height(), 100.0);
    QCOMPARE(columns.sizeThatFits(400.0, {}).height(), 0.0);
}

void TestPageHelpers::sideBySideHeights()
{
    const DashboardColumns columns(20, 300);
    // Side by side, the taller subview sets the height.
    QCOMPARE(columns.sizeThatFits(700.0, fixedHeights({100, 180})).height(), 180.0);
    QCOMPARE(columns.sizeThatFits(700.0, {}).height(), 0.0);

    // Each subview is asked at the column width.
    QList<double> asked;
    const QList<DashboardColumns::HeightForWidth> recording{[&](double w) {
                                                                asked.append(w);
                                                                return 10.0;
                                                            },
                                                            [&](double w) {
                                                                asked.append(w);
                                                                return 10.0;
                                                            }};
    // The size is of no interest here; the call is made for the widths it leaves in the list.
    columns.sizeThatFits(700.0, recording);
    // (700 - 20) / 2 = 340, asked once of each subview.
    QCOMPARE(asked, (QList<double>{340, 340}));
}

// With no width offered, the layout takes its threshold of 620, the narrowest width with two
// columns.
void TestPageHelpers::openWidthGivesTwoColumns()
{
    const DashboardColumns columns(20, 300);
    const QSizeF size = columns.sizeThatFits(std::nullopt, fixedHeights({100, 180}));
    QCOMPARE(size, QSizeF(620, 180));
}

// Positions start from the corner of the given rectangle, not from zero. With two columns the
// second begins at 10 + 300 + 20 = 330, and both share the top edge.
void TestPageHelpers::placements()
{
    const DashboardColumns columns(20, 300);
    const QList<DashboardColumns::Placement> two =
        columns.placeSubviews(QRectF(10, 40, 620, 500), fixedHeights({100, 180}));
    QCOMPARE(two.size(), 2);
    QCOMPARE(two.at(0), (DashboardColumns::Placement{QPointF(10, 40), 300}));
    QCOMPARE(two.at(1), (DashboardColumns::Placement{QPointF(330, 40), 300}));

    const QList<DashboardColumns::Placement> one =
        columns.placeSubviews(QRectF(10, 40, 619.5, 500), fixedHeights({100, 50, 0}));
    QCOMPARE(one.size(), 3);
    QCOMPARE(one.at(0), (DashboardColumns::Placement{QPointF(10, 40), 619.5}));
    // 40 + 100 + 20 = 160, and the next one starts at 160 + 50 + 20 = 230.
    QCOMPARE(one.at(1), (DashboardColumns::Placement{QPointF(10, 160), 619.5}));
    QCOMPARE(one.at(2), (DashboardColumns::Placement{QPointF(10, 230), 619.5}));
}

// The page is never shown; setGeometry() is called on the layout directly and moves the cards at
// once. The page owns the layout and the cards.
void TestPageHelpers::layoutOnWidgets()
{
    QWidget page;
    auto* layout = new DashboardColumnsLayout(20, 300, &page);
    auto* left = new Card;
    auto* right = new Card;
    layout->addWidget(left);
    layout->addWidget(right);

    layout->setGeometry(QRect(0, 0, 620, 400));
    // The height is the card's own at 300 wide, 60000 / 300; the 400 points on offer do not
    // stretch it.
    QCOMPARE(left->geometry(), QRect(0, 0, 300, 200));
    QCOMPARE(right->geometry(), QRect(320, 0, 300, 200));
    QCOMPARE(layout->heightForWidth(620), 200);

    // 600 is under the threshold of 620, so the cards are stacked: 100 + 20 + 100 gives the 220
    // below.
    layout->setGeometry(QRect(0, 0, 600, 400));
    QCOMPARE(left->geometry(), QRect(0, 0, 600, 100));
    QCOMPARE(right->geometry(), QRect(0, 120, 600, 100));
    QCOMPARE(layout->heightForWidth(600), 220);
    // The hint is the size for an open width: two columns of 300 and the gap, as high as a card at
    // that width.
    QCOMPARE(layout->sizeHint(), QSize(620, 200));
}

// Selection comes first and fixes the accent at 0.13, whatever the pointer does. Otherwise
// pressing or hovering raises the fill from 0.045 to 0.1, but only while the button is enabled.
void TestPageHelpers::choiceFill_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("accent");
    QTest::addColumn<double>("opacity");

    QTest::addRow("resting") << false << false << true << false << false << 0.045;
    QTest::addRow("hovered") << false << false << true << true << false << 0.1;
    QTest::addRow("pressed") << false << true << true << false << false << 0.1;
    QTest::addRow("disabled under the pointer keeps the resting fill")
        << false << true << false << true << false << 0.045;
    QTest::addRow("selected") << true << false << true << false << true << 0.13;
    QTest::addRow("selected and hovered keeps the accent") << true << false << true << true << true << 0.13;
    QTest::addRow("selected and disabled") << true << false << false << false << true << 0.13;
}

void TestPageHelpers::choiceFill()
{
    QFETCH(bool, selected);
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);
    QFETCH(bool, hovered);
    QFETCH(bool, accent);
    QFETCH(double, opacity);
    PreviewPalette palette;
    palette.primary = QColor(10, 20, 30);
    palette.accent = QColor(200, 100, 0);
    const PreviewChoiceSurface surface{selected, pressed, enabled, hovered};
    const QColor fill = surface.fill(palette);
    const QColor base = accent ? palette.accent : palette.primary;
    // rgb() leaves the alpha out, so the colour is compared here and the opacity on its own below.
    QCOMPARE(fill.rgb(), base.rgb());
    QVERIFY(qAbs(fill.alphaF() - opacity) < 0.003);
    const QColor border = surface.border(palette);
    QCOMPARE(border.rgb(), base.rgb());
    // The border follows the selection alone: full accent when selected, else the primary colour
    // at 0.09 in every state.
    QVERIFY(qAbs(border.alphaF() - (selected ? 1.0 : 0.09)) < 0.003);
}

void TestPageHelpers::choiceSurfacePixels()
{
    PreviewPalette palette;
    palette.accent = QColor(255, 0, 0);
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished before the pixels are read.
        QPainter painter(&image);
        PreviewChoiceSurface{true, false, true, false}.paint(painter, QRectF(0, 0, 100, 60), palette);
    }
    // The border is the accent, stroked inside the edge; the corners are rounded with radius 8.
    QCOMPARE(image.pixelColor(50, 0).red(), 255);
    QVERIFY(image.pixelColor(50, 0).green() < 40);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    // This pixel is about 6.4 points from the corner's centre at (8, 8), inside the stroke, so it
    // shows the light fill; with a clearly larger radius the border would cross it.
    QVERIFY(image.pixelColor(3, 3).green() > 200);
    // Inside: the accent at 0.13 over white.
    const QColor inside = image.pixelColor(50, 30);
    QCOMPARE(inside.red(), 255);
    // 255 × 0.87 is 221.85, cut to 221; one step either way allows for rounding in the blend.
    QVERIFY(qAbs(inside.green() - int(255 * 0.87)) <= 1);
}

void TestPageHelpers::choiceButtonTakesClicksOnItsContent()
{
    PreviewChoiceButton button;
    auto* layout = new QVBoxLayout(&button);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Tahoe"));
    layout->addWidget(label);
    button.resize(120, 60);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // The test never sets this attribute: the button gives it to the label added to it, so that a
    // press over the text reaches the button.
    QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));

    int clicks = 0;
    connect(&button, &QAbstractButton::clicked, this, [&] { ++clicks; });
    // The label's geometry is in the button's coordinates, as the click position has to be.
    QTest::mouseClick(&button, Qt::LeftButton, {}, label->geometry().center());
    QCOMPARE(clicks, 1);

    button.setSelected(true);
    // surface() reflects the button's state at the time of the call, so each change shows without
    // a repaint.
    QVERIFY(button.surface().selected);
    button.setEnabled(false);
    QVERIFY(!button.surface().enabled);
}

// The text holds markup and an ampersand on purpose: both have to appear literally, on the screen
// and in the accessible name.
void TestPageHelpers::pageTitle()
{
    const QString text = QStringLiteral("Dock <b>Vantrel</b> & “Friends”…");
    DockVantrelPageTitle title(text);
    QCOMPARE(title.text(), text);
    QCOMPARE(title.textFormat(), Qt::PlainText);
    QCOMPARE(title.font().weight(), QFont::DemiBold);
    QVERIFY(title.font().pointSizeF() > QApplication::font().pointSizeF());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&title);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Heading);
    QCOMPARE(accessible->text(QAccessible::Name), text);

    // A title set after the heading was made, as the welcome sheet's pages and the Dock page's profile do.
    title.setText(QStringLiteral("Choose a Style"));
    // The interface was fetched before the change, so the name has to follow the label rather than
    // be a copy from the start.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Choose a Style"));
    DockVantrelPageTitle later(QString{});
    // Here the text is set before the accessible interface is first asked for, the reverse of the
    // order above.
    later.setText(QStringLiteral("Welcome to Dock Vantrel"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&later)->text(QAccessible::Name),
             QStringLiteral("Welcome to Dock Vantrel"));
}

QTEST_MAIN(TestPageHelpers)
#include "tst_PageHelpers.moc"
