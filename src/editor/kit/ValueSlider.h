#pragma once

#include "NumberRule.h"

#include <QSlider>
#include <functional>

// A horizontal slider over a rule's range: its positions are the rule's steps from the lower bound (a thousand
// positions for a rule without a step). To accessibility it is the value its row shows, in the row's unit, never
// its position: "Indicator size" at 4 pt reads 4 and "4 pt", not the sixth step.
class ValueSlider : public QSlider
{
    Q_OBJECT

public:
    ValueSlider(const NumberRule& rule, const QString& suffix, QWidget* parent = nullptr);

    const NumberRule& rule() const { return m_rule; }
    double valueAt(int position) const;
    int positionOf(double value) const;
    // Where the shown value comes from; the value of the position until one is set.
    void setShown(std::function<double()> shown);
    double shownValue() const;
    // The shown value as the row writes it: at most two fraction digits in the widget's locale, then the suffix;
    // or what the text function set gives.
    QString shownText() const;
    void setShownText(std::function<QString()> text) { m_shownText = std::move(text); }
    // Moves to the position of value as a drag there would, when enabled.
    void moveTo(double value);
    // Tells accessibility of a new shown value; call after the shown value changed.
    void announce();

private:
    NumberRule m_rule;
    QString m_suffix;
    std::function<double()> m_shown;
    std::function<QString()> m_shownText;
    double m_announced;
};
