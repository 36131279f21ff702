#pragma once

#include "editor/state/DockIconsPageState.h"
#include "model/DockAppIcon.h"
#include "model/DockIconItem.h"
#include "model/DockStyle.h"
#include "model/DockThemeDetails.h"
#include "model/IconTheme.h"

#include <QList>
#include <QString>
#include <optional>

// What the Dock Icons page shows and how its controls edit the draft: the shape choices, the per-app choices, their
// search and selection, the per-app shapes and the texts that describe them. Plain functions, main thread.
class DockIconsRules
{
public:
    struct ShapeChoice
    {
        QString name;
        int value = 0;
        // The corner radius of the choice's tile.
        double cornerRadius = 0;
    };

    static inline const QString pageTitle = QStringLiteral("Dock Icons");
    static inline const QString scopeTitle = QStringLiteral("Dock icon scope");
    static inline const QString allIcons = QStringLiteral("All Icons");
    static inline const QString perApp = QStringLiteral("Per App");
    static inline const QString iconThemeButton = QStringLiteral("Icon Theme…");
    static inline const QString lockedTitle = QStringLiteral("Dock icon shapes and effects");
    static inline const QString previewShapes = QStringLiteral("Preview Shapes & Colors…");
    static inline const QString customizeAppIcons = QStringLiteral("Customize App Icons Instead");
    static inline const QString newThemeName = QStringLiteral("My Dock Icon Theme");
    static inline const QString shapeCardTitle = QStringLiteral("Shape & Color");
    static inline const QString detailsCardTitle = QStringLiteral("Labels, Badges & Shadows");
    static inline const QString globalShapeTitle = QStringLiteral("Dock icon shape");
    static inline const QString customShape = QStringLiteral("Custom Shape");

    static inline const QString itemsCardTitle = QStringLiteral("Dock Items");
    static inline const QString searchPrompt = QStringLiteral("Search Dock items");
    static inline const QString refreshItems = QStringLiteral("Refresh Dock Items");
    static inline const QString refreshItemsHelp = QStringLiteral("Refresh Dock items");
    static inline const QString galleryView = QStringLiteral("Gallery view");
    static inline const QString chooseApp = QStringLiteral("Choose App…");
    static inline const QString chooseAppMessage =
        QStringLiteral("Choose the app whose Dock icon shape you want to change.");
    static inline const QString individualShape = QStringLiteral("Individual Shape");
    static inline const QString selectAnApp = QStringLiteral("Select an app to adjust its shape.");
    static inline const QString appIconsOnly = QStringLiteral("Individual shapes are available for app icons.");
    static inline const QString usesOriginal =
        QStringLiteral("Uses its original shape. Choose a shape to override it.");
    static inline const QString usesGlobal = QStringLiteral("Uses the global Dock icon shape.");
    static inline const QString liveIcon =
        QStringLiteral("This app draws a live icon and may override its appearance.");
    static inline const QString restoreShape = QStringLiteral("Restore Original Shape");
    static inline const QString useIndividualShapes = QStringLiteral("Use Individual Shapes");
    static inline const QString noBundleIdentifier =
        QStringLiteral("Couldn’t read that application’s bundle identifier.");
    static inline const QString noResults = QStringLiteral("No Results for “%1”");
    static inline const QString chosenKind = QStringLiteral("Selected app");
    static inline const QString savedKind = QStringLiteral("Individual settings");

    static const QList<ShapeChoice>& shapeChoices();

    // The global shape as the controls show it (0 for none) and as they write it (0 stores none).
    static int globalShape(const DockThemeDetails& draft) { return draft.allIconRadiusPercent.value_or(0); }
    static void setGlobalShape(DockThemeDetails& draft, int value);
    // The colour effect as the controls show it (a new theme when none) and as they write it (Original stores none).
    static IconTheme effect(const DockThemeDetails& draft);
    static void setEffect(DockThemeDetails& draft, const IconTheme& theme);
    // The theme the icon-theme sheet starts from: the draft's effect with the draft's global shape.
    static IconTheme sheetTheme(const DockThemeDetails& draft);

    // The slider's accessible value: "Original" for 0, else "40 percent rounder" or "40 percent squarer".
    static QString shapeValue(int value);
    // The list row's second line of an app with a shape of its own.
    static QString individualShapeLine(int value);

    // The Dock's items, the chosen app, then the apps that only have a per-app entry; every id once.
    static QList<DockIconItem> choices(const DockIconsPageState& page, const DockThemeDetails& draft);
    // The choices whose name holds the search (trimmed; case and accents ignored); all for an empty search.
    static QList<DockIconItem> shown(const QList<DockIconItem>& choices, const QString& search);
    static std::optional<DockIconItem> selected(const DockIconsPageState& page, const DockThemeDetails& draft);
    // The per-app entry of the bundle identifier, case ignored.
    static std::optional<DockAppIcon> entry(const DockThemeDetails& draft, const QString& bundleIdentifier);
    // The selection kept when it is a choice, else the last remembered one, else the first app.
    static std::optional<QString> reconciled(const QList<DockIconItem>& choices, const std::optional<QString>& selected,
                                             const QString& last);

    // One app's own shape in the draft; 0 gives it back its original shape. Returns the sentence when the
    // draft cannot take it, with the draft unchanged.
    static std::optional<QString> setShape(DockThemeDetails& draft, int percent, const DockIconItem& item,
                                           const QString& bundleIdentifier);
    // The note under an app's shape: none while it has a shape of its own.
    static std::optional<QString> shapeNote(const DockThemeDetails& draft, const QString& bundleIdentifier);

    // The app an open panel chose, by its Mac path ("/" at the end or not): nothing without a bundle identifier.
    static std::optional<DockIconItem> chosenApp(const QString& macPath);

    // The sample Dock's look: the applied look with the draft's icon style merged in while native theming works.
    static DockStyle sampleStyle(const DockStyle& appliedPreview, const DockThemeDetails& draft, bool blocked);
};
