#include "DockApplyLabel.h"

QString DockApplyLabel::title(bool isSettingsPane, bool hasPendingPreset, bool standardOnly)
{
    if (standardOnly)
        return QStringLiteral("Apply Standard Settings");
    if (isSettingsPane)
        return QStringLiteral("Apply Changes");
    if (hasPendingPreset)
        return QStringLiteral("Apply Preset");
    return QStringLiteral("Apply to Dock");
}
