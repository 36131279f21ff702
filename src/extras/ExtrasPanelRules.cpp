/*
 * Turns permission flags, the engine's status and the number of selected widgets into texts,
 * symbol names and an enabled state. The functions keep no state of their own, and ExtrasPanel
 * asks again at each refresh.
 */
#include "ExtrasPanelRules.h"

QString ExtrasPanelRules::hoverStatusLine(bool showHoverPreviews, bool hasAccessibility, bool hasScreenRecording,
                                          DockHoverPreviews::Status status)
{
    if (!showHoverPreviews)
        return QStringLiteral("Off");
    // Both permissions together must be tested before either one alone: with both granted, the
    // next test would match too and report Accessibility as missing.
    if (hasAccessibility && hasScreenRecording)
        return DockHoverPreviews::text(status);
    if (hasScreenRecording)
        return QStringLiteral("Accessibility access required. Window previews aren\u2019t active yet.");
    if (hasAccessibility)
        return QStringLiteral("Screen Recording access required. Window previews aren\u2019t active yet.");
    return QStringLiteral(
        "Accessibility and Screen Recording access required. Window previews aren\u2019t active yet.");
}

QString ExtrasPanelRules::permissionLabel(bool granted)
{
    return granted ? QStringLiteral("Granted") : QStringLiteral("Access needed");
}

QString ExtrasPanelRules::permissionSymbol(bool granted)
{
    return granted ? QStringLiteral("checkmark.circle") : QStringLiteral("info.circle");
}

QString ExtrasPanelRules::grantButtonText()
{
    return QStringLiteral("Grant Access\u2026");
}

QString ExtrasPanelRules::grantAccessibleName(const QString& permission)
{
    return QStringLiteral("Grant ") + permission + QStringLiteral(" Access");
}

bool ExtrasPanelRules::loginToggleEnabled(qsizetype selectedWidgets)
{
    return selectedWidgets > 0;
}

QString ExtrasPanelRules::loginToggleHelp(qsizetype selectedWidgets)
{
    // Goes through loginToggleEnabled(), so the explanation appears exactly when the toggle is
    // disabled: 0 widgets give the text, 1 or more give none.
    return loginToggleEnabled(selectedWidgets) ? QString() : QStringLiteral("Enable a widget to use this option.");
}
