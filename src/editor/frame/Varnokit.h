#pragma once

#include "EditorSection.h"
#include "VarnokitServices.h"
#include "VarnokitState.h"
#include "editor/kit/EditorBinding.h"
#include "editor/state/DockDraft.h"
#include "editor/state/DockResetArea.h"
#include "model/AppSettings.h"
#include "model/DockVantrelAppearance.h"
#include "model/IconTheme.h"
#include "model/TrashIconState.h"

#include <QColor>
#include <QObject>
#include <QUuid>
#include <functional>
#include <optional>

class AppIconEntry;
class BackgroundArtworkReader;
class DashboardCard;
class DashboardColor;
class DashboardSlider;
class DockHoverPreviews;
class DockWidgets;
class NumericValue;
class QWidget;
class ReadableToggle;
class UpdateCheckState;

// The editor's root, named as the stem of its settings domain (local.varnokit): the state every page reads and
// writes, the values the application hands over, and the one runner of the actions that change the system. A plain
// object on the main thread; the window shows its pages (EditorPage).
class Varnokit : public QObject
{
    Q_OBJECT

public:
    struct Bindings
    {
        EditorBinding<EditorSection> section;
        EditorBinding<DockVantrelAppearance> appearance;
        EditorBinding<bool> showsMenuBarIcon;
        EditorBinding<bool> automaticUpdates;
        EditorBinding<bool> showHoverPreviews;
    };

    using Action = std::function<ActionResult()>;

    // The first item of the status line.
    enum class StatusSymbol
    {
        none,
        progress,
        checkmark,
        warning,
    };

    static inline const QString reapplyProgress = QStringLiteral("Reapplying your Dock look…");
    static inline const QString relaunchProgress = QStringLiteral(" Relaunching open apps…");

    // Seeds the state on this thread: the reapply-at-login state, the app-window and Finder sidebar corners, the
    // profile list and the Dock's layout and behaviour. The readiness snapshot and developer access (the system
    // tools run) are read on the thread pool, from the first turn of the event loop on, and arrive later
    // (setupArrived); checkingSetup is true until then. The objects handed over stay the application's.
    Varnokit(UpdateCheckState* updateCheck, std::function<void()> checkForUpdates, Bindings bindings,
             DockWidgets* dockWidgets, DockHoverPreviews* hoverPreviews,
             VarnokitServices services = VarnokitServices::standard(), QObject* parent = nullptr);

    UpdateCheckState* updateCheck() const { return m_updateCheck; }
    const std::function<void()>& checkForUpdates() const { return m_checkForUpdates; }
    const Bindings& bindings() const { return m_bindings; }
    DockWidgets* dockWidgets() const { return m_dockWidgets; }
    DockHoverPreviews* hoverPreviews() const { return m_hoverPreviews; }

    VarnokitState& state() { return m_state; }
    const VarnokitState& state() const { return m_state; }
    AppSettings& settings() { return m_settings; }
    const AppSettings& settings() const { return m_settings; }

    // An action started by perform has not written its outcome yet.
    bool busy() const { return m_running > 0; }
    int runningActions() const { return m_running; }

    // Shows progress and runs action off the main thread; back here it writes the outcome into the status line,
    // relaunches relaunchApps after a success (the success mark stays only when every app opened again), and then
    // runs onSuccess when the action succeeded. Returns at once.
    // Actions may overlap: each writes its own outcome as it finishes, and busy stays until the last has.
    void perform(const QString& progress, const QList<RunningApplications::Application>& relaunchApps, Action action,
                 std::function<void()> onSuccess = {});
    // perform whose follow-up runs whatever the outcome, with the action's result, after the status line is
    // written: for actions of several steps whose successful steps need their follow-up too.
    void performWithOutcome(const QString& progress, const QList<RunningApplications::Application>& relaunchApps,
                            Action action, std::function<void(const ActionResult&)> onOutcome);
    // The startup card's "Reapply Now".
    void reapplySavedLook();
    // The Dock was changed by a road outside this editor's actions (the recovery sheet's Dock restore, the menu's
    // reapply): the applied look, the Dock's settings and the reapply-at-login state are read again, the tint
    // follows the applied look, a draft without edits becomes it, and the status line shows the outcome.
    void dockChangedElsewhere(const ActionResult& result);

    // A progress indicator while busy; else a checkmark or a warning for a non-empty status, nothing for none.
    StatusSymbol statusSymbol() const;
    // Sets the status line directly, as page operations do.
    void setStatus(const QString& status, bool succeeded);

    // Saves the list to the profile file and takes it, with message as a success; on an error keeps the earlier
    // list, shows the error and returns false.
    bool storeProfiles(const QList<DockProfile>& profiles, const QString& message);

