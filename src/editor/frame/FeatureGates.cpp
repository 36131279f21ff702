#include "FeatureGates.h"

std::optional<QString> FeatureGates::lockedFeatures(const DockVantrelSetup& setup)
{
    return setup.featureBlock();
}

std::optional<QString> FeatureGates::lockedFinderSelection(const DockVantrelSetup& setup)
{
    return setup.finderSelectionBlock();
}

std::optional<QString> FeatureGates::block(const DockVantrelSetup& setup, bool forFinder)
{
    return forFinder ? lockedFinderSelection(setup) : lockedFeatures(setup);
}

QString FeatureGates::securityStatusLabel(const DockVantrelSetup& setup)
{
    return setup.sip.label();
}

QString FeatureGates::securityStatusHelp(const DockVantrelSetup& setup)
{
    return lockedFeatures(setup).value_or(requirementsHelp);
}

QString FeatureGates::requirementAccessibleName(const QString& title, const QString& reason)
{
    return title + QStringLiteral(". ") + reason + QStringLiteral(". Show requirements.");
}
