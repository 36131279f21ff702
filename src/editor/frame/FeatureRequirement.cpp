#include "FeatureRequirement.h"

#include "FeatureGates.h"
#include "Varnokit.h"

FeatureRequirement::FeatureRequirement(Varnokit* editor, const QString& title, const std::optional<QString>& reason,
                                       QWidget* parent)
    : SymbolLinkButton(true, 0.85, QFont::Medium, parent), m_title(title)
{
    setObjectName(QStringLiteral("featureRequirement"));
    connect(this, &QAbstractButton::clicked, editor, &Varnokit::showRequirements);
    setReason(reason);
}

void FeatureRequirement::setReason(const std::optional<QString>& reason)
{
    setText(reason.value_or(QString()));
    setAccessibleName(reason ? FeatureGates::requirementAccessibleName(m_title, *reason) : QString());
    setHidden(!reason);
    updateGeometry();
}
