/*
 * Works out what the inspector shows for one entry from the library's present state. First come
 * the lines that tell of a draft, of protection and of the Dock's requirement, then the buttons,
 * where a staged draft replaces the usual choice. The closures refer to the library itself and the
 * buttons' closures hold a copy of the entry, so the library has to outlive the result but the
 * entry passed in does not.
 */
#include "AppIconInspection.h"

#include "model/DockIconItem.h"

QString AppIconInspection::dockLockSymbol(bool sipEnabled)
{
    return sipEnabled ? QStringLiteral("shield") : QStringLiteral("info.circle");
}

// Leaves at one of three points: a folder that can't be customized gets no buttons, an entry with
// a draft gets only those that discard or apply it, and the rest get restoring, choosing and
// revealing as they apply.
AppIconInspection AppIconInspection::of(AppIconLibrary& library, const AppIconEntry& entry)
{
    using Action = AppIconLibrary::Action;
    AppIconInspection view;
    const auto draft = library.drafts().constFind(entry.url());
    const bool hasDraft = draft != library.drafts().cend();
    const std::optional<DockAppIcon> dockIcon = library.appliedDockIcon(entry);
    const bool customised = library.customAppIcons().contains(entry.url());
    const bool protectedEntry = library.isSystemProtected(entry);
    const bool editable = library.editable(entry);
    // An app whose own icon can't be written, even with an administrator's approval, can still
    // have its picture replaced in the Dock. A folder has no such way.
    const bool dockOnly = !editable && !entry.isFolder();
    const std::optional<QString>& requirement = library.inputs().dockRequirement;
    const bool dockReady = library.canApplyDockArtwork();

    view.name = entry.name();
    view.hasDraft = hasDraft;
    view.current = library.currentPicture(entry);
    if (hasDraft) {
        // The condition is the whole of dockIcon || customised, as ?: binds more loosely than ||.
        view.currentLabel = dockIcon || customised ? QStringLiteral("Current") : QStringLiteral("Original");
        view.draft = draft->image;
        // The empty last member is a function that tests false, which makes the inspector draw the
        // line as text and not as a link.
        view.lines.append({draft->artwork.name, std::nullopt, draft->artwork.name, {}});
    }
    if (dockIcon)
        view.lines.append({QStringLiteral("Custom Dock icon"), std::nullopt, QString(), {}});
    if (library.needsAdministrator(entry))
        view.lines.append(
            {QStringLiteral("Requires administrator approval"), QStringLiteral("person.badge.key"), QString(), {}});
    if (dockOnly) {
        if (protectedEntry)
            view.lines.append({QStringLiteral("Protected macOS app"), QStringLiteral("lock"), QString(), {}});
        else
            view.lines.append({QStringLiteral("App icon is read-only for this account"),
                               QStringLiteral("person.badge.key"),
                               QString(),
                               {}});
        // Stands beside either of the lines above, since the Dock's requirement is separate from
        // why the app's own icon is locked.
        if (requirement) {
            view.lines.append({QStringLiteral("Dock replacement · ") + *requirement,
                               dockLockSymbol(library.inputs().sipEnabled),
                               QStringLiteral("Show the requirements for Dock customization"), [&library] {
                                   library.showDockRequirements();
                               }});
        }
        if (DockIconItem::hasLiveArtwork(entry.path()))
            view.lines.append(
                {QStringLiteral("This app’s live icon may override custom artwork."), std::nullopt, QString(), {}});
    } else if (!hasDraft) {
        // The entry is editable or a folder here, so the other branch is left with read-only
        // folders alone.
        if (editable)
            view.lines.append({customised ? QStringLiteral("Custom icon") : QStringLiteral("Original icon"),
                               std::nullopt,
                               QString(),
                               {}});
        else
            view.lines.append({protectedEntry ? QStringLiteral("Protected system folder icon")
                                              : QStringLiteral("Read-only folder icon"),
                               QStringLiteral("info.circle"),
                               QString(),
                               {}});
    }

    // With a draft staged this is left out, so the draft's own buttons stand alone. While the Dock
    // can't take artwork the button is shown but disabled.
    if (dockIcon && !hasDraft) {
        view.restoreDockIcon = Action{QStringLiteral("Restore Dock Icon"), dockReady, false, [&library, entry] {
                                          library.restoreDockIcon(entry);
                                      }};
    }
    // stage() refuses a folder by the same test, so a button to choose an image would lead
    // nowhere.
    if (entry.isFolder() && !library.canCustomize(entry))
        return view;
    if (hasDraft) {
        view.actions.append({QStringLiteral("Discard"), true, false, [&library, entry] {
                                 library.discardDraft(entry);
                             }});
        if (dockOnly) {
            view.actions.append({QStringLiteral("Apply Dock Icon"), dockReady, true, [&library, entry] {
                                     library.applyDraftToDock(entry);
                                 }});
        } else {
            // An app that can be written gets three buttons with a draft: Discard, Dock Only and
            // Apply to App, the last prominent. A folder gets the first and the last.
            if (!entry.isFolder())
                view.actions.append({QStringLiteral("Dock Only"), dockReady, false, [&library, entry] {
                                         library.applyDraftToDock(entry);
                                     }});
            // A copy, because the button runs later, when the draft may have been replaced or
            // removed.
            const QImage image = draft->image;
            view.actions.append({entry.isFolder() ? QStringLiteral("Apply to Folder") : QStringLiteral("Apply to App"),
                                 true, true, [&library, entry, image] {
                                     library.apply(image, entry);
                                 }});
        }
        return view;
    }
    if (customised && editable) {
        view.actions.append(
            {entry.isFolder() ? QStringLiteral("Restore Folder Icon") : QStringLiteral("Restore App Icon"), true, false,
             [&library, entry] {
                 // No image means restoring the original.
                 library.apply(std::nullopt, entry);
             }});
    }
    // Empty also for a read-only app when the Dock has no requirement outstanding; its button then
    // reads "Choose Dock Image…" and is enabled.
    const std::optional<QString> lock = library.artworkLockReason(entry);
    view.actions.append({dockOnly ? QStringLiteral("Choose Dock Image…") : QStringLiteral("Choose Image…"), !lock,
                         false, [&library, entry] {
                             library.chooseImage(entry);
                         }});
    // The lock has disabled the button above, so an entry that macOS doesn't protect still gets
    // one that is enabled.
    if (lock && !protectedEntry)
        view.actions.append({QStringLiteral("Show in Finder"), true, false, [&library, entry] {
                                 library.revealInFinder(entry);
                             }});
    return view;
}
