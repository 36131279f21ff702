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

std::optional<int> WindowCornerChoices::proposedRadius(WindowCornerChoice choice, double radius)
{
    switch (choice) {
    case WindowCornerChoice::systemDefault:
        return std::nullopt;
    case WindowCornerChoice::custom:
        return Numbers::clampedInt(radius, 0, 48);
    case WindowCornerChoice::sharp:
    case WindowCornerChoice::subtle:
    case WindowCornerChoice::rounded:
        break;
    }
    return static_cast<int>(choice);
}

bool WindowCornerChoices::matchesApplied(std::optional<int> proposal, std::optional<double> applied)
{
    if (!proposal || !applied)
        return !proposal && !applied;
    return (*proposal == 0 ? 0.01 : double(*proposal)) == *applied;
}

QString WindowCornerChoices::footnote(bool matchesApplied)
{
    return matchesApplied ? QStringLiteral("The preview matches the saved setting. Open apps load it when they reopen.")
                          : QStringLiteral("Unapplied changes. Open apps load the new radius when they reopen.");
}

QString WindowCornerChoices::appliedMessage(const QString& cornerMessage,
                                            std::optional<std::pair<bool, QString>> finderRestart, bool relaunchesApps)
{
    if (finderRestart)
        return cornerMessage + QLatin1Char(' ') + (finderRestart->first ? QString() : finderRestartFailed) +
               finderRestart->second;
    return relaunchesApps ? cornerMessage : cornerMessage + reopenApps;
}
