/*
 * Paints check boxes, button panels, field frames, horizontal sliders and scroll bar thumbs itself
 * and leaves the rest to Fusion. The three draw overrides pick a private painter by element or
 * control; these take outlines from boundary() and accents from the active highlight, and add
 * drawFocusRing() last where the control can have focus. The sizes from pixelMetric() include the
 * room that ring needs. Separately, polish() installs the style as an event filter on scroll
 * areas, and eventFilter() passes keyboard focus on from an area that holds controls.
 */
#include "DockVantrelStyle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace {

// Includes the ring's room: with an inset of 3 on both sides the drawn box is 14 pixels wide.
constexpr int indicatorSide = 20;
// Likewise leaves a knob of 16 pixels inside a ring of 22.
constexpr int sliderThickness = 22;
constexpr qreal trackHeight = 4;

// Scales the alpha the colour already has, so fading a translucent colour makes it fainter still.
QColor faded(QColor colour, double alpha = 0.45)
{
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

// Blends each channel linearly and returns an opaque colour: white to black by 0.56 gives 0.44 in
// each channel.
QColor mixed(const QColor& from, const QColor& to, double amount)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * amount),
                            float(from.greenF() + (to.greenF() - from.greenF()) * amount),
                            float(from.blueF() + (to.blueF() - from.blueF()) * amount));
}

// A disabled control gets no ring even if its state still carries focus.
bool focused(const QStyleOption* option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_Enabled);
}

} // namespace

// The proxy style takes ownership of the Fusion style made here.
DockVantrelStyle::DockVantrelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QColor DockVantrelStyle::boundary(const QPalette& palette)
{
    // Reads the active group whatever group the palette is set to, so outlines do not change when
    // the window loses focus; callers fade the result for disabled controls.
    return mixed(palette.color(QPalette::Active, QPalette::Window),
                 palette.color(QPalette::Active, QPalette::WindowText), 0.56);
}

QColor DockVantrelStyle::focusRing(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Highlight);
}

void DockVantrelStyle::drawFocusRing(QPainter* painter, const QRectF& rect, qreal radius, const QPalette& palette)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(focusRing(palette), 2));
    // The 2-pixel pen is centred on its path, so moving the path in by 1 makes the ring cover
    // exactly the outer 2 pixels of rect. Shapes inset by focusInset, 3, then keep a 1-pixel gap
    // from it.
    painter->drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius, radius);
    painter->restore();
}

void DockVantrelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    switch (element) {
    case PE_IndicatorCheckBox:
        drawCheckBox(option, painter);
        return;
    case PE_PanelButtonCommand:
        drawButtonPanel(option, painter);
        return;
    case PE_PanelLineEdit:
        // A line edit without a frame reports a line width of 0 and is left to the base style, so
        // no second outline appears inside a control that embeds one.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0) {
            drawFieldFrame(option, painter);
            return;
        }
        break;
    case PE_FrameFocusRect:
        // Push buttons and checkboxes draw their ring with their bezel or box.
        if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QCheckBox*>(widget))
            return;
        drawFocusRing(painter, QRectF(option->rect), 4, option->palette);
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void DockVantrelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    // The base draws first so that the ring lies on top of the button.
    QProxyStyle::drawControl(element, option, painter, widget);
    // A flat button draws no bezel to carry the ring.
    if (element == CE_PushButton && focused(option))
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && (button->features & QStyleOptionButton::Flat))
            drawFocusRing(painter, QRectF(option->rect), 6, option->palette);
}

void DockVantrelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const
{
    if (control == CC_Slider) {
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
            slider && slider->orientation == Qt::Horizontal) {
            drawSlider(slider, painter, widget);
            return;
        }
    }
    // The thumb and the ring are painted over what the base has drawn, so this call has to come
    // before them.
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ScrollBar)
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
            drawScrollBarThumb(bar, painter, widget);
    if (control == CC_ComboBox && focused(option))
        drawFocusRing(painter, QRectF(option->rect), 4, option->palette);
}

void DockVantrelStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (auto* area = qobject_cast<QScrollArea*>(widget)) {
        // Every scroll area is watched, even one without controls now, because they may be added
        // later; eventFilter() asks again when focus arrives.
        area->installEventFilter(this);
        if (holdsControls(area))
            area->setFocusPolicy(Qt::NoFocus);
    }
}

