#pragma once

#include "DockProfile.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The profile file: every saved profile, in list order, as one JSON array in
// <Application Support>/Varnokit/Dock Themes.json. Holds no state; only the editor writes the file.
class ProfileLibrary
{
public:
    static Result<QString> libraryURL();

    // The list from the profile file; when the file cannot be read, from the "dockProfiles" data of the
    // application's settings. No data, or bytes that do not decode, give an empty list.
    static QList<DockProfile> load();

    // Replaces the profile file with the list, creating its folder; the file is readable by its owner alone. A file
    // that is there but cannot be read back as a list is first renamed to "Dock Themes (unreadable <date and
    // time>).json" beside it, so replacing it loses nothing; an earlier kept copy is never replaced. On failure the
    // earlier file stays as it was.
    static Result<void> save(const QList<DockProfile>& profiles);

    static std::optional<QByteArray> encode(const QList<DockProfile>& profiles);
    static std::optional<QList<DockProfile>> decode(const QByteArray& bytes);

    static QString settingsKey() { return QStringLiteral("dockProfiles"); }
};
