#pragma once

#include "model/DockProfile.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// The saved profiles with the selection and the sheets and dialogs of the profile operations. Main thread only.
struct ProfilesState
{
    QList<DockProfile> list{};
    std::optional<QUuid> selectedProfile{};
    bool showSaveProfile = false;
    bool showProfileBrowser = false;
    bool showDeleteProfile = false;
    std::optional<QUuid> renamingProfile{};
    // The name field of the save sheet.
    QString profileName{};
};