    // The profile operations. Each change of the list is written to the profile file at once; on a failed write
    // the list, the selection and the sheet stay as they were and the status line shows the error.
    // A profile other than excluding has the name, ignoring case; the name is compared as given.
    bool profileNameTaken(const QString& name, const std::optional<QUuid>& excluding) const;
    QString uniqueProfileName(const QString& name) const;
    // The save sheet's Save or Rename: renames renamingProfile while it is in the list, else saves the draft look
    // as a new first profile and selects it. A name the sheet would not take changes nothing.
    void saveProfile();
    // The selected profile takes the draft look; a native one is kept while native theming is blocked, and the
    // requirements open instead.
    void updateProfile();
    // A copy of the profile's stored look, first in the list and selected.
    void duplicateProfile(const DockProfile& profile);
    // Removes the selected profile and clears the selection; the draft stays.
    void deleteProfile();
    // Loads the profile into the Dock page's draft, selects it and opens the Dock page; applies nothing. A profile
    // that needs native theming opens the requirements instead.
    void selectDockProfile(const DockProfile& profile);
    // Native theming is blocked and nothing of the profile (tint, layout, running indicators) could reach the Dock
    // without it.
    bool profileNeedsNativeTheme(const DockProfile& profile) const;

    // The open and save panels of the profile import and export: each gives the chosen path, or an empty one when
    // the user cancels. The save panel is handed the suggested file name.
    using ProfileOpenPanel = std::function<QString(QWidget* parent)>;
    using ProfileSavePanel = std::function<QString(QWidget* parent, const QString& suggestedName)>;
    // Replaces the panels, for tests; an empty one brings the Qt file dialog back.
    void setProfilePanels(ProfileOpenPanel open, ProfileSavePanel save)
    {
        m_profileOpenPanel = std::move(open);
        m_profileSavePanel = std::move(save);
    }
    // The JSON file panels of the profile and icon-theme files, or those set for tests: a path, or an empty one.
    QString openJsonPanel(QWidget* parent, const QString& message = QString()) const;
    QString saveJsonPanel(QWidget* parent, const QString& suggestedName) const;
    // Adds the profile of a chosen JSON file as a new first profile and loads it where it can be used.
    void importTheme(QWidget* parent = nullptr);
    // Writes the draft look, under the selected profile's name, to a chosen JSON file.
    void exportTheme(QWidget* parent = nullptr);

    // The setup sheet opens in onboarding mode until it has been closed once.
    bool setupIsOnboarding() const { return !m_settings.hasSeenSetup(); }
    // Whenever the setup sheet goes away: remembered as seen, and a fresh readiness snapshot for the pages (a
    // start-up snapshot still on its way is then older and is not taken).
    void setupSheetClosed();

    // Why native Dock theming (Finder file-selection corners) cannot be applied with the readiness snapshot the
    // state holds now; nothing when it can. The pages' gates read these and cache nothing.
    std::optional<QString> lockedFeatures() const;
    std::optional<QString> lockedFinderSelection() const;
    // Every way into the requirements from a page: sets showSetup and asks the window for the setup sheet.
    void showRequirements();

    const VarnokitServices& services() const { return m_services; }
    // Native theming is blocked by the readiness snapshot.
    bool nativeBlocked() const { return m_state.setup.featureBlock().has_value(); }

    // The Dock page's draft look. Its radius and glass are the stored settings; the rest is the page's state.
    DockDraft::Settings draftSettings() const;
    void setDraftSettings(const DockDraft::Settings& settings);
    DockStyle currentStyle() const;
    bool hasStandardDockEdits() const;
    // Something to apply or revert on the page showing: the Dock Icons page compares only its icon style.
    bool hasDockDraft() const;
    void revertDockDraft();
    void loadAppearance(const DockStyle& style);
    DockStyle appliedDockPreviewStyle() const;
    void refreshAppliedDockLayout();
    // A field of the draft layout; writing it includes the layout in the next Apply.
    template <typename T> EditorBinding<T> draftLayout(T DockLayout::*field)
    {
        return {[this, field] { return m_state.dock.layout.*field; },
                [this, field](const T& value) {
                    m_state.dock.layout.*field = value;
                    m_state.dock.includeLayout = true;
                    Q_EMIT stateChanged();
                }};
    }
    // A change of the draft's theme details, as the page's controls make it.
    void editDraftDetails(const std::function<void(DockThemeDetails&)>& change);

