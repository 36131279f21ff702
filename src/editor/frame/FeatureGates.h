#pragma once

#include "engine/DockVantrelSetup.h"

#include <QString>
#include <optional>

// What the native-feature gates of the editor's pages say for one readiness snapshot: whether native Dock theming
// or Finder file-selection corners are locked and why, and the texts of the SIP status link and the requirement
// note. Computed anew on every call; nothing is cached.
namespace FeatureGates {

inline const QString requirementsHelp = QStringLiteral("System Integrity Protection and feature requirements");

// Nothing when native Dock theming can be applied, else the one-sentence reason.
std::optional<QString> lockedFeatures(const DockVantrelSetup& setup);
// Nothing when Finder file-selection corners can be applied, else the reason.
std::optional<QString> lockedFinderSelection(const DockVantrelSetup& setup);
// The gate of a group of controls: the Finder's with forFinder, else the Dock's.
std::optional<QString> block(const DockVantrelSetup& setup, bool forFinder);

// The SIP status link: its label, and its help text (the Dock's reason while native theming is locked).
QString securityStatusLabel(const DockVantrelSetup& setup);
QString securityStatusHelp(const DockVantrelSetup& setup);

// What assistive technologies announce for a requirement note, whose visible text is the reason alone.
QString requirementAccessibleName(const QString& title, const QString& reason);

} // namespace FeatureGates
