#pragma once

#include "platform/AXUIElement.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

// One tab of a previewable window.
struct DockPreviewTab
{
    int id = 0;
    QString title;
    bool selected = false;
    AXUIElement element;
};

// The capture source of an on-screen window: the window system's window and its frame (top-left origin).
struct DockCaptureWindow
{
    quint32 windowID = 0;
    QRectF frame;
};

// One previewable window of the hovered app; id is its position in the window list.
struct DockPreviewWindow
{
    int id = 0;
    QString title;
    std::optional<DockCaptureWindow> window;
    std::optional<AXUIElement> element;
    bool minimized = false;
    QList<DockPreviewTab> tabs;
};
