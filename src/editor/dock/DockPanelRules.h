#pragma once

#include "editor/state/DockPageState.h"
#include "model/DockIconItem.h"
#include "model/DockLayout.h"
#include "model/DockStyle.h"

#include <QList>
#include <QString>
#include <optional>

// What the Dock page's frame shows for the page state: its title, which of the header's and the native-theme
// card's pieces appear on a pane, and the arguments of its sample Dock. Plain functions, main thread.
class DockPanelRules
{
public:
    static inline const QString lockedCardTitle = QStringLiteral("Native Dock Themes");
    static inline const QString explorePreview = QStringLiteral("Explore Preview…");
    static inline const QString customizeStandard = QStringLiteral("Customize Standard Dock Settings");
    static inline const QString paneTitle = QStringLiteral("Dock section");
    static inline const QString comparisonTitle = QStringLiteral("Dock comparison");
    static inline const QString customized = QStringLiteral("Customized");
    static inline const QString appliedLabel = QStringLiteral("Applied");
    static inline const QString caption =
        QStringLiteral("Sample of your Dock items. Choose Apply to change your Dock.");
    // The sample shows at most this many of the Dock's apps, once it has more than that.
    static constexpr int sampleItems = 4;

    // The sample Dock's arguments.
    struct Sample
    {
        DockStyle style;
        DockLayout layout;
        bool indicators = true;
        QList<DockIconItem> inventory;
        QString accessibleName;

        bool operator==(const Sample&) const = default;
    };

    // The active profile's name, or "Dock".
    static QString title(const std::optional<QString>& activeProfileName);
    static bool showsSecurityStatus(DockPane pane) { return pane == DockPane::appearance; }
    static bool showsLockedCard(DockPane pane, const std::optional<QString>& lockedFeatures)
    {
        return pane == DockPane::appearance && lockedFeatures.has_value();
    }

    // The draft being shown: the look before the staged preset while comparing with it, else the draft.
    static DockStyle shownDraft(const DockPageState& page, const DockStyle& currentStyle);
    // applied is the applied look as drawn; items the Dock's items as last read.
    static Sample sample(const DockPageState& page, const DockStyle& currentStyle, const DockStyle& applied,
                         bool nativeBlocked, const QList<DockIconItem>& items);
    // The Dock's apps among its items, in order; only the first four once there are five or more.
    static QList<DockIconItem> inventory(const QList<DockIconItem>& items);
};
