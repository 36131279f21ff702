#pragma once

#include "DockPreviewTab.h"
#include "platform/AXUIElement.h"
#include "platform/RunningApplications.h"
#include "platform/ShareableWindow.h"

#include <QList>
#include <QString>
#include <optional>

class DockWindowRaise;
class QObject;

// One previewable window of the hovered app, as the window catalog lists it.
struct DockPreviewWindow
{
    // The record's position in the catalog's list: 0, 1, 2, … in list order.
    int id = 0;
    // Never empty: "Untitled Window" when no title is known.
    QString title;
    // The capture source; absent for windows listed from the Accessibility interface alone.
    std::optional<ShareableWindow> window;
    // The app's Accessibility window; absent for a capture that no Accessibility window matched.
    std::optional<AXUIElement> element;
    bool minimized = false;
    // In tab-bar order; empty when the window has fewer than two tabs.
    QList<DockPreviewTab> tabs;

    bool operator==(const DockPreviewWindow&) const = default;

    // Starts bringing this window of app to the front and selecting the tab, on the main thread; the raise
    // reports its answer with DockWindowRaise::finished and then deletes itself; it goes with its parent.
    DockWindowRaise* open(const RunningApplications::Application& app, const std::optional<DockPreviewTab>& tab,
                          QObject* parent = nullptr) const;
};
