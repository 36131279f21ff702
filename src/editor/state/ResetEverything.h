#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Undoing everything the application changed: the Dock, Finder's corners, the app-window radius and the custom
// icons, each tried whatever happened to the others, and the one status sentence that names every step that
// failed.
class ResetEverything
{
public:
    static inline const QString confirmationTitle = QStringLiteral("Undo all Dock Vantrel changes?");
    static inline const QString confirmationMessage =
        QStringLiteral("Undo Dock Vantrel’s changes to the Dock, icon styles and artwork, Finder corners, and app "
                       "window corners. Settings you changed yourself stay, as do pinned apps, spacers, widgets, and "
                       "profiles. The Dock and Finder restart. Finish file transfers before continuing.");
    static inline const QString confirmationButton = QStringLiteral("Reset Everything");
    static inline const QString progress = QStringLiteral("Restoring Apple defaults…");
    static inline const QString undone =
        QStringLiteral("Dock Vantrel’s changes are undone. Open apps pick up the window corners when reopened.");
    static inline const QString someFailed = QStringLiteral("Some settings couldn’t be restored. ");
    static inline const QString iconsLeftSentence =
        QStringLiteral("Dock Vantrel’s changes are undone. Some app icons still "
                       "need permission to restore; use App Icons to finish.");
    static inline const QString iconsLeftStep =
        QStringLiteral("App icons: Some still need permission to restore; use App Icons to finish.");

    // The Dock keys put back: the layout's and the behaviour's, then "show-process-indicators" once more.
    static const QStringList& preferenceKeys();

    // The outcome of one engine step; nothing while it has not run.
    struct Step
    {
        bool success = false;
        QString message;
    };

    // What the background steps report, in their order.
    struct Steps
    {
        std::optional<Step> dock;
        std::optional<Step> finder;
        std::optional<Step> windows;

        bool allSucceeded() const;
        bool dockSucceeded() const { return dock && dock->success; }
        // "Some settings couldn’t be restored. " and "Dock: ", "Finder: ", "App windows: " before each failed
        // step's sentence; nothing when every step worked.
        std::optional<QString> failureSentence() const;
    };

    struct Status
    {
        bool succeeded = false;
        QString text;

        bool operator==(const Status&) const = default;
    };

    // The status line once the icons were restored too, with iconsLeft the number that could not be.
    static Status status(const Steps& steps, int iconsLeft);
};
