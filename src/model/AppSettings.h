#pragma once

#include "DockVantrelAppearance.h"
#include "Glass.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>

// The application's own settings in the standard user defaults, one entry each: key, type and default. Every read
// goes to the store, so a value another part of the application or another process wrote is seen at once; a stored
// value of another type, or one its entry does not accept, reads as the default. Every write is synchronised at
// once, and a write that changes what the setting reads as announces changed() on every AppSettings object,
// whoever wrote it.
class AppSettings : public QObject
{
    Q_OBJECT

public:
    enum class Key
    {
        helperTimeLimit,
        toolTimeLimit,
        agentPollInterval,
        releaseListHost,
        automaticUpdateChecks,
        lastUpdateCheck,
        appearance,
        showsMenuBarIcon,
        hoverPreviews,
        hasSeenSetup,
        hideStartupReminder,
        dockRadius,
        customDockRadius,
        dockGlass,
        customFileRadius,
        fileRadius,
        finderSelectionMayBeApplied,
        lastIndividualDockIcon,
        dockIconGridView,
        iconGalleryFolderPaths,
        appIconGalleryFilter,
        iconGalleryTileWidth,
        dockStartupChosenByUser,
    };
    Q_ENUM(Key)

    explicit AppSettings(QObject* parent = nullptr);
    ~AppSettings() override;

    // The key's name in the store.
    static QString name(Key key);
    static QVariant defaultValue(Key key);
    // The stored value when its type and value fit the entry (numbers as doubles), else the default.
    static QVariant get(Key key);
    static Result<void> set(Key key, const QVariant& value);

    static DockVantrelAppearance appearance();
    static void setAppearance(DockVantrelAppearance appearance);
    static bool showsMenuBarIcon() { return get(Key::showsMenuBarIcon).toBool(); }
    static void setShowsMenuBarIcon(bool shows) { (void)set(Key::showsMenuBarIcon, shows); }
    static bool showHoverPreviews() { return get(Key::hoverPreviews).toBool(); }
    static void setShowHoverPreviews(bool shows) { (void)set(Key::hoverPreviews, shows); }
    static bool automaticUpdates() { return get(Key::automaticUpdateChecks).toBool(); }
    static void setAutomaticUpdates(bool automatic) { (void)set(Key::automaticUpdateChecks, automatic); }
    // Seconds since 1970 of the last release-list check that succeeded.
    static double lastUpdateCheck() { return get(Key::lastUpdateCheck).toDouble(); }
    static void setLastUpdateCheck(double seconds) { (void)set(Key::lastUpdateCheck, seconds); }
    static QString releaseListHost() { return get(Key::releaseListHost).toString(); }

    static bool hasSeenSetup() { return get(Key::hasSeenSetup).toBool(); }
    static void setHasSeenSetup(bool value) { (void)set(Key::hasSeenSetup, value); }
    static bool hideStartupReminder() { return get(Key::hideStartupReminder).toBool(); }
    static void setHideStartupReminder(bool value) { (void)set(Key::hideStartupReminder, value); }
    // The stored radii read clamped into their controls' ranges.
    static constexpr double maximumDockRadius = 48;
    static constexpr double maximumFileRadius = 12;
    static double dockRadius();
    static void setDockRadius(double value) { (void)set(Key::dockRadius, value); }
    static bool customDockRadius() { return get(Key::customDockRadius).toBool(); }
    static void setCustomDockRadius(bool value) { (void)set(Key::customDockRadius, value); }
    static Glass glass();
    static void setGlass(Glass value) { (void)set(Key::dockGlass, Glasses::rawValue(value)); }
    static bool customFileRadius() { return get(Key::customFileRadius).toBool(); }
    static void setCustomFileRadius(bool value) { (void)set(Key::customFileRadius, value); }
    static double fileRadius();
    static void setFileRadius(double value) { (void)set(Key::fileRadius, value); }
    static bool finderSelectionMayBeApplied() { return get(Key::finderSelectionMayBeApplied).toBool(); }
    static void setFinderSelectionMayBeApplied(bool value) { (void)set(Key::finderSelectionMayBeApplied, value); }
    static QString lastIndividualDockIcon() { return get(Key::lastIndividualDockIcon).toString(); }
    static void setLastIndividualDockIcon(const QString& value) { (void)set(Key::lastIndividualDockIcon, value); }
    static bool dockIconGridView() { return get(Key::dockIconGridView).toBool(); }
    static void setDockIconGridView(bool value) { (void)set(Key::dockIconGridView, value); }
    // The user turned reapply at login on or off themselves; an Apply then never switches it on.
    static bool dockStartupChosenByUser() { return get(Key::dockStartupChosenByUser).toBool(); }
    static void setDockStartupChosenByUser(bool value) { (void)set(Key::dockStartupChosenByUser, value); }
    // The JSON array of extra folders the App Icons gallery shows.
    static QByteArray iconGalleryFolderPaths() { return get(Key::iconGalleryFolderPaths).toByteArray(); }
    static void setIconGalleryFolderPaths(const QByteArray& json) { (void)set(Key::iconGalleryFolderPaths, json); }
    // The raw value of the App Icons gallery's filter; empty until one is chosen.
    static QString appIconGalleryFilter() { return get(Key::appIconGalleryFilter).toString(); }
    static void setAppIconGalleryFilter(const QString& raw) { (void)set(Key::appIconGalleryFilter, raw); }
    // The gallery's tile width, read clamped into its slider's range, so no stored value sizes an image wildly.
    static constexpr double minimumIconGalleryTileWidth = 78;
    static constexpr double maximumIconGalleryTileWidth = 140;
    static double iconGalleryTileWidth();
    static void setIconGalleryTileWidth(double value) { (void)set(Key::iconGalleryTileWidth, value); }

Q_SIGNALS:
    // The setting now reads as value; sent even when the store could not be written, as this process asked for it.
    void changed(AppSettings::Key key, const QVariant& value);
};
