/*
 * Reads and writes settings straight through to the user defaults, with no copy kept in the
 * object, so a getter sees a value stored by other code too. Setters compare, store and then
 * signal, in that order.
 */
#include "AppSettings.h"

#include "InstallerUpdater.h"
#include "platform/UserDefaults.h"

// Only light and dark are looked for; any other string, the empty one for a missing value
// included, ends in system.
DockVantrelAppearance AppSettings::appearanceFromRawValue(const QString& raw)
{
    for (DockVantrelAppearance appearance : {DockVantrelAppearance::light, DockVantrelAppearance::dark}) {
        if (DockVantrelAppearances::rawValue(appearance) == raw)
            return appearance;
    }
    return DockVantrelAppearance::system;
}

DockVantrelAppearance AppSettings::appearance() const
{
    return appearanceFromRawValue(UserDefaults::standard().string(appearanceKey).value_or(QString()));
}

void AppSettings::setAppearance(DockVantrelAppearance appearance)
{
    // Compared before storing, since the getter would return the new value afterwards. The
    // comparison includes defaults: with nothing stored, setShowsMenuBarIcon(true) writes true but
    // sends no signal.
    const bool changed = appearance != this->appearance();
    (void)UserDefaults::standard().set(appearanceKey, DockVantrelAppearances::rawValue(appearance));
    if (changed)
        Q_EMIT appearanceChanged(appearance);
}

bool AppSettings::showsMenuBarIcon() const
{
    return UserDefaults::standard().boolean(menuBarIconKey, true);
}

void AppSettings::setShowsMenuBarIcon(bool shows)
{
    const bool changed = shows != showsMenuBarIcon();
    (void)UserDefaults::standard().set(menuBarIconKey, shows);
    if (changed)
        Q_EMIT showsMenuBarIconChanged(shows);
}

bool AppSettings::showHoverPreviews() const
{
    return UserDefaults::standard().boolean(hoverPreviewsKey, false);
}

void AppSettings::setShowHoverPreviews(bool shows)
{
    const bool changed = shows != showHoverPreviews();
    (void)UserDefaults::standard().set(hoverPreviewsKey, shows);
    if (changed)
        Q_EMIT showHoverPreviewsChanged(shows);
}

bool AppSettings::automaticUpdates() const
{
    // The key comes from InstallerUpdater, so both use the same stored preference.
    return UserDefaults::standard().boolean(InstallerUpdater::automaticChecksPreference(), true);
}

void AppSettings::setAutomaticUpdates(bool automatic)
{
    const bool changed = automatic != automaticUpdates();
    (void)UserDefaults::standard().set(InstallerUpdater::automaticChecksPreference(), automatic);
    if (changed)
        Q_EMIT automaticUpdatesChanged(automatic);
}
