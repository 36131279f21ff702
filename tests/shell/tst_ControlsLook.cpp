/*
 * Measures whether controls, texts and focus rings can be told from what they stand on, in the
 * light and the dark scheme. Some ratios come straight from palette colours, others from the
 * pixels of a grabbed window. Controls builds a window of sample controls, probes() says where
 * each one's focus ring must appear, and shot() gives the image that ringAt(), edgeContrast() and
 * accentPixels() read. Tests that grab a window apply the scheme first, then build and show the
 * widgets, and take positions only after that, when the layout has placed them. The limits are 4.5
 * : 1 for text and 3 : 1 for outlines, rings and handles.
 */
#include "editor/kit/DashboardCard.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/DockVantrelStyle.h"
#include "editor/kit/NumericValue.h"
#include "editor/kit/ProminentButton.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SegmentedPicker.h"
#include "editor/previews/DemonstrationButton.h"
#include "editor/widgets/DockWidgetCell.h"
#include "editor/widgets/ExtrasSwitch.h"
#include "preview/PreviewChoiceButton.h"
#include "shell/DockVantrelColorScheme.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Wraps a variable as a getter and a setter. Both hold a reference to it, so the variable must
// stay alive and in place for as long as a control uses the binding.
template <typename T> EditorBinding<T> bound(T& value)
{
    return {[&value] { return value; },
            [&value](const T& v) {
                value = v;
            }};
}

