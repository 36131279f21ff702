#pragma once

#include "model/Glass.h"

#include <QString>
#include <QVariant>

// The editor's own stored settings in the application's standard user defaults. Every read goes to the store,
// so a value written by another part of the application (the setup sheet's reminder) is seen at once; a value
// of another type reads as the default.
class EditorSettings
{
public:
    static inline const QString hasSeenSetupKey = QStringLiteral("hasSeenDockVantrelSetup");
    static inline const QString hideStartupReminderKey = QStringLiteral("hideDockVantrelStartupReminder");
    static inline const QString dockRadiusKey = QStringLiteral("dockRadius");
    static inline const QString customDockRadiusKey = QStringLiteral("customDockRadius");
    static inline const QString glassKey = QStringLiteral("dockGlass");
    static inline const QString customFileRadiusKey = QStringLiteral("customFileRadius");
    static inline const QString fileRadiusKey = QStringLiteral("fileRadius");
    static inline const QString finderSelectionMayBeAppliedKey = QStringLiteral("finderSelectionMayBeApplied");
    static inline const QString lastIndividualDockIconKey = QStringLiteral("lastIndividualDockIcon");
    static inline const QString dockIconGridViewKey = QStringLiteral("dockIconGridView");

    bool hasSeenSetup() const { return flag(hasSeenSetupKey, false); }
    void setHasSeenSetup(bool value) { write(hasSeenSetupKey, value); }
    bool hideStartupReminder() const { return flag(hideStartupReminderKey, false); }
    void setHideStartupReminder(bool value) { write(hideStartupReminderKey, value); }
    double dockRadius() const { return number(dockRadiusKey, 19); }
    void setDockRadius(double value) { write(dockRadiusKey, value); }
    bool customDockRadius() const { return flag(customDockRadiusKey, false); }
    void setCustomDockRadius(bool value) { write(customDockRadiusKey, value); }
    Glass glass() const;
    void setGlass(Glass value) { write(glassKey, Glasses::rawValue(value)); }
    bool customFileRadius() const { return flag(customFileRadiusKey, false); }
    void setCustomFileRadius(bool value) { write(customFileRadiusKey, value); }
    double fileRadius() const { return number(fileRadiusKey, 6); }
    void setFileRadius(double value) { write(fileRadiusKey, value); }
    bool finderSelectionMayBeApplied() const { return flag(finderSelectionMayBeAppliedKey, false); }
    void setFinderSelectionMayBeApplied(bool value) { write(finderSelectionMayBeAppliedKey, value); }
    QString lastIndividualDockIcon() const;
    void setLastIndividualDockIcon(const QString& value) { write(lastIndividualDockIconKey, value); }
    bool dockIconGridView() const { return flag(dockIconGridViewKey, true); }
    void setDockIconGridView(bool value) { write(dockIconGridViewKey, value); }

private:
    static bool flag(const QString& key, bool fallback);
    static double number(const QString& key, double fallback);
    static void write(const QString& key, const QVariant& value);
};
