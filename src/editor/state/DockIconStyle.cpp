/*
 * Compares, copies and edits the icon settings of a DockThemeDetails and keeps no state between
 * calls. Per-app entries are matched by bundle identifier regardless of case, either through
 * lower-cased keys or by a case-insensitive compare. merge and setArtwork build their new list on
 * the side and write to the details only after the last check that can fail, so a returned
 * sentence means the details are as they were. merge also reaches outside its arguments: it looks
 * up installed apps and reads their icons.
 */
#include "DockIconStyle.h"

#include "model/DockIconItem.h"
#include "platform/BundleLookup.h"
#include "platform/FileIcons.h"

#include <QSet>

namespace {

// A null image gives no artwork, which merge turns into its failure sentence.
std::optional<DockArtwork> installedArtwork(const QUrl& app)
{
    const QImage image = FileIcons::icon(app.toLocalFile());
    if (image.isNull())
        return std::nullopt;
    return DockIconItem::artwork(image, DockAppIcon::existingAppIconName());
}

// The first entry for the identifier, or null. The pointer leads into the caller's list, so that
// list must outlive it and stay unchanged while it is used.
const DockAppIcon* entryFor(const QList<DockAppIcon>& icons, const QString& bundleIdentifier)
{
    for (const DockAppIcon& icon : icons) {
        if (icon.bundleIdentifier.compare(bundleIdentifier, Qt::CaseInsensitive) == 0)
            return &icon;
    }
    return nullptr;
}

} // namespace

QMap<QString, int> DockIconStyle::shapes(const std::optional<QList<DockAppIcon>>& appIcons)
{
    QMap<QString, int> map;
    // An entry without a percent says nothing about the shape: an earlier entry's shape stays.
    for (const DockAppIcon& icon : appIcons.value_or(QList<DockAppIcon>())) {
        // insert overwrites, so the last percent of an app wins: 20 then 30 gives 30, while 20
        // then none stays 20.
        if (icon.cornerRadiusPercent)
            map.insert(icon.bundleIdentifier.toLower(), *icon.cornerRadiusPercent);
    }
    return map;
}

bool DockIconStyle::changed(const DockThemeDetails& applied, const DockThemeDetails& draft)
{
    if (applied.allIconRadiusPercent != draft.allIconRadiusPercent || applied.iconTheme != draft.iconTheme)
        return true;
    if (applied.hideLabels != draft.hideLabels || applied.customBadge != draft.customBadge)
        return true;
    // Both flags are equal by now, so the draft's alone tells that both looks use a custom badge.
    // The shadow test below relies on the same order.
    if (draft.customBadge && applied.badgeColor != draft.badgeColor)
        return true;
    if (applied.iconShadow != draft.iconShadow)
        return true;
    if (draft.iconShadow &&
        (applied.shadowOpacity != draft.shadowOpacity || applied.shadowRadius != draft.shadowRadius))
        return true;
    // Only identifiers and percents are compared here, so artwork, names and the order of
    // different apps do not count, and an empty list equals none.
    return shapes(applied.appIcons) != shapes(draft.appIcons);
}

std::optional<QString> DockIconStyle::merge(const DockThemeDetails& source, DockThemeDetails& target,
                                            QStringList* skipped)
{
    // Names gather here first, so skipped stays untouched when a later step fails.
    QStringList left;
    const QList<DockAppIcon> sourceIcons = source.appIcons.value_or(QList<DockAppIcon>());
    QList<DockAppIcon> merged;
    QSet<QString> kept;
    for (DockAppIcon icon : target.appIcons.value_or(QList<DockAppIcon>())) {
        // An entry of target without replaced artwork is dropped: its shape is the source's to
        // decide, and the second loop adds it again if the source shapes that app.
        if (!icon.hasCustomArtwork())
            continue;
        const DockAppIcon* shaped = entryFor(sourceIcons, icon.bundleIdentifier);
        // The source decides the shape even when it has none: a replacement at 20 percent whose
        // app the source does not shape ends without a percent.
        icon.cornerRadiusPercent = shaped ? shaped->cornerRadiusPercent : std::nullopt;
        kept.insert(icon.bundleIdentifier.toLower());
        merged.append(icon);
    }
    for (const DockAppIcon& icon : sourceIcons) {
        // Unshaped source entries would bring only artwork, which is not part of the style. Apps
        // already kept from target have their shape from the first loop and must not appear twice.
        if (!icon.cornerRadiusPercent || kept.contains(icon.bundleIdentifier.toLower()))
            continue;
        if (!icon.hasCustomArtwork()) {
            merged.append(icon);
            continue;
        }
        // An app that is gone has no icon of its own to shape: its entry is left out, not the whole style.
        const std::optional<QUrl> app = BundleLookup::urlForApplication(icon.bundleIdentifier);
        if (!app) {
            left.append(icon.appName);
            continue;
        }
        const std::optional<DockArtwork> original = installedArtwork(*app);
        // Unlike a missing app, an installed one whose icon cannot be read fails the whole merge.
        // Nothing has been written to target yet.
        if (!original)
            return unreadableOriginalMessage(icon.appName);
        // The source's replaced artwork does not travel: the entry takes the installed app's own
        // icon with the source's shape. The closing true marks the artwork as the app's own, the
        // field setArtwork fills when it is given no artwork.
        merged.append({icon.bundleIdentifier, icon.appName, *original, icon.cornerRadiusPercent, true});
    }
    // The limit holds for kept and added entries together, so it can be tested only after both
    // loops; exactly the limit passes.
    if (merged.size() > DockAppIcon::limit)
        return limitMessage();

    // Nothing below can fail, so target changes either completely or not at all.
    target.allIconRadiusPercent = source.allIconRadiusPercent;
    target.iconTheme = source.iconTheme;
    target.hideLabels = source.hideLabels;
    target.iconShadow = source.iconShadow;
    target.shadowOpacity = source.shadowOpacity;
    target.shadowRadius = source.shadowRadius;
    target.customBadge = source.customBadge;
    target.badgeColor = source.badgeColor;
    target.appIcons = merged;
    if (skipped)
        skipped->append(left);
    return std::nullopt;
}

