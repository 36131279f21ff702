#pragma once

#include "model/DockStyle.h"
#include "model/DockThemeDetails.h"
#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <optional>

// The appearance helper's command line: every option it is given, for the Dock and for Finder.
class HelperCommandLine
{
public:
    struct Arguments
    {
        QStringList arguments;
        int skipped = 0; // per-app icons that did not fit
    };

    // The Dock's: "--glass", the look's radius, the icon catalog folder when there is one, then the options of
    // details (the look's details as the icon catalog left them). Writes the image files the options name into
    // the artwork folder.
    static Result<Arguments> dock(const DockStyle& style, const std::optional<DockThemeDetails>& details,
                                  const std::optional<QString>& catalogFolder);
    // The options of the native-theme settings alone, with the per-app icons that did not fit counted.
    static Result<Arguments> themeOptions(const DockThemeDetails& details);
    // Finder's file-selection corners.
    static QStringList finderSelection(int radius);
    // The layout probe, which reads the Dock's and Finder's executables and changes nothing.
    static QStringList probe() { return {QStringLiteral("--probe")}; }
};
