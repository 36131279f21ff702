#pragma once

#include "model/DockAppIcon.h"
#include "model/DockThemeDetails.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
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
    // artwork replacements (with source's shape for them) and take source's shaped apps. A shaped replacement of
    // source whose app is no longer installed is left out, and its app's name added to skipped. Returns nothing on
    // success, else the sentence to show with target unchanged.
    static std::optional<QString> merge(const DockThemeDetails& source, DockThemeDetails& target,
                                        QStringList* skipped = nullptr);
    // The status line's sentence for the apps merge left out.
    static QString skippedMessage(const QStringList& appNames);

    // Puts artwork on the app's Dock tile in details, or the app's own icon (own, which may be missing) for no
    // artwork, keeping the entry's shape; an entry with neither artwork nor shape goes. Returns the sentence
    // when the entry is not valid or would be one past the limit, with details unchanged.
    static std::optional<QString> setArtwork(DockThemeDetails& details, const QString& bundleIdentifier,
                                             const QString& appName, const std::optional<DockArtwork>& artwork,
                                             const std::optional<DockArtwork>& own);

    // The icon-theme sheet's theme staged into the draft: its shape (when it has one; 0 clears the global shape)
    // and its effect without the shape (none for Original).
    static void stage(const IconTheme& theme, DockThemeDetails& draft);

    static QString limitMessage();
    static QString unreadableOriginalMessage(const QString& appName);
    static QString invalidArtworkMessage() { return QStringLiteral("Couldn’t use that artwork as a Dock icon."); }
    static QString noBundleIdentifierMessage()
    {
        return QStringLiteral("Couldn’t read that application’s bundle identifier.");
    }
    static QString folderArtworkMessage() { return QStringLiteral("Dock artwork is available for apps only."); }
    static QString stagedMessage() { return QStringLiteral("Choose Apply to Dock to use the icon theme."); }
};
