/*
 * Derives everything the action bar shows from one Input, without touching widgets or the editor.
 * A value in lockedFeatures acts differently by section: under dockIcons it disables Apply and
 * becomes its help text, while under dock it withholds the background undo and can change the
 * Apply title. It can also disable updating the active profile.
 */
#include "DockActionBar.h"

#include "DockApplyLabel.h"

DockResetArea DockActionBar::resetArea(Section section, DockPane pane)
{
    if (section == Section::dockIcons)
        return DockResetArea::iconStyle;
    // Outside dockIcons only the pane counts, so the section other gets the same answer as dock.
    return pane == DockPane::settings ? DockResetArea::settings : DockResetArea::appearance;
}

QString DockActionBar::resetHelp(DockResetArea area)
{
    switch (area) {
    case DockResetArea::appearance:
        return QStringLiteral("Restore the Dock background, corners, separator, and running indicators.");
    case DockResetArea::settings:
        return QStringLiteral("Undo Dock Vantrel’s layout and behavior changes and remove spacers. Your own Dock "
                              "settings and pinned apps stay.");
    case DockResetArea::iconStyle:
        return QStringLiteral("Restore icon shapes, colors, labels, badges, and shadows.");
    case DockResetArea::iconArtwork:
        break;
    }
    return QString();
}

QString DockActionBar::applyTitle(const Input& input)
{
    if (input.section == Section::dockIcons)
        return input.perAppScope ? QStringLiteral("Apply to Dock") : QStringLiteral("Apply to All Dock Icons");
    // Needs both a lock and standard edits; a lock alone leaves this false.
    const bool standardOnly = input.lockedFeatures.has_value() && input.hasStandardDockEdits;
    return DockApplyLabel::title(input.dockPane == DockPane::settings, input.stagedPresetIsDraft, standardOnly);
}

bool DockActionBar::applyEnabled(const Input& input)
{
    return !dockIconsBlocked(input) && input.hasDockDraft;
}

QString DockActionBar::applyHelp(const Input& input)
{
    // The dereference relies on dockIconsBlocked() being true only when lockedFeatures holds a
    // value.
    return dockIconsBlocked(input) ? *input.lockedFeatures : QString();
}

DockActionBar::Trailing DockActionBar::trailing(const Input& input)
{
    // A draft comes first: with both a draft and a previous background the bar offers Revert, and
    // the undo appears only once the draft is gone.
    if (input.hasDockDraft)
        return Trailing::revert;
    if (input.section == Section::dock && input.dockPane == DockPane::appearance && input.hasPreviousBackground &&
        !input.lockedFeatures)
        return Trailing::undoBackgroundChange;
    return Trailing::upToDate;
}

QList<DockActionBar::MenuEntry> DockActionBar::profileMenu(const Input& input)
{
    QList<MenuEntry> entries{
        {ProfileItem::saveNew, QStringLiteral("Save New Profile…")},
        {ProfileItem::importProfile, QStringLiteral("Import Profile…")},
        {ProfileItem::exportProfile, QStringLiteral("Export Profile…")},
    };
    // Without an active profile the menu ends after three entries; with one it has eight, counting
    // the divider.
    if (!input.activeProfileStyle)
        return entries;
    // A lock disables the update only if the profile's style yields an appearance without its
    // tint. With a lock and no such part, the entry stays enabled.
    const bool nativePart = input.activeProfileStyle->appearanceWithoutTint().has_value();
    entries.append(
        {ProfileItem::update, QStringLiteral("Update Selected Profile"), !(input.lockedFeatures && nativePart)});
    entries.append({ProfileItem::rename, QStringLiteral("Rename Selected Profile…")});
    entries.append({ProfileItem::duplicate, QStringLiteral("Duplicate Selected Profile")});
    entries.append({ProfileItem::divider, QString()});
    entries.append({ProfileItem::remove, QStringLiteral("Delete Selected Profile…"), true, true});
    return entries;
}
