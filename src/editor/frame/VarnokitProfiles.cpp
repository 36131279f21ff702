#include "Varnokit.h"
#include "editor/state/ProfileNames.h"

namespace {

QString quoted(const QString& name)
{
    return QStringLiteral("“") + name + QStringLiteral("”");
}

} // namespace

bool Varnokit::profileNameTaken(const QString& name, const std::optional<QUuid>& excluding) const
{
    return ProfileNames::taken(m_state.profiles.list, name, excluding);
}

QString Varnokit::uniqueProfileName(const QString& name) const
{
    return ProfileNames::unique(m_state.profiles.list, name);
}

void Varnokit::saveProfile()
{
    ProfilesState& profiles = m_state.profiles;
    if (!ProfileNames::acceptable(profiles.list, profiles.profileName, profiles.renamingProfile))
        return;
    const QString name = ProfileNames::trimmed(profiles.profileName);
    if (profiles.renamingProfile) {
        QList<DockProfile> renamed = profiles.list;
        for (DockProfile& profile : renamed) {
            if (profile.id != *profiles.renamingProfile)
                continue;
            profile.name = name;
            if (storeProfiles(renamed, QStringLiteral("Renamed profile to ") + quoted(name) + QLatin1Char('.'))) {
                m_state.profiles.showSaveProfile = false;
                Q_EMIT stateChanged();
            }
            return;
        }
    }
    // A profile renamed away meanwhile is saved under the name as a new one.
    const DockProfile made{QUuid::createUuid(), name, currentStyle()};
    if (!storeProfiles(QList<DockProfile>{made} + profiles.list,
                       QStringLiteral("Saved ") + quoted(name) + QLatin1Char('.')))
        return;
    m_state.profiles.selectedProfile = made.id;
    m_state.profiles.showSaveProfile = false;
    Q_EMIT stateChanged();
}

void Varnokit::updateProfile()
{
    const std::optional<DockProfile> active = activeProfile();
    if (!active)
        return;
    if (nativeBlocked() && active->style.appearanceWithoutTint()) {
        showRequirements();
        return;
    }
    QList<DockProfile> updated = m_state.profiles.list;
    for (DockProfile& profile : updated) {
        if (profile.id == active->id) {
            profile.style = currentStyle();
            break;
        }
    }
    storeProfiles(updated, QStringLiteral("Updated ") + quoted(active->name) + QLatin1Char('.'));
}

void Varnokit::duplicateProfile(const DockProfile& profile)
{
    const QString name = ProfileNames::duplicateName(m_state.profiles.list, profile.name);
    const DockProfile copy{QUuid::createUuid(), name, profile.style};
    if (!storeProfiles(QList<DockProfile>{copy} + m_state.profiles.list,
                       QStringLiteral("Duplicated profile as ") + quoted(name) + QLatin1Char('.')))
        return;
    m_state.profiles.selectedProfile = copy.id;
    Q_EMIT stateChanged();
}

void Varnokit::deleteProfile()
{
    const std::optional<DockProfile> active = activeProfile();
    if (!active)
        return;
    QList<DockProfile> remaining = m_state.profiles.list;
    remaining.removeIf([id = active->id](const DockProfile& profile) { return profile.id == id; });
    if (!storeProfiles(remaining, QStringLiteral("Deleted ") + quoted(active->name) + QLatin1Char('.')))
        return;
    m_state.profiles.selectedProfile.reset();
    Q_EMIT stateChanged();
}

bool Varnokit::profileNeedsNativeTheme(const DockProfile& profile) const
{
    const DockStyle& style = profile.style;
    return nativeBlocked() && style.appearanceWithoutTint() && !(style.details && style.details->useTint) &&
           !style.layout && !style.runningIndicators;
}

void Varnokit::selectDockProfile(const DockProfile& profile)
{
    if (profileNeedsNativeTheme(profile)) {
        showRequirements();
        return;
    }
    const DockStyle& style = profile.style;
    DockPageState& dock = m_state.dock;
    dock.showAppliedComparison = false;
    loadAppearance(style);
    dock.includeLayout = style.layout.has_value();
    dock.layout = style.layout.value_or(DockLayout::current());
    dock.includeBehavior = style.layout && style.layout->behavior;
    dock.runningIndicators = style.runningIndicators;
    dock.dockPane = DockPane::appearance;
    dock.behavior = style.layout && style.layout->behavior ? *style.layout->behavior : DockBehavior::current();
    m_state.profiles.selectedProfile = profile.id;
    m_bindings.section.write(EditorSection::dock);
    Q_EMIT stateChanged();
    const QString loaded = QStringLiteral("Loaded ") + quoted(profile.name) + QStringLiteral(". ");
    if (nativeBlocked() && style.appearanceWithoutTint())
        setStatus(loaded + QStringLiteral("Its tint and standard Dock settings can be applied."), true);
    else
        setStatus(loaded + QStringLiteral("Apply to use it on the Dock."), true);
}
