/*
 * Converts between whole slider positions and values of a rule's range, and gives accessibility
 * the shown value instead of the position. Reads from accessibility go to shownValue and
 * shownText; its writes go through moveTo to setValue, as other moves do. The owner reports a
 * changed value with announce.
 */
#include "ValueSlider.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>
#include <cmath>

namespace {

// The positions of a slider whose step is 0 or less.
constexpr int freePositions = 1000;

class ValueSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ValueSliderAccessible(ValueSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The value interface is a second base class, so the cast must yield that base's own
        // address.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return slider()->shownText();
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return slider()->shownValue(); }
    void setCurrentValue(const QVariant& value) override { slider()->moveTo(value.toDouble()); }
    QVariant maximumValue() const override { return slider()->rule().upper(); }
    QVariant minimumValue() const override { return slider()->rule().lower(); }

    QVariant minimumStepSize() const override
    {
        const NumberRule& rule = slider()->rule();
        // Without a step, one position counts as the step: a range of 0 to 50 gives 0.05.
        return rule.step() > 0 ? rule.step() : (rule.upper() - rule.lower()) / freePositions;
    }

private:
    ValueSlider* slider() const { return static_cast<ValueSlider*>(widget()); }
};

QAccessibleInterface* accessibleOf(const QString& className, QObject* object)
{
    // Null for other classes lets Qt go on to its other factories.
    if (className == QLatin1String("ValueSlider"))
        if (auto* slider = qobject_cast<ValueSlider*>(object))
            return new ValueSliderAccessible(slider);
    return nullptr;
}

} // namespace

ValueSlider::ValueSlider(const NumberRule& rule, const QString& suffix, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), m_rule(rule), m_suffix(suffix), m_announced(rule.lower())
{
    // Factories serve the whole process, so only the first slider installs this one.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    Q_UNUSED(installed);
    const double span = m_rule.upper() - m_rule.lower();
    // A range of 2 to 12 in steps of 0.5 gives 20, hence positions 0 to 20.
    const int positions = m_rule.step() > 0 ? int(std::lround(span / m_rule.step())) : freePositions;
    // At least 1, since valueAt divides by maximum().
    setRange(0, std::max(positions, 1));
}

double ValueSlider::valueAt(int position) const
{
    // On 2 to 12 with 20 positions, position 5 is 2 + 10 * 5 / 20 = 4.5.
    const double v = m_rule.lower() + (m_rule.upper() - m_rule.lower()) * position / maximum();
    return std::clamp(v, m_rule.lower(), m_rule.upper());
}

int ValueSlider::positionOf(double value) const
{
    const double span = m_rule.upper() - m_rule.lower();
    // Written as a negation so that a NaN span is caught along with an empty one.
    if (!(span > 0) || !std::isfinite(value))
        return 0;
    // On the same range 4.6 gives 5.2, so position 5; values outside land on the nearer end.
    return int(std::lround((std::clamp(value, m_rule.lower(), m_rule.upper()) - m_rule.lower()) / span * maximum()));
}

void ValueSlider::setShown(std::function<double()> shown)
{
    m_shown = std::move(shown);
    // Taken without an event, so that announce reports only what changes from here on.
    m_announced = shownValue();
}

double ValueSlider::shownValue() const
{
    return m_shown ? m_shown() : valueAt(value());
}

QString ValueSlider::shownText() const
{
    if (m_shownText)
        return m_shownText();
    return NumberRule::text(shownValue(), locale()) + m_suffix;
}

void ValueSlider::moveTo(double value)
{
    if (isEnabled() && std::isfinite(value))
        setValue(positionOf(value));
}

void ValueSlider::announce()
{
    const double shown = shownValue();
    if (shown == m_announced)
        return;
    // Remembered even when no accessibility client is active, so one that starts later is not told
    // of old changes.
    m_announced = shown;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, shown);
        QAccessible::updateAccessibility(&event);
    }
}