    // The Apply button outside the Dock Icons page: sends the draft, or what of it this Mac can apply.
    void applyDock();
    // Shows the tint overlay for the look's tint, or removes it.
    void configureDockTint(const std::optional<DockStyle>& style);
    // Once, when the window first shows: the Dock's applied layout, the preview permissions, and the look saved at
    // the last Apply as the applied look and the draft, its tint shown again once the Dock's tree can be read.
    void firstRun();
    // The one way the editor changes page: entering System Appearance from another page starts on its app-window
    // pane; the selected profile is let go, and the status line is emptied unless an action is writing it.
    void selectSection(EditorSection section);
    // What a page shown by any road asks of the state: About lets the selected profile go and empties the status
    // line unless an action is writing it.
    void followSection(EditorSection section);
    // The new-profile action of the sidebar and the Dock page: the save sheet for a new profile, its name empty.
    void startSavingNewProfile();
    // Whether the page shown needs the Dock's Accessibility grant kept current: Permissions always, Dock Icons and
    // Dock Widgets while a tint is applied, the Dock page's Appearance pane while the draft or the Dock has a tint.
    bool monitorsDockPreviewAccessibility() const;
    // The sheet a first start opens, decided once the readiness snapshot has arrived: the welcome until it has been
    // seen, else the requirements while native theming is blocked on a Mac that supports it and they are not
    // hidden; none on About.
    void chooseFirstRunSheet();
    // The welcome sheet went away, however: it has been seen.
    void welcomeClosed();
    // The application became active: the preview permissions, the Dock's layout, the login state, readiness and
    // the app-window radius are read again; readiness and Accessibility off the main thread.
    void refreshOnActivation();
    // The tint overlay follows a changed applied look while a tint is shown; the window calls it after each change.
    void followAppliedLook();

    // One area of the look back to Apple's defaults, on the Dock and in the draft; ignored while busy. refresh
    // sends it even when the applied look would not change.
    void resetDock(DockResetArea area, bool refresh);
    // What the App Icons page calls once it has reset every app icon: the icon-artwork reset.
    std::function<void(bool refresh)> restoreDockArtwork()
    {
        return [this](bool refresh) {
            resetDock(DockResetArea::iconArtwork, refresh);
        };
    }

    // The road of the icon part of the look: update edits one details in place and gives nothing or the sentence to
    // show. It edits the applied look's details, and only when that works a copy of the draft's; the applied look
    // with those details goes to the Dock. After a successful apply the draft as it is then takes draftUpdate (update
    // when none is given), so what changed in the draft while the apply ran stays, then completion runs. Nothing is
    // sent while native theming is blocked: the requirements open.
    using DetailsUpdate = std::function<std::optional<QString>(DockThemeDetails& details)>;
    void updateGalleryDockArtwork(const QString& progress, std::function<void()> completion, DetailsUpdate update,
                                  DetailsUpdate draftUpdate = {});
    // The Dock Icons page's Apply: the draft's icon style goes to the Dock, the rest of the draft stays a draft.
    void applyDockIconStyle();
    // The artwork on the app's Dock tile; none puts the app's own icon back, keeping its shape.
    void applyGalleryDockIcon(const AppIconEntry& entry, const std::optional<DockArtwork>& artwork,
                              std::function<void()> completion = {});
    // The Trash artwork of one state; none clears it.
    void applyTrashIcon(TrashIconState state, const std::optional<DockArtwork>& artwork,
                        std::function<void()> completion = {});
    // The icon-theme sheet's "Use Dock Theme": the theme's effect and shape go into the draft, nothing to the Dock.
    void stageIconTheme(const IconTheme& theme);

    // The Dock Icons page's change test and merge of the icon style; the profile selected; the Dock's items.
    bool dockIconDraftChanged() const;
    std::optional<QString> mergeDockIconStyle(const DockThemeDetails& from, DockThemeDetails& into) const;
    std::optional<DockProfile> activeProfile() const { return m_state.profiles.activeProfile(); }
    void refreshDockIconItems();

    // Probes Accessibility off the main thread and hands the outcome to the window-preview engine.
    void refreshAccessibility();

    // The Dock page's presets: staging one into the draft beside the look before it, comparing and discarding.
    void previewPreset(DockPreset preset);
    std::optional<DockPreset> matchingDockPreset() const;
    void discardPresetPreview();
    void toggleComparingPreset();
    // Ends the staging once the draft is no longer the staged look; the window calls it after each change.
    void followStagedPreset();

    // The compact card and its controls over the editor kit, for any page. Each control shows its binding again
    // whenever the state changes; number fields round to the step and clamp into lower…upper.
    DashboardCard* dashboardCard(const QString& title, const QList<QWidget*>& content = {}, QWidget* parent = nullptr);
    DashboardSlider* dashboardSlider(const QString& title, EditorBinding<double> value, double lower, double upper,
                                     double step, const QString& suffix, QWidget* parent = nullptr);
    NumericValue* numericValue(const QString& title, EditorBinding<double> value, double lower, double upper,
                               double step, const QString& suffix, QWidget* parent = nullptr);
    ReadableToggle* readableToggle(const QString& title, EditorBinding<bool> isOn, QWidget* parent = nullptr);
    DashboardColor* dashboardColor(const QString& title, EditorBinding<QString> hex, QWidget* parent = nullptr);
    // The colour a hex text reads as; a colour written becomes six upper-case sRGB digits, or nothing.
    static EditorBinding<QColor> colorBinding(EditorBinding<QString> hex);

