#include "RadiusRow.h"

#include "editor/kit/NumberRule.h"
#include "editor/kit/NumericValue.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SecondaryText.h"
#include "editor/kit/ValueSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

RadiusRow::RadiusRow(const QString& title, EditorBinding<bool> isOn, EditorBinding<double> value, double maximum,
                     QWidget* parent)
    : QWidget(parent), m_isOn(isOn), m_value(value)
{
    const NumberRule rule(0, maximum, 1);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    m_toggle = new ReadableToggle(title, isOn, this);
    stack->addWidget(m_toggle, 0, Qt::AlignLeft);

    m_custom = new QWidget(this);
    auto* row = new QHBoxLayout(m_custom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_slider = new ValueSlider(rule, QStringLiteral(" pt"), m_custom);
    m_slider->setShown(m_value);
    m_slider->setAccessibleName(title);
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_number = new NumericValue(title, value, rule, QStringLiteral("pt"), m_custom);
    row->addWidget(m_slider, 1);
    row->addWidget(m_number);
    stack->addWidget(m_custom);

    m_default = SecondaryText::label(QStringLiteral("Uses the default radius."), QStringLiteral("defaultRadius"), 0.85);
    stack->addWidget(m_default);

    connect(m_slider, &QSlider::valueChanged, this, [this](int at) {
        m_value.write(m_slider->valueAt(at));
        m_number->refresh();
        m_slider->announce();
    });
    refresh();
}

void RadiusRow::refresh()
{
    m_toggle->refresh();
    const bool on = m_isOn();
    m_custom->setVisible(on);
    m_default->setVisible(!on);
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(m_slider->positionOf(m_value()));
    m_number->refresh();
    m_slider->announce();
}
