/*
 * Turns typed or computed numbers into storable ones and back into text: the text overload of
 * commit() parses and then defers to the numeric one.
 */
#include "NumberRule.h"

#include <algorithm>
#include <cmath>

// Bounds given in the wrong order are swapped.
NumberRule::NumberRule(double lower, double upper, double step)
    : m_lower(std::min(lower, upper)), m_upper(std::max(lower, upper)), m_step(step)
{
}

std::optional<double> NumberRule::commit(double x) const
{
    if (!std::isfinite(x))
        return std::nullopt;
    double v = x;
    if (m_step > 0 && std::isfinite(m_step)) {
        const double stepped = std::round(x / m_step) * m_step;
        // A huge x over a small step can overflow; x itself is then clamped.
        if (std::isfinite(stepped))
            v = stepped;
    }
    // Clamping comes last, so a bound wins over the step: 11 with step 3 in 0 to 10 rounds to 12
    // and is stored as 10.
    if (v < m_lower)
        v = m_lower;
    if (v > m_upper)
        v = m_upper;
    return v;
}

std::optional<double> NumberRule::commit(const QString& text, const QLocale& locale) const
{
    bool ok = false;
    const double x = locale.toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return commit(x);
}

QString NumberRule::text(double value, const QLocale& locale)
{
    QString shown = locale.toString(value, 'f', 2);
    const QString point = locale.decimalPoint();
    if (shown.contains(point)) {
        while (shown.endsWith(locale.zeroDigit()))
            shown.chop(1);
        if (shown.endsWith(point))
            shown.chop(point.size());
    }
    return shown;
}
