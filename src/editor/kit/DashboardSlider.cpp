#include "DashboardSlider.h"

#include "NumericValue.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

namespace {

constexpr int titleWidth = 96;
// The positions of a slider whose step is 0 or less.
constexpr int freePositions = 1000;

} // namespace

DashboardSlider::DashboardSlider(const QString& title, EditorBinding<double> value, const NumberRule& rule,
                                 const QString& suffix, QWidget* parent)
    : QWidget(parent), m_value(value), m_rule(rule), m_fullTitle(title), m_title(new QLabel),
      m_slider(new QSlider(Qt::Horizontal)), m_number(nullptr)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFixedWidth(titleWidth);
    fitTitle();
    const double span = m_rule.upper() - m_rule.lower();
    const int positions = m_rule.step() > 0 ? int(std::lround(span / m_rule.step())) : freePositions;
    m_slider->setRange(0, std::max(positions, 1));
    m_slider->setAccessibleName(title);
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_number = new NumericValue(title, value, rule, suffix);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addWidget(m_slider, 1, Qt::AlignVCenter);
    row->addWidget(m_number, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_slider, &QSlider::valueChanged, this, [this](int at) {
        const double v = m_rule.lower() + (m_rule.upper() - m_rule.lower()) * at / m_slider->maximum();
        m_value.write(std::clamp(v, m_rule.lower(), m_rule.upper()));
        m_number->refresh();
    });
    refresh();
}

void DashboardSlider::refresh()
{
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(position(m_value()));
    m_number->refresh();
}

void DashboardSlider::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitTitle();
}

void DashboardSlider::fitTitle()
{
    const auto [shrunk, text] = fitted(font(), m_fullTitle, titleWidth);
    m_title->setFont(shrunk);
    m_title->setText(text);
    m_title->setToolTip(text == m_fullTitle ? QString() : m_fullTitle);
}

std::pair<QFont, QString> DashboardSlider::fitted(const QFont& font, const QString& title, int width, double smallest)
{
    QFont shrunk = font;
    const qreal size = font.pointSizeF();
    const qreal wide = QFontMetricsF(font).horizontalAdvance(title);
    if (wide > width && size > 0) {
        const qreal floor = size * smallest;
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

int DashboardSlider::position(double value) const
{
    const double span = m_rule.upper() - m_rule.lower();
    if (!(span > 0) || !std::isfinite(value))
        return 0;
    return int(
        std::lround((std::clamp(value, m_rule.lower(), m_rule.upper()) - m_rule.lower()) / span * m_slider->maximum()));
}
