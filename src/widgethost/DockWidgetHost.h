#pragma once

#include "extras/DockWidget.h"

#include <QString>
#include <optional>

// The entry of a widget app: the executable inside "<bundle>/Contents/MacOS" learns its widget from the bundle's
// Info.plist key "DockVantrelWidget" (a widget's raw value) and runs its WidgetHost until it is asked to quit. It
// has no window: the tile is drawn off screen, so it runs without a display. Status 0 in every case.
class DockWidgetHost
{
public:
    static inline const QString widgetKey = QStringLiteral("DockVantrelWidget");

    static int run(int argc, char** argv);

    // The bundle holding the executable: two folders up from it.
    static QString bundlePath(const QString& executable);
    // The widget the bundle's Info.plist names; nothing when the key is missing, not a string or no raw value.
    static std::optional<DockWidget> widget(const QString& bundlePath);
};
