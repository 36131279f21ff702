#include "WindowCornerChoice.h"

#include "platform/Numbers.h"
#include "platform/PropertyList.h"

#include <cmath>

std::optional<WindowCornerChoice> WindowCornerChoices::fromRawValue(int raw)
{
    for (WindowCornerChoice choice :
         {WindowCornerChoice::sharp, WindowCornerChoice::subtle, WindowCornerChoice::systemDefault,
          WindowCornerChoice::rounded, WindowCornerChoice::custom}) {
        if (static_cast<int>(choice) == raw)
            return choice;
    }
    return std::nullopt;
}

WindowCornerSeed WindowCornerSeed::from(const QVariant& stored)
{
    const std::optional<double> value = PropertyList::number(stored);
    if (!value || std::isnan(*value))
        return {};
    const double rounded = std::round(*value);
    WindowCornerSeed seed;
    seed.appliedRadius = *value;
    seed.radius = Numbers::clampedInt(rounded, 0, 48);
    if (rounded < 0) {
        seed.choice = WindowCornerChoice::custom;
    } else {
        const std::optional<std::int64_t> whole = Numbers::exactInteger(rounded, 0, 48);
        const std::optional<WindowCornerChoice> match =
            whole ? WindowCornerChoices::fromRawValue(static_cast<int>(*whole)) : std::nullopt;
        seed.choice = match.value_or(WindowCornerChoice::custom);
    }
    return seed;
}
