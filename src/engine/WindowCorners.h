#pragma once

#include "ActionResult.h"

#include <QString>
#include <QVariant>
#include <optional>

// The system-wide app-window corner radius: "NSConvolutionOverride1" of the any-application domain.
class WindowCorners
{
public:
    WindowCorners() = delete;

    // The any-application domain's name in managed-preference records.
    static const QString& recordDomain();

    // The value stored under the key now, of any type; invalid when the key is absent.
    static QVariant stored();

    // Stores the radius as a real (0 as 0.01, which the system reads as square corners) or, with no radius,
    // removes the key so that the system's own radius returns; the write counts only when it reads back.
    static ActionResult apply(std::optional<int> radius);
};
