#pragma once

#include <QList>
#include <functional>
#include <optional>

// The case among cases whose raw value (rawValueOf applied to it) is raw; none when no case has it.
template <class Case, class RawValueOf, class Raw>
std::optional<Case> caseWithRawValue(const QList<Case>& cases, RawValueOf rawValueOf, const Raw& raw)
{
    for (const Case& candidate : cases) {
        if (std::invoke(rawValueOf, candidate) == raw)
            return candidate;
    }
    return std::nullopt;
}
