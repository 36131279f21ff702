/*
 * Works out the sidebar's contents and row states without keeping any selection or lock of its
 * own. The page lists are fixed and built on first use, while selection and locking are read from
 * the editor at each call. A returned row is therefore a snapshot, to be asked for again after a
 * change.
 */
#include "SidebarRules.h"

#include "Varnokit.h"

const QList<SidebarRules::Group>& SidebarRules::groups()
{
    static const QList<Group> groups{
        {QString(), {EditorSection::overview}},
        {QStringLiteral("Customize"), {EditorSection::dock, EditorSection::icons, EditorSection::appIcons}},
        {QStringLiteral("Extras"), {EditorSection::windowPreviews, EditorSection::widgets}},
        {QStringLiteral("System"), {EditorSection::systemAppearance, EditorSection::permissions}},
    };
    return groups;
}

const QList<EditorSection>& SidebarRules::bottom()
{
    static const QList<EditorSection> bottom{EditorSection::settings, EditorSection::about};
    return bottom;
}

QString SidebarRules::entrySymbol(EditorSection section, const QString& pageSymbol, bool nativeBlocked)
{
    if (section == EditorSection::icons && nativeBlocked)
        return QStringLiteral("shield");
    return pageSymbol;
}

bool SidebarRules::entrySelected(const Varnokit& editor, EditorSection section)
{
    return editor.bindings().section() == section && !editor.state().profiles.selectedProfile;
}

SidebarRules::ProfileRow SidebarRules::profileRow(const Varnokit& editor, const DockProfile& profile)
{
    const std::optional<QString> locked = editor.lockedFeatures();
    // Both conditions are needed: without a lock, or with a style whose appearanceWithoutTint is
    // false, the row keeps its normal symbol and has no tooltip.
    const bool blocked = locked && profile.style.appearanceWithoutTint();
    ProfileRow row;
    row.symbol = blocked ? QStringLiteral("shield") : QStringLiteral("square.on.square");
    row.selected = editor.state().profiles.selectedProfile == profile.id;
    row.disabled = editor.profileNeedsNativeTheme(profile);
    // blocked implies that locked holds a value, so the dereference never meets an empty optional.
    row.toolTip = blocked ? *locked : QString();
    // A row can carry the shield and still be usable, because disabled comes from a separate
    // question to the editor.
    if (blocked && !row.disabled)
        row.accessibleDescription = QStringLiteral("This profile’s tint and standard Dock settings can be applied.");
    return row;
}
