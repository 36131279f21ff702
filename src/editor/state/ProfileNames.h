#pragma once

#include "model/DockProfile.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// The rules for profile names: stored trimmed, counted in user-perceived characters, unique in the list ignoring
// case. Plain functions over a list, any thread.
class ProfileNames
{
public:
    // The most characters the save sheet accepts after trimming.
    static constexpr int longestName = 60;
    // How much of a name a copy and an imported profile keep before their suffix.
    static constexpr int duplicateStem = 46;
    static constexpr int importedStem = 52;

    // The name without white space and line breaks at either end.
    static QString trimmed(const QString& name);
    static int characterCount(const QString& name);
    // The first count characters, never splitting a character made of several code points.
    static QString prefix(const QString& name, int count);

    // A profile other than excluding has the name, compared case-insensitively as given.
    static bool taken(const QList<DockProfile>& profiles, const QString& name,
                      const std::optional<QUuid>& excluding = std::nullopt);
    // The name itself when free, else the first free of "<name> 2", "<name> 3", …
    static QString unique(const QList<DockProfile>& profiles, const QString& name);
    // The save sheet takes the name: 1 to 60 characters once trimmed, and not taken by another profile.
    static bool acceptable(const QList<DockProfile>& profiles, const QString& name,
                           const std::optional<QUuid>& excluding);
    // "<first 46 characters> Copy", made unique.
    static QString duplicateName(const QList<DockProfile>& profiles, const QString& name);
};