// WCAG 2.1 relative luminance and contrast ratio.
double luminance(const QColor& colour)
{
    // Undoes the sRGB encoding of one channel, since luminance adds up linear light. Middle grey,
    // 128 of 255, is 0.502 encoded but only about 0.216 linear. Very dark values take the straight
    // part of the curve.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The order of the colours does not matter, as the lighter one always goes on top. Equal colours
// give 1, and black on white gives 1.05 / 0.05 = 21, the largest ratio there is.
double contrast(const QColor& first, const QColor& second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Mixes channel by channel: alpha 0 gives under and alpha 1 gives top. Black at 0.04 over white
// gives 0.96 in each channel, or 245 of 255. The result is opaque, and any alpha that top itself
// carries is ignored.
QColor over(const QColor& top, double alpha, const QColor& under)
{
    return QColor::fromRgbF(float(under.redF() + (top.redF() - under.redF()) * alpha),
                            float(under.greenF() + (top.greenF() - under.greenF()) * alpha),
                            float(under.blueF() + (top.blueF() - under.blueF()) * alpha));
}

// A card of the Dock page: the primary label colour at 4 % over the window.
QColor card(const QPalette& palette)
{
    return over(palette.color(QPalette::WindowText), 0.04, palette.color(QPalette::Window));
}

// Each channel must be within the tolerance by itself; one that is 25 off fails the default even
// if the other two match. The slack allows for edges that are blended when drawn.
bool near(const QColor& a, const QColor& b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A focus ring where the control meets what it stands on: walking in from outer, an accent pixel, then a pixel
// of something else that stands 3 : 1 from it (the gap before a fill of the same colour, or the field itself).
bool ringAt(const QImage& image, QPoint outer, QPoint inward, const QColor& accent)
{
    // The pixel at outer itself is not read. With outer (24, 50) and inward (1, 0) the ring is
    // looked for at (25, 50) and the other colour at (26, 50), so a solid accent fill does not
    // pass as a ring.
    const QColor ring = image.pixelColor(outer + inward);
    const QColor inside = image.pixelColor(outer + 2 * inward);
    return near(ring, accent) && contrast(ring, inside) >= 3;
}

// The strongest contrast to background of any pixel on the row from the left end to the middle of rect.
double edgeContrast(const QImage& image, const QRect& rect, const QColor& background)
{
    // 1 is the ratio of a colour to itself, so a row that is all background returns 1.
    double strongest = 1;
    for (int x = rect.left(); x <= rect.center().x(); ++x)
        strongest = std::max(strongest, contrast(image.pixelColor(x, rect.center().y()), background));
    return strongest;
}

// Counts over the whole rectangle, edges included, as QRect's right() and bottom() are its last
// column and row. The tolerance of 40 is wider than the default of near(), so shaded accent pixels
// count too.
int accentPixels(const QImage& image, const QRect& rect, const QColor& accent)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += near(image.pixelColor(x, y), accent, 40) ? 1 : 0;
    return count;
}

// Asks the style where it puts the handle. QSlider fills its own style option in a protected
// method, so the option is filled by hand here; without the range and the position the style would
// place the handle for another value.
QRect handleOf(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    // Inverted appearance and a right-to-left layout each turn a horizontal slider round, and
    // together they cancel out.
    option.upsideDown = slider->invertedAppearance() != (option.direction == Qt::RightToLeft);
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

// Where a widget lies in the window it is drawn in.
QRect areaIn(const QWidget& window, const QWidget* widget)
{
    // mapTo() needs window to be an ancestor of the widget. It adds up the offsets of the
    // containers between them, such as the card, so the result can be used on an image of the
    // window.
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

// Where a slider's handle lies in the window it is drawn in.
QRect handleIn(const QWidget& window, const QSlider* slider)
{
    const QRect handle = handleOf(slider);
    return QRect(slider->mapTo(&window, handle.topLeft()), handle.size());
}

// The controls the Tab key reaches on the Dock page, on a card in the window.
struct Controls
{
    QWidget window;
    // The values behind the bindings. They are members because bound() keeps references to them,
    // which would dangle if they were locals of the constructor.
    double size = 4;
    double tint = 60;
    int edge = 1;
    bool border = false;
    // The window owns these widgets, as its layouts and containers make them its descendants. The
    // pointers only let the tests reach them.
    PreviewChoiceButton* tile = nullptr;
    DashboardSlider* slider = nullptr;
    DashboardSlider* disabledSlider = nullptr;
    SegmentedPicker* picker = nullptr;
    ReadableToggle* toggle = nullptr;
    ProminentButton* apply = nullptr;
    QPushButton* plain = nullptr;
    QPushButton* flat = nullptr;
    QComboBox* picker2 = nullptr;
    ExtrasSwitch* widgetSwitch = nullptr;
    DemonstrationButton* sampleWindow = nullptr;
    QScrollArea* scroll = nullptr;

    Controls()
    {
        window.setAutoFillBackground(true);
        // Child widgets inherit the locale, so numbers look the same whatever the machine is set
        // to.
        window.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(24, 18, 24, 18);
        column->setSpacing(12);
        tile = new PreviewChoiceButton;
        tile->setCheckable(true);
        tile->setAccessibleName(u"Tahoe"_qs);
        tile->setFixedSize(110, 64);
        auto* name = new QLabel(u"Tahoe"_qs, tile);
        // The label takes rows 40 to 59 of the tile's 64. The probe reads the tile's ring at half
        // its height, row 32, which the name leaves free.
        name->setGeometry(0, 40, 110, 20);
        name->setAlignment(Qt::AlignCenter);
        // The presets sit in a scroll area, as on the Dock page.
        scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        auto* row = new QWidget;
        auto* tiles = new QHBoxLayout(row);
        // The 64 pixels of the tile and 2 above and below make 68, which fits the area's fixed
        // height of 70, so the row needs no vertical scrolling.
        tiles->setContentsMargins(0, 2, 0, 2);
        tiles->addWidget(tile);
        tiles->addStretch();
        scroll->setWidgetResizable(true);
        scroll->setWidget(row);
        scroll->setFixedHeight(70);
        column->addWidget(scroll);
        auto* dashboard = new DashboardCard(u"Indicators & Separator"_qs);
        slider = new DashboardSlider(u"Indicator size"_qs, bound(size), NumberRule(1, 10, 0.5), u" pt"_qs);
        // The value is 60 on a scale up to 100, so the slider is well away from its empty end.
        // That it shows no accent must therefore come from being disabled.
        disabledSlider = new DashboardSlider(u"Tint opacity"_qs, bound(tint), NumberRule(0, 100, 1), u"%"_qs);
        disabledSlider->setEnabled(false);
        // edge starts at 1, which selects "Bottom". probes() takes segment(1) as the selected one,
        // so the two must be changed together.
        picker = new SegmentedPicker(u"Position"_qs, {u"Left"_qs, u"Bottom"_qs, u"Right"_qs}, bound(edge), true);
        toggle = new ReadableToggle(u"Show border"_qs, bound(border));
        auto* buttons = new QHBoxLayout;
        plain = new QPushButton(u"Revert"_qs);
        flat = new QPushButton(u"How settings are preserved"_qs);
        flat->setFlat(true);
        // Added to the column and not to the card, so this button is seen directly on the window.
        column->addWidget(flat, 0, Qt::AlignLeft);
        apply = new ProminentButton(u"Apply to Dock"_qs, ProminentButton::Role::standard);
        picker2 = new QComboBox;
        picker2->addItems({u"System"_qs, u"Clear"_qs});
        buttons->addWidget(picker);
        buttons->addWidget(picker2);
        widgetSwitch = new ExtrasSwitch(u"Digital Clock"_qs);
        buttons->addWidget(widgetSwitch);
        // The sample paints the same light fill in both schemes and ignores its last argument, so
        // the ring has to come from the button itself.
        sampleWindow = new DemonstrationButton(
            [](QPainter& painter, const QRectF& rect, bool) { painter.fillRect(rect, QColor(0xf4, 0xf4, 0xf4)); },
            QSize(60, 24));
        buttons->addWidget(sampleWindow);
        buttons->addStretch();
        buttons->addWidget(plain);
        buttons->addWidget(apply);
        dashboard->addContent(slider);
        dashboard->addContent(disabledSlider);
        dashboard->addContent(toggle);
        dashboard->addContent(buttons);
        column->addWidget(dashboard);
        window.resize(560, 320);
    }
};

// One place to look for a focus ring: the widget that takes the focus, a point on its edge in
// window coordinates, and a step of one pixel towards its inside.
struct Probe
{
    QWidget* focus;
    QPoint outer;
    QPoint inward;
};

// Positions are worked out at the time of the call, so the window must already be shown and laid
// out. The names appear in failure messages and in the file names of the pictures.
QList<std::pair<QString, Probe>> probes(Controls& controls)
{
    QWidget& window = controls.window;
    // The point lies in the widget's outermost column, so ringAt() expects the ring in the second
    // column and another colour in the third.
    const auto leftMiddle = [&window](QWidget* widget) {
        return widget->mapTo(&window, QPoint(0, widget->height() / 2));
    };
    QSlider* slider = controls.slider->slider();
    const QRect handle = handleOf(slider);
    // The handle is taken as a square, centred in the height of the slider, whose side is the
    // smaller of the two sizes. A handle 20 wide in a slider 24 high has side 20 and starts at row
    // 2; in one 16 high it has side 16 and starts at row 0. The probe walks down from that top
    // edge.
    const int side = std::min(handle.width(), slider->height());
    const QPoint ringTop =
        slider->mapTo(&window, QPoint(handle.x() + handle.width() / 2, (slider->height() - side) / 2));
    QCheckBox* box = controls.toggle->box();
    QStyleOptionButton boxOption;
    boxOption.initFrom(box);
    // The checkbox is probed at its indicator, not at the edge of the whole widget, so the style
    // is asked where the indicator lies.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &boxOption, box);
    QAbstractButton* chosen = controls.picker->segment(1);
    QLineEdit* field = controls.slider->number()->field();
    return {
        {u"preset tile"_qs, {controls.tile, leftMiddle(controls.tile), {1, 0}}},
        {u"slider"_qs, {slider, ringTop, {0, 1}}},
        {u"selected segment"_qs, {chosen, leftMiddle(chosen), {1, 0}}},
        {u"prominent button"_qs, {controls.apply, leftMiddle(controls.apply), {1, 0}}},
        {u"push button"_qs, {controls.plain, leftMiddle(controls.plain), {1, 0}}},
        {u"flat button"_qs, {controls.flat, leftMiddle(controls.flat), {1, 0}}},
        {u"checkbox"_qs, {box, box->mapTo(&window, QPoint(indicator.left(), indicator.center().y())), {1, 0}}},
        {u"number field"_qs, {field, leftMiddle(field), {1, 0}}},
        {u"menu button"_qs, {controls.picker2, leftMiddle(controls.picker2), {1, 0}}},
        {u"widget switch"_qs, {controls.widgetSwitch, leftMiddle(controls.widgetSwitch), {1, 0}}},
        {u"sample window"_qs, {controls.sampleWindow, leftMiddle(controls.sampleWindow), {1, 0}}},
    };
}

// Renders the widget itself, so other windows on the screen do not matter, and drops the alpha
// channel so that each pixel is a plain colour. Callers use widget coordinates as pixel positions
// unscaled, which fits a device pixel ratio of 1.
QImage shot(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestControlsLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The scheme applies to the whole application, so each test and data row, passed or failed,
    // hands on the light one.
    void cleanup() { DockVantrelColorScheme::apply(false); }
    void textsAndBoundariesReachTheirContrast_data();
    void textsAndBoundariesReachTheirContrast();
    void everyFocusedControlShowsARing_data();
    void everyFocusedControlShowsARing();
    void tabKeyPassesScrollAreasToTheirControls();
    void drawnBoundariesStandOutFromTheCard_data();
    void drawnBoundariesStandOutFromTheCard();
    void accentTextsReadOnTheirCard_data();
    void accentTextsReadOnTheirCard();
    void disabledSliderLosesItsAccent_data();
    void disabledSliderLosesItsAccent();
    void scrollBarThumbStandsOutFromItsTrack_data();
    void scrollBarThumbStandsOutFromItsTrack();
};

// Needs no widgets, as it takes every colour from the palette or from functions of it. A row for
// each pair and scheme means that one failure does not hide the others.
void TestControlsLook::textsAndBoundariesReachTheirContrast_data()
{
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("least");

    for (bool dark : {false, true}) {
        const char* scheme = dark ? "dark" : "light";
        const QPalette palette = DockVantrelColorScheme::palette(dark);
        const QColor window = palette.color(QPalette::Window);
        const QColor onCard = card(palette);
        const QColor base = palette.color(QPalette::Base);
        const QColor white(Qt::white);
        const QList<std::tuple<const char*, QColor, QColor, double>> pairs{
            {"text on the window", palette.color(QPalette::WindowText), window, 4.5},
            {"text on a card", palette.color(QPalette::WindowText), onCard, 4.5},
            {"text in a field", palette.color(QPalette::Text), base, 4.5},
            {"text on a button", palette.color(QPalette::ButtonText), palette.color(QPalette::Button), 4.5},
            {"secondary text on the window", palette.color(QPalette::PlaceholderText), window, 4.5},
            {"secondary text on a card", palette.color(QPalette::PlaceholderText), onCard, 4.5},
            {"secondary text in a field", palette.color(QPalette::PlaceholderText), base, 4.5},
            {"a link on the window", palette.color(QPalette::Link), window, 4.5},
            {"a link on a card", palette.color(QPalette::Link), onCard, 4.5},
            {"selected text", palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight), 4.5},
            {"a tooltip", palette.color(QPalette::ToolTipText), palette.color(QPalette::ToolTipBase), 4.5},
            {"the label of a prominent button", white, ProminentButton::fill(ProminentButton::Role::standard, palette),
             4.5},
            {"the label of a destructive button", white,
             ProminentButton::fill(ProminentButton::Role::destructive, palette), 4.5},
            {"a control's outline on the window", DockVantrelStyle::boundary(palette), window, 3},
            {"a control's outline on a card", DockVantrelStyle::boundary(palette), onCard, 3},
            {"a control's outline on a field", DockVantrelStyle::boundary(palette), base, 3},
            {"the focus ring and accent on the window", DockVantrelStyle::focusRing(palette), window, 3},
            {"the focus ring and accent on a card", DockVantrelStyle::focusRing(palette), onCard, 3},
            {"the focus ring in a field", DockVantrelStyle::focusRing(palette), base, 3},
        };
        // The scheme goes into the row's name, as in "dark: text on a card", because each pair
        // appears once in each scheme.
        for (const auto& [name, foreground, background, least] : pairs)
            QTest::addRow("%s: %s", scheme, name) << foreground << background << least;
    }
}

void TestControlsLook::textsAndBoundariesReachTheirContrast()
{
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(double, least);

    const double ratio = contrast(foreground, background);
    if (ratio < least)
        QFAIL(qPrintable(u"%1 on %2 is %3 : 1"_qs.arg(foreground.name(), background.name()).arg(ratio, 0, 'f', 2)));
}

// The data functions of the four tests below that draw in both schemes call this one too, so a row
// added here runs in all of them.
void TestControlsLook::everyFocusedControlShowsARing_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestControlsLook::everyFocusedControlShowsARing()
{
    QFETCH(bool, dark);

    DockVantrelColorScheme::apply(dark);
    Controls controls;
    controls.window.show();
    // Waits for an active window and not just a visible one, since a widget gets the keyboard
    // focus only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&controls.window));
    const QColor accent = DockVantrelStyle::focusRing(controls.window.palette());
    for (const auto& [name, probe] : probes(controls)) {
        // Takes the focus off the previous control, so that the first image shows this one without
        // it.
        controls.window.setFocus();
        QTRY_VERIFY(controls.window.hasFocus());
        const QImage before = shot(controls.window);
        // A probe that already finds a ring here would prove nothing later, for instance if it hit
        // a spot that has the accent colour anyway.
        if (ringAt(before, probe.outer, probe.inward, accent))
            QFAIL(qPrintable(name + u" shows a ring without the focus"_qs));
        // The reason given is the Tab key, so a control that tells keyboard focus from a mouse
        // click treats this as the keyboard.
        probe.focus->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(probe.focus->hasFocus());
        const QImage after = shot(controls.window);
        // Saved before the check, so a control that fails leaves its picture too. The spaces in
        // the name become hyphens, as in "focus-selected-segment-dark".
        Screenshots::save(after, u"focus-%1-%2"_qs.arg(name, dark ? u"dark"_qs : u"light"_qs).replace(u' ', u'-'));
        if (!ringAt(after, probe.outer, probe.inward, accent))
            QFAIL(qPrintable(name + u" shows no ring with the focus"_qs));
    }
}

void TestControlsLook::tabKeyPassesScrollAreasToTheirControls()
{
    // A scroll area, which has no ring, hands the Tab key to its controls.
    DockVantrelColorScheme::apply(false);
    Controls controls;
    controls.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&controls.window));
    QCOMPARE(controls.scroll->focusPolicy(), Qt::NoFocus);
    // Starting from the window, the first Tab must land on the tile, the first control in the
    // column, without a stop at the scroll area around it.
    controls.window.setFocus();
    QTest::keyClick(&controls.window, Qt::Key_Tab);
    QTRY_VERIFY(controls.tile->hasFocus());
    // One of text alone keeps the focus, with which the keyboard scrolls it.
    QScrollArea text;
    text.setWidget(new QLabel(u"How to turn SIP back on"_qs));
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    QCOMPARE(text.focusPolicy(), Qt::StrongFocus);

    // A page whose controls are made once the area shows, as the Dock page's are.
    QWidget page;
    auto* lines = new QVBoxLayout(&page);
    auto* before = new QPushButton(u"Page"_qs);
    auto* area = new QScrollArea;
    auto* content = new QWidget;
    auto* inside = new QVBoxLayout(content);
    area->setWidgetResizable(true);
    area->setWidget(content);
    lines->addWidget(before);
    lines->addWidget(area);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // The area is already on screen without any control in it when this button arrives, so it has
    // to give up its own place in the Tab order afterwards.
    auto* later = new QPushButton(u"Apply to Dock"_qs);
    inside->addWidget(later);
    // A child added to a visible parent starts hidden, and Tab passes over hidden widgets.
    later->show();
    before->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(before->hasFocus());
    // Between the two buttons lies only the scroll area. If it still took the focus, this one key
    // press would end there and not on the later button.
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(later->hasFocus());
}

void TestControlsLook::drawnBoundariesStandOutFromTheCard_data()
{
    everyFocusedControlShowsARing_data();
}

void TestControlsLook::drawnBoundariesStandOutFromTheCard()
{
    QFETCH(bool, dark);

    DockVantrelColorScheme::apply(dark);
    Controls controls;
    controls.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&controls.window));
    const QImage image = shot(controls.window);
    // The expected colour of the card is calculated rather than read from the image, so all
    // outlines are held against the same background.
    const QColor background = card(controls.window.palette());
    QWidget& window = controls.window;
    QCheckBox* box = controls.toggle->box();
    QLineEdit* field = controls.slider->number()->field();
    // border starts as false and nothing turns the switch on, so both are measured in their off
    // state.
    const QList<std::pair<QString, QRect>> edges{
        {u"unchecked checkbox"_qs, areaIn(window, box)},
        {u"number field"_qs, areaIn(window, field)},
        {u"push button"_qs, areaIn(window, controls.plain)},
        {u"slider handle"_qs, handleIn(window, controls.slider->slider())},
        {u"off switch"_qs, areaIn(window, controls.widgetSwitch)},
    };
    for (const auto& [name, rect] : edges) {
        // One pixel that reaches 3 : 1 between the left edge and the middle is enough, so a thin
        // outline counts as much as a fill.
        const double ratio = edgeContrast(image, rect, background);
        if (ratio < 3)
            QFAIL(qPrintable(u"the %1's outline is %2 : 1 on the card"_qs.arg(name).arg(ratio, 0, 'f', 2)));
    }
}

