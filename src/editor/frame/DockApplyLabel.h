#pragma once

#include <QString>

// The title of the Dock page's Apply button.
class DockApplyLabel
{
public:
    static QString title(bool isSettingsPane, bool hasPendingPreset, bool standardOnly);
};
