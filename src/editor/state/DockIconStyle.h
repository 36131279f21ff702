#pragma once

#include "model/DockAppIcon.h"
#include "model/DockThemeDetails.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The icon part of a look as the Dock Icons page edits it: the global shape and colour effect, labels, badges,
// shadows and the per-app shapes. Plain functions over DockThemeDetails; the editor's root hands them its fields.
class DockIconStyle
{
public:
    // The per-app shapes of a list in order: the lower-cased bundle identifier to its percent; an entry with a
    // percent sets its key, one without a percent is left out.
    static QMap<QString, int> shapes(const std::optional<QList<DockAppIcon>>& appIcons);

    // Whether the draft's icon style differs from the applied one. Badge colour counts only while both use a
    // custom badge, shadow values only while both use shadows.
    static bool changed(const DockThemeDetails& applied, const DockThemeDetails& draft);

    // Copies the icon style of source into target: the global style, and per-app entries that keep target's
    // artwork replacements (with source's shape for them) and take source's shaped apps. Returns nothing on
    // success, else the sentence to show with target unchanged.
    static std::optional<QString> merge(const DockThemeDetails& source, DockThemeDetails& target);

    static QString limitMessage();
    static QString unreadableOriginalMessage(const QString& appName);
};
