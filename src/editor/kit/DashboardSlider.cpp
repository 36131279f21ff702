/*
 * Joins a slider and a number field over one bound value. Moving the slider writes the value and
 * refreshes the number, while refresh sets both from the binding. The title is fitted to its fixed
 * column separately, at the start and on each change of font.
 */
#include "DashboardSlider.h"

#include "NumericValue.h"
#include "ValueSlider.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

namespace {

// The same for each row, so that sliders stacked above one another start at the same place.
constexpr int titleWidth = 96;

} // namespace

DashboardSlider::DashboardSlider(const QString& title, EditorBinding<double> value, const NumberRule& rule,
                                 const QString& suffix, QWidget* parent)
    : QWidget(parent), m_value(value), m_fullTitle(title), m_title(new QLabel), m_slider(new ValueSlider(rule, suffix)),
      m_number(nullptr)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFixedWidth(titleWidth);
    fitTitle();
    m_slider->setShown(m_value);
    m_slider->setAccessibleName(title);
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_number = new NumericValue(title, value, rule, suffix);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addWidget(m_slider, 1, Qt::AlignVCenter);
    row->addWidget(m_number, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_slider, &QSlider::valueChanged, this, [this](int at) {
        m_value.write(m_slider->valueAt(at));
        m_number->refresh();
        m_slider->announce();
    });
    refresh();
}

void DashboardSlider::refresh()
{
    // Without this, setValue would write the value of the slider's position back, replacing a
    // bound value that lies between two steps.
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(m_slider->positionOf(m_value()));
    m_number->refresh();
    m_slider->announce();
}

void DashboardSlider::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitTitle();
}

void DashboardSlider::fitTitle()
{
    // Starts from the row's own font, not the label's already shrunk one, so repeated fitting does
    // not make the title smaller and smaller.
    const auto [shrunk, text] = fitted(font(), m_fullTitle, titleWidth);
    m_title->setFont(shrunk);
    m_title->setText(text);
    // The full title is offered as a tooltip only when it had to be cut.
    m_title->setToolTip(text == m_fullTitle ? QString() : m_fullTitle);
}

std::pair<QFont, QString> DashboardSlider::fitted(const QFont& font, const QString& title, int width, double smallest)
{
    QFont shrunk = font;
    const qreal size = font.pointSizeF();
    const qreal wide = QFontMetricsF(font).horizontalAdvance(title);
    // A font set in pixels has a point size of -1; it is not shrunk and the title is only elided.
    if (wide > width && size > 0) {
        const qreal floor = size * smallest;
        // First guess in proportion: a 10 point title 110 wide in a width of 96 starts at about
        // 8.73, with 8 as the floor. The loop then takes off 0.2 at a time.
        qreal next = std::max(floor, size * width / wide);
        shrunk.setPointSizeF(next);
        // Text does not narrow in proportion to its size (hinting, whole pixels): step down until it fits.
        while (next > floor && QFontMetrics(shrunk).horizontalAdvance(title) > width) {
            next = std::max(floor, next - size * 0.02);
            shrunk.setPointSizeF(next);
        }
    }
    return {shrunk, QFontMetrics(shrunk).elidedText(title, Qt::ElideRight, width)};
}
