#include "ResetEverything.h"

#include "model/DockLayout.h"

const QStringList& ResetEverything::preferenceKeys()
{
    static const QStringList keys =
        DockLayout::keys() + DockBehavior::keys() + QStringList{QStringLiteral("show-process-indicators")};
    return keys;
}

bool ResetEverything::Steps::allSucceeded() const
{
    return dockSucceeded() && finder && finder->success && windows && windows->success;
}

std::optional<QString> ResetEverything::Steps::failureSentence() const
{
    QStringList failures;
    const auto add = [&failures](const QString& area, const std::optional<Step>& step) {
        if (step && !step->success)
            failures.append(area + step->message);
    };
    add(QStringLiteral("Dock: "), dock);
    add(QStringLiteral("Finder: "), finder);
    add(QStringLiteral("App windows: "), windows);
    if (failures.isEmpty())
        return std::nullopt;
    return someFailed + failures.join(QLatin1Char(' '));
}

ResetEverything::Status ResetEverything::status(const Steps& steps, int iconsLeft)
{
    if (const std::optional<QString> failed = steps.failureSentence())
        return {false, iconsLeft > 0 ? *failed + QLatin1Char(' ') + iconsLeftStep : *failed};
    if (iconsLeft > 0)
        return {false, iconsLeftSentence};
    return {true, undone};
}
