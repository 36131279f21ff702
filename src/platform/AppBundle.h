#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// The application's own bundle: "Dock Vantrel.app" beside the executable (DOCK_VANTREL_BUNDLE names another).
// It is not inside the stand-in Mac's root.
class AppBundle
{
public:
    static QString bundlePath();
    static QString resourcesPath();
    // The path of the resource <name>.<type> when the bundle holds it.
    static std::optional<QString> resource(const QString& name, const QString& type);
    // Contents/Info.plist as a dictionary; empty when missing or unreadable.
    static QVariantMap infoDictionary();
    // The application's executable: the one running now (DOCK_VANTREL_EXECUTABLE names another).
    static QString executablePath();
};
