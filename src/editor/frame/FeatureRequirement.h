#pragma once

#include "SymbolLinkButton.h"

#include <optional>

class Varnokit;

// The note that a feature is blocked: the reason behind the shield as a link that opens the requirements,
// announced as the feature's title, the reason and "Show requirements.". Hidden while there is no reason.
class FeatureRequirement : public SymbolLinkButton
{
    Q_OBJECT

public:
    FeatureRequirement(Varnokit* editor, const QString& title, const std::optional<QString>& reason,
                       QWidget* parent = nullptr);

    void setReason(const std::optional<QString>& reason);

private:
    QString m_title;
};