    // "Grant Access…": asks macOS for trust (its own prompt), opens the Accessibility pane unless the Dock is
    // already readable, then probes again. "Manage Access" only opens the pane.
    void requestAccessibility();
    static void openAccessibilitySettings();

    // The choice of the background picture: the chooser gives a path (an empty one changes nothing), which is read
    // on a pool thread into the draft or reported on the status line.
    using ArtworkChooser = std::function<QString(QWidget* parent)>;
    void chooseArtwork(QWidget* parent = nullptr);
    // Replaces the open panel, for tests; an empty chooser brings the panel back.
    void setArtworkChooser(ArtworkChooser chooser) { m_artworkChooser = std::move(chooser); }
    bool readingArtwork() const;
    // "Remove Background Image": the draft's picture goes, and so does one still being read.
    void removeBackgroundImage();

    // The System Appearance page: the Finder pane's drafts, whether its Apply has nothing to send, and its Apply
    // (restoringDefaults removes the sidebar and Finder's window radius and resets the drafts once it worked).
    std::optional<int> finderSidebarDraft() const;
    std::optional<int> finderSelectionDraft() const;
    bool finderApplyBlocked() const;
    void applyFinder(bool restoringDefaults);
    // The App Windows pane: the radius its Apply writes, the open apps it reopens, and its Apply, which restarts
    // Finder through launchd when Finder is among reopening and relaunches the others.
    std::optional<int> proposedWindowRadius() const;
    QList<RunningApplications::Application> runningAppsToReopen() const;
    void applyWindows(bool restoringDefaults, QList<RunningApplications::Application> reopening);
    // Reads the any-application "NSConvolutionOverride1" again as the applied app-window radius.
    void refreshAppliedWindowRadius();

    // A view's own write of the view state goes through changeState, which tells every view.
    void changeState(const std::function<void(VarnokitState&)>& change);

    // The recovery rows of reapply at login that the Settings page and the Dock Settings pane share.
    QWidget* startupRecovery(QWidget* parent = nullptr);
    // Reapply at login on or off through the runner, remembered as the user's choice; ignored while busy.
    void setStartupEnabled(bool on);
    // Undoes the application's changes to the Dock, Finder, app windows and icons; ignored while busy.
    void resetEverything();
    // Password-free reapply at login on or off; blocks while macOS asks an administrator.
    void setDeveloperAccess(bool allowed);

Q_SIGNALS:
    void busyChanged(bool busy);
    void statusChanged();
    // Something of the state changed that the runner or a member wrote.
    void stateChanged();
    // A page asked for the setup and requirements sheet.
    void requirementsRequested();
    // The start-up readiness snapshot and developer access are in the state; checkingSetup is false.
    void setupArrived();

private:
    void seed();
    void readSetupInBackground();
    void loadSavedLookAtStart();
    // Keeps the artwork folder to what the draft, the profiles and the saved looks name, off the main thread.
    void pruneArtworkInBackground();
    void finishApply(const DockStyle& style, bool preserve, const DockStyle& base);
    void refreshAppliedDock();
    void finishReset(const DockStyle& applied, const DockStyle& draft, DockResetArea area);
    void finishResetEverything(bool dockReset, bool allReset);
    void accessibilityChanged(bool readable);
    void finishAction(const ActionResult& result, const QList<RunningApplications::Application>& relaunchApps,
                      const std::function<void(const ActionResult&)>& onOutcome);
    void endAction(const ActionResult& result, const QString& status, bool succeeded,
                   const std::function<void(const ActionResult&)>& onOutcome);

    UpdateCheckState* m_updateCheck;
    std::function<void()> m_checkForUpdates;
    Bindings m_bindings;
    DockWidgets* m_dockWidgets;
    DockHoverPreviews* m_hoverPreviews;
    VarnokitServices m_services;
    VarnokitState m_state;
    bool m_applyWhenReady = false;
    AppSettings m_settings;
    int m_running = 0;
    // Counts the readiness snapshots taken, so an older one arriving late is not taken.
    int m_setupReads = 0;
    std::optional<DockStyle> m_followedApplied;

    // The background picture's open panel and its reader. A read still on its way when the draft is replaced
    // (a loaded look, a revert, a reset) is dropped, so the picture never returns into the new draft.
    void dropArtworkRead();
    ArtworkChooser m_artworkChooser;
    BackgroundArtworkReader* m_artworkReader = nullptr;

    ProfileOpenPanel m_profileOpenPanel;
    ProfileSavePanel m_profileSavePanel;
};
