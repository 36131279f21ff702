#pragma once

#include "platform/AXUIElement.h"

#include <QString>

// One tab of a previewable window.
struct DockPreviewTab
{
    // The tab's position among the tab elements of its group; skipped elements leave gaps.
    int id = 0;
    // Never empty.
    QString title;
    bool selected = false;
    // The tab button, pressed to select the tab.
    AXUIElement element;

    bool operator==(const DockPreviewTab&) const = default;
};