void TestControlsLook::accentTextsReadOnTheirCard_data()
{
    everyFocusedControlShowsARing_data();
}

void TestControlsLook::accentTextsReadOnTheirCard()
{
    QFETCH(bool, dark);

    DockVantrelColorScheme::apply(dark);
    // Takes the first widget of the list, which must therefore not be empty.
    DockWidgetCell cell(DockWidget::allCases().first());
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    // Found by its object name, so the cell has to keep that name for this part.
    auto* added = cell.findChild<QWidget*>(u"addedToDock"_qs);
    QVERIFY(added);
    QLabel* text = nullptr;
    for (QLabel* label : added->findChildren<QLabel*>())
        if (label->text() == u"Added to Dock"_qs)
            text = label;
    QVERIFY(text);
    // The text colour comes from the label's palette and not from pixels, because smoothed letters
    // blend into the background and would give too low a ratio. foregroundRole() picks the role
    // the label really draws with.
    const double ratio = contrast(text->palette().color(text->foregroundRole()), card(cell.palette()));
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
}

void TestControlsLook::disabledSliderLosesItsAccent_data()
{
    everyFocusedControlShowsARing_data();
}

void TestControlsLook::disabledSliderLosesItsAccent()
{
    QFETCH(bool, dark);

    DockVantrelColorScheme::apply(dark);
    Controls controls;
    controls.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&controls.window));
    const QImage image = shot(controls.window);
    Screenshots::save(image, dark ? u"sliders-dark"_qs : u"sliders-light"_qs);
    // The colour of the active group is named outright, so the accent does not depend on whether
    // the window is active at this moment.
    const QColor accent = controls.window.palette().color(QPalette::Active, QPalette::Highlight);
    // Shows that the count does find the accent on an enabled slider; without this, the zero on
    // the next line could also come from a wrong colour or area.
    QVERIFY(accentPixels(image, areaIn(controls.window, controls.slider->slider()), accent) > 10);
    QCOMPARE(accentPixels(image, areaIn(controls.window, controls.disabledSlider->slider()), accent), 0);
    // The handle fades with the slider: its outline no longer stands out as an enabled one does.
    const QColor background = card(controls.window.palette());
    const QRect enabledHandle = handleIn(controls.window, controls.slider->slider());
    const QRect disabledHandle = handleIn(controls.window, controls.disabledSlider->slider());
    // The gap of 0.5 keeps a tiny difference from passing: if the enabled handle reaches 3.4 : 1,
    // the disabled one must stay below 2.9 : 1.
    QVERIFY(edgeContrast(image, disabledHandle, background) < edgeContrast(image, enabledHandle, background) - 0.5);
}