void DockVantrelStyle::unpolish(QWidget* widget)
{
    if (qobject_cast<QScrollArea*>(widget))
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

// Looks at the descendants of the area's content widget for one that Tab can reach. Visibility is
// judged relative to the window, so a control counts before the window is first shown, but not
// while it or a parent inside is hidden.
bool DockVantrelStyle::holdsControls(const QScrollArea* area)
{
    if (!area->widget())
        return false;
    const QList<QWidget*> inside = area->widget()->findChildren<QWidget*>();
    return std::any_of(inside.cbegin(), inside.cend(), [](const QWidget* child) {
        return (child->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && child->isVisibleTo(child->window());
    });
}

bool DockVantrelStyle::eventFilter(QObject* watched, QEvent* event)
{
    // A scroll area shows no focus of its own and scrolls to whichever of its controls takes the focus (and with
    // one of them the keys that scroll): the Tab key goes on to its controls, also when they came after the area
    // was first shown. One of text alone keeps the focus, which is how the keyboard scrolls it.
    if (event->type() == QEvent::FocusIn) {
        auto* area = qobject_cast<QScrollArea*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only Tab and Shift+Tab are passed on; focus given by a click or by code stays with the
        // area.
        if (area && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && holdsControls(area)) {
            // From now on the area is no Tab stop, so the next pass goes by it without this
            // detour.
            area->setFocusPolicy(Qt::NoFocus);
            const bool forward = reason == Qt::TabFocusReason;
            // The focus chain is a ring, so coming back to the area means that no widget could
            // take the focus, and the walk ends.
            for (QWidget* next = forward ? area->nextInFocusChain() : area->previousInFocusChain(); next != area;
                 next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
                if ((next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && next->isVisible() && next->isEnabled()) {
                    // Handing on the original reason lets a nested scroll area recognise the Tab
                    // and pass the focus on in turn.
                    next->setFocus(reason);
                    break;
                }
            }
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

int DockVantrelStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return indicatorSide;
    case PM_SliderThickness:
    case PM_SliderLength:
    case PM_SliderControlThickness:
        return sliderThickness;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void DockVantrelStyle::drawCheckBox(const QStyleOption* option, QPainter* painter) const
{
    const QPalette& palette = option->palette;
    const bool enabled = option->state & State_Enabled;
    // A partly checked box counts as on: it gets the accent fill, and only its mark differs.
    const bool on = option->state & (State_On | State_NoChange);
    const QRectF whole(option->rect);
    const qreal side = std::min(whole.width(), whole.height()) - 2 * focusInset;
    // Centres the square in the rect: in a 20 by 20 rect it runs from 3 to 17 both ways.
    const QRectF box(whole.center().x() - side / 2, whole.center().y() - side / 2, side, side);
    QColor fill = on ? palette.color(QPalette::Active, QPalette::Highlight) : palette.color(QPalette::Base);
    // Taken before the fill is darkened, so the edge of a checked box keeps the plain accent while
    // pressed.
    QColor edge = on ? fill : boundary(palette);
    if (option->state & State_Sunken)
        fill = fill.darker(110);
    if (!enabled) {
        fill = on ? faded(fill) : palette.color(QPalette::Disabled, QPalette::Base);
        edge = faded(edge);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(edge, 1));
    painter->setBrush(fill);
    // The half-pixel inset keeps the 1-pixel outline inside the box and on whole pixels.
    painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QPen mark(enabled ? palette.color(QPalette::Active, QPalette::HighlightedText) : faded(Qt::white, 0.8), 2);
    mark.setCapStyle(Qt::RoundCap);
    mark.setJoinStyle(Qt::RoundJoin);
    painter->setPen(mark);
    // Places the mark's points as fractions of the box, so the mark scales with it: 0.5 across a
    // 14-pixel box starting at 3 is 10.
    const auto at = [&box](qreal x, qreal y) {
        return QPointF(box.left() + box.width() * x, box.top() + box.height() * y);
    };
    if (option->state & State_NoChange)
        painter->drawLine(at(0.28, 0.5), at(0.72, 0.5));
    else if (option->state & State_On)
        painter->drawPolyline(QList<QPointF>{at(0.26, 0.52), at(0.43, 0.7), at(0.75, 0.3)});
    painter->restore();
    if (focused(option))
        drawFocusRing(painter, whole, 6, palette);
}

void DockVantrelStyle::drawButtonPanel(const QStyleOption* option, QPainter* painter) const
{
    const QPalette& palette = option->palette;
    const bool enabled = option->state & State_Enabled;
    const QRectF whole(option->rect);
    // The bezel shrinks by 2 pixels a side when focus arrives, making room for the ring. The extra
    // half pixel puts the outline's outer edge at 3, just clear of the ring's inner edge at 2.
    const qreal inset = focused(option) ? focusInset + 0.5 : 1.5;
    const QRectF bezel = whole.adjusted(inset, inset, -inset, -inset);
    QColor fill = palette.color(QPalette::Button);
    // A checked segment is given the accent as its button colour: its edge is its fill.
    const bool accented = fill == palette.color(QPalette::Active, QPalette::Highlight);
    // Settled before the pressed state darkens the fill, so the edge keeps its colour during a
    // press.
    QColor edge = accented ? fill : boundary(palette);
    if (option->state & State_Sunken)
        fill = fill.darker(112);
    if (!enabled)
        edge = faded(edge);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(edge, 1));
    painter->setBrush(fill);
    painter->drawRoundedRect(bezel, 4, 4);
    painter->restore();
    if (focused(option))
        drawFocusRing(painter, whole, 6, palette);
}

void DockVantrelStyle::drawFieldFrame(const QStyleOption* option, QPainter* painter) const
{
    const QPalette& palette = option->palette;
    const bool enabled = option->state & State_Enabled;
    const QRectF whole(option->rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(enabled ? boundary(palette) : faded(boundary(palette)), 1));
    painter->setBrush(palette.brush(QPalette::Base));
    painter->drawRoundedRect(whole.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter->restore();
    // Drawn last because it runs along the same edge as the 1-pixel outline and covers it.
    if (focused(option))
        drawFocusRing(painter, whole, 3.5, palette);
}

void DockVantrelStyle::drawSlider(const QStyleOptionSlider* option, QPainter* painter, const QWidget* widget) const
{
    const QPalette& palette = option->palette;
    const bool enabled = option->state & State_Enabled;
    const QRectF groove = subControlRect(CC_Slider, option, SC_SliderGroove, widget);
    const QRectF handle = subControlRect(CC_Slider, option, SC_SliderHandle, widget);
    // The ring stays inside the slider, whose handle may reach past its edge.
    const QRectF whole(option->rect);
    // The lower of handle width and slider height bounds the ring: a 22-pixel handle in a slider
    // 18 high gives a ring of 18 and a knob of 12.
    const qreal side = std::min(handle.width(), whole.height());
    const QRectF ring(handle.center().x() - side / 2, whole.center().y() - side / 2, side, side);
    const QRectF knob = ring.adjusted(focusInset, focusInset, -focusInset, -focusInset);
    const QRectF track(groove.left() + 2, groove.center().y() - trackHeight / 2, groove.width() - 4, trackHeight);
    // The two track parts meet under the handle's centre, where the knob is painted over the seam.
    const qreal split = handle.center().x();
    QRectF filled = track;
    QRectF rest = track;
    // An upside-down horizontal slider grows from right to left, so its filled part lies to the
    // right of the handle.
    if (option->upsideDown) {
        filled.setLeft(split);
        rest.setRight(split);
    } else {
        filled.setRight(split);
        rest.setLeft(split);
    }
    const QColor edge = boundary(palette);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(enabled ? edge : faded(edge, 0.35));
    painter->drawRoundedRect(rest, trackHeight / 2, trackHeight / 2);
    // When disabled, both parts get the same faded colour, so the track no longer shows the
    // accent.
    painter->setBrush(enabled ? palette.color(QPalette::Active, QPalette::Highlight) : faded(edge, 0.35));
    painter->drawRoundedRect(filled, trackHeight / 2, trackHeight / 2);
    painter->setPen(QPen(enabled ? edge : faded(edge), 1));
    painter->setBrush(enabled ? palette.color(QPalette::Button) : palette.color(QPalette::Window));
    painter->drawEllipse(knob.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
    // drawFocusRing() moves its path in by 1, so a side of 22 leaves 20 and a radius of 10 makes
    // it a full circle.
    if (focused(option))
        drawFocusRing(painter, ring, side / 2 - 1, palette);
}

// Draws nothing when the range is empty, as there is nothing to scroll, or when the option does
// not ask for the thumb.
void DockVantrelStyle::drawScrollBarThumb(const QStyleOptionSlider* option, QPainter* painter,
                                          const QWidget* widget) const
{
    // Fusion's thumb is all but the colour of its track; this one is drawn in the boundary colour over it.
    if (!(option->subControls & SC_ScrollBarSlider) || option->maximum <= option->minimum)
        return;
    const QRectF thumb = subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget);
    const bool vertical = option->orientation == Qt::Vertical;
    // Trims 3 pixels from each long side and 1 from each end: a vertical thumb of 14 by 40 is
    // drawn as 8 by 38.
    const QRectF drawn = vertical ? thumb.adjusted(3, 1, -3, -1) : thumb.adjusted(1, 3, -1, -3);
    // A thumb thinner than the trim would come out with no or negative size.
    if (drawn.width() <= 0 || drawn.height() <= 0)
        return;
    QColor fill = boundary(option->palette);
    // Disabled wins over pressed, and a press darkens the thumb only when the thumb itself is the
    // active part, not an arrow or the track.
    if (!(option->state & State_Enabled))
        fill = faded(fill);
    else if (option->activeSubControls & SC_ScrollBarSlider && option->state & State_Sunken)
        fill = mixed(fill, option->palette.color(QPalette::Active, QPalette::WindowText), 0.3);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    const qreal radius = std::min(drawn.width(), drawn.height()) / 2;
    painter->drawRoundedRect(drawn, radius, radius);
    painter->restore();
}
