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

    // The first profile of the list whose id is the selection; nothing when nothing is selected or the id is not
    // in the list.
    std::optional<DockProfile> activeProfile() const
    {
        if (!selectedProfile)
            return std::nullopt;
        for (const DockProfile& profile : list) {
            if (profile.id == *selectedProfile)
                return profile;
        }
        return std::nullopt;
    }

    // The save sheet for a new profile, with an empty name.
    void startSavingNew()
    {
        renamingProfile.reset();
        profileName.clear();
        showSaveProfile = true;
    }
    // The same sheet renaming profile, its name filled in.
    void startRenaming(const DockProfile& profile)
    {
        renamingProfile = profile.id;
        profileName = profile.name;
        showSaveProfile = true;
    }
    // The delete confirmation for the active profile.
    void askToDelete() { showDeleteProfile = true; }
};
