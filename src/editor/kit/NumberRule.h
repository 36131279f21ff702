#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// What a number field stores: a closed range and a step. Committed numbers are rounded to the step (halves away
// from zero) and clamped into the range; a step of 0 or less only clamps, and a number that is not finite is
// dropped.
class NumberRule
{
public:
    NumberRule(double lower, double upper, double step);

    double lower() const { return m_lower; }
    double upper() const { return m_upper; }
    double step() const { return m_step; }

    // The value to store for x, or nothing when x is NaN or an infinity.
    std::optional<double> commit(double x) const;
    // The value to store for the text read as a number of the locale, or nothing when it is no finite number.
    std::optional<double> commit(const QString& text, const QLocale& locale) const;
    // The value shown with at least 0 and at most 2 fraction digits.
    static QString text(double value, const QLocale& locale);

private:
    double m_lower;
    double m_upper;
    double m_step;
};