void TestControlsLook::scrollBarThumbStandsOutFromItsTrack_data()
{
    everyFocusedControlShowsARing_data();
}

void TestControlsLook::scrollBarThumbStandsOutFromItsTrack()
{
    QFETCH(bool, dark);

    DockVantrelColorScheme::apply(dark);
    QScrollArea area;
    auto* tall = new QLabel(u"Tall"_qs);
    // Far taller than the area's 300 pixels, so the vertical bar has a range to scroll, while 200
    // pixels of width fit into 240.
    tall->setMinimumSize(200, 2000);
    area.setWidget(tall);
    area.resize(240, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    const QImage image = shot(area);
    QScrollBar* bar = area.verticalScrollBar();
    QStyleOptionSlider option;
    // Filled by hand as in handleOf(), since the bar's own method is protected. initFrom() sets
    // neither orientation nor range, and the option's default orientation is horizontal.
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    option.subControls = QStyle::SC_All;
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const QPoint origin = bar->mapTo(&area, QPoint(0, 0));
    const QColor thumbColour = image.pixelColor(origin + thumb.center());
    // The bar stands at its start, so the track lies below the thumb. A thumb in proportion is
    // about 45 pixels long, as 300 of 2000 are in view, so a point 40 pixels under its end is
    // still well inside the bar.
    const QColor trackColour = image.pixelColor(origin + QPoint(thumb.center().x(), thumb.bottom() + 40));
    const double ratio = contrast(thumbColour, trackColour);
    QVERIFY2(ratio >= 3, qPrintable(u"the thumb is %1 : 1 on its track"_qs.arg(ratio, 0, 'f', 2)));
}

// The widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestControlsLook)
#include "tst_ControlsLook.moc"