QString DockIconStyle::skippedMessage(const QStringList& appNames)
{
    if (appNames.size() == 1)
        return QStringLiteral("Left out the Dock icon of “%1”, which is no longer installed.").arg(appNames.first());
    return QStringLiteral("Left out the Dock icons of %1 apps that are no longer installed: “%2”.")
        .arg(appNames.size())
        .arg(appNames.join(QStringLiteral("”, “")));
}

// Finds the app's entry, then removes, replaces or appends it in a copy of the list, which goes
// back into details only on success.
std::optional<QString> DockIconStyle::setArtwork(DockThemeDetails& details, const QString& bundleIdentifier,
                                                 const QString& appName, const std::optional<DockArtwork>& artwork,
                                                 const std::optional<DockArtwork>& own)
{
    QList<DockAppIcon> icons = details.appIcons.value_or(QList<DockAppIcon>());
    qsizetype found = -1;
    for (qsizetype at = 0; at < icons.size() && found < 0; ++at) {
        if (icons.at(at).bundleIdentifier.compare(bundleIdentifier, Qt::CaseInsensitive) == 0)
            found = at;
    }
    const std::optional<int> shape = found >= 0 ? icons.at(found).cornerRadiusPercent : std::nullopt;
    // Without artwork an entry is worth keeping only for its shape, and then it needs the app's
    // own icon to draw. With a shape of 20 and own present it stays; with own missing it goes, and
    // the 20 with it. Having no entry to remove is a success too.
    if (!artwork && (!own || !shape)) {
        if (found >= 0)
            icons.removeAt(found);
        details.appIcons = icons;
        return std::nullopt;
    }
    // Past the return above, either artwork or own holds a value, so the dereference of own is
    // covered.
    const DockAppIcon entry{bundleIdentifier, appName, artwork ? *artwork : *own, shape, !artwork.has_value()};
    if (!entry.valid())
        return invalidArtworkMessage();
    if (found < 0) {
        // Only a new entry counts against the limit; replacing one works in a full list.
        if (icons.size() >= DockAppIcon::limit)
            return limitMessage();
        icons.append(entry);
    } else {
        icons[found] = entry;
    }
    details.appIcons = icons;
    return std::nullopt;
}

void DockIconStyle::stage(const IconTheme& theme, DockThemeDetails& draft)
{
    // A theme without a shape leaves the draft's global shape alone, 0 clears it, and 30 sets 30.
    if (theme.shape)
        draft.allIconRadiusPercent = *theme.shape == 0 ? std::nullopt : theme.shape;
    // Original is stored as no theme at all. The shape handled above still takes effect.
    if (theme.effect == IconTheme::Effect::original) {
        draft.iconTheme.reset();
        return;
    }
    IconTheme effect = theme;
    // The shape lives in allIconRadiusPercent; left in the theme as well, it would make changed
    // see a difference in iconTheme for a mere change of shape.
    effect.shape.reset();
    draft.iconTheme = effect;
}

QString DockIconStyle::limitMessage()
{
    return QStringLiteral("The theme supports up to %1 individual Dock icons.").arg(DockAppIcon::limit);
}

QString DockIconStyle::unreadableOriginalMessage(const QString& appName)
{
    return QStringLiteral("Couldn’t read the original %1 icon.").arg(appName);
}
