#pragma once

#include "AppIconFilter.h"
#include "AppIconTileState.h"
#include "icons/AppIconEntry.h"
#include "model/DockAppIcon.h"
#include "model/DockArtwork.h"
#include "model/DockThemeDetails.h"
#include "model/DockTrashAppearance.h"
#include "model/TrashIconState.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// The App Icons page's state and actions, without Qt Widgets: the gallery of apps and folders whose Finder icon
// can be changed, restored or exported, Dock-only artwork for apps, and the two Trash pictures. The editor's root
// hands it its inputs and callbacks; the panels are seams the view (or a test) fills. Main thread; discovery and
// the workspace icons are read on the thread pool.
class AppIconLibrary : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void()>;
    using ApplyDockIcon =
        std::function<void(const AppIconEntry& entry, const std::optional<DockArtwork>& artwork, Completion done)>;
    using ApplyTrashIcon =
        std::function<void(TrashIconState state, const std::optional<DockArtwork>& artwork, Completion done)>;

    // What the editor's state says now; the page hands it again whenever that changes.
    struct Inputs
    {
        // Why Dock artwork cannot be applied now; none when it can.
        std::optional<QString> dockRequirement;
        bool sipEnabled = true;
        QString securityStatus;
        DockThemeDetails appliedDockDetails;
        DockTrashAppearance trashAppearance;

        bool operator==(const Inputs&) const = default;
    };

    struct Callbacks
    {
        std::function<void()> showDockRequirements;
        ApplyDockIcon applyDockIcon;
        ApplyTrashIcon applyTrashIcon;
        std::function<void(bool refresh)> restoreDockArtwork;
    };

    // Each gives a real path, or an empty one when the user cancels.
    struct Panels
    {
        std::function<QString(const QString& message)> chooseFolder;
        std::function<QString(const QString& prompt)> chooseImageFile;
        std::function<QString(const QString& suggestedName)> saveIcon;
        std::function<void(const QString& macPath)> revealInFinder;
    };

    struct Draft
    {
        DockArtwork artwork;
        QImage image;
    };

    // One of an entry's buttons or menu items.
    struct Action
    {
        QString title;
        bool enabled = true;
        bool prominent = false;
        std::function<void()> run;
    };

    // The side of the pictures the gallery keeps of the workspace icons: the largest tile's icon on a 2x screen.
    static constexpr int workspaceIconSide = 160;
    // Longest proposed file name of an exported icon, in UTF-8 bytes with its extension.
    static constexpr int longestExportName = 255;

    explicit AppIconLibrary(Inputs inputs, Callbacks callbacks, QObject* parent = nullptr);

    const Inputs& inputs() const { return m_inputs; }
    void setInputs(const Inputs& inputs);
    void setPanels(Panels panels) { m_panels = std::move(panels); }

    // Stored settings.
    AppIconFilter filterSelection() const;
    void setFilterSelection(AppIconFilter filter);
    static QStringList folderPaths();
    // The tile width, clamped; the grid column and the icon size follow it.
    static double tileWidth();
    static double iconSize() { return tileWidth() * 0.54; }

    const QList<AppIconEntry>& apps() const { return m_apps; }
    bool loaded() const { return m_loaded; }
    bool applying() const { return m_applying; }
    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    const std::optional<QUrl>& selection() const { return m_selection; }
    const QMap<QUrl, Draft>& drafts() const { return m_drafts; }
    const QMap<TrashIconState, Draft>& trashDrafts() const { return m_trashDrafts; }
    const QSet<QUrl>& customAppIcons() const { return m_customAppIcons; }
    const QString& message() const { return m_message; }
    bool error() const { return m_error; }

    QList<AppIconEntry> visibleApps() const;
    // The visible entry that is selected; none when the filter or the search hides it.
    std::optional<AppIconEntry> selectedEntry() const;
    std::optional<DockAppIcon> appliedDockIcon(const AppIconEntry& entry) const;
    std::optional<QString> artworkLockReason(const AppIconEntry& entry) const;
    AppIconTileState tileState(const AppIconEntry& entry) const;
    // The workspace icon, at most workspaceIconSide pixels; null until the refresh's icons have arrived.
    QImage workspaceIcon(const QUrl& url) const { return m_workspaceIcons.value(url); }
    // The applied Dock icon's picture, else the icon this page just wrote, else the workspace icon.
    QImage currentPicture(const AppIconEntry& entry) const;

    // The entry's rule properties as of the last refresh or write.
    bool isSystemProtected(const AppIconEntry& entry) const { return rules(entry).systemProtected; }
    bool canCustomize(const AppIconEntry& entry) const { return rules(entry).canCustomize; }
    bool needsAdministrator(const AppIconEntry& entry) const { return rules(entry).needsAdministrator; }
    bool editable(const AppIconEntry& entry) const;

    // Finds the apps and folders on the thread pool; the lists change when they arrive (refreshed()).
    void refresh();
    void select(const AppIconEntry& entry);
    void updateCustomAppIcon(const AppIconEntry& entry, bool customized);
    std::optional<Draft> readDraft(const QString& path);
    bool stage(const QString& path, const AppIconEntry& entry);
    void discardDraft(const AppIconEntry& entry);
    void chooseFolder();
    void chooseImage(const AppIconEntry& entry);
    // Sets the image as the item's Finder icon; none gives the item back the icon it had before.
    void apply(const std::optional<QImage>& image, const AppIconEntry& entry);
    // The draft's artwork on the app's Dock tile; its draft goes once that succeeds.
    void applyDraftToDock(const AppIconEntry& entry);
    void restoreDockIcon(const AppIconEntry& entry);
    // After the user confirmed: every editable custom icon of the gallery back, then the Dock's icon artwork.
    void restoreArtwork();
    void exportIcon(const AppIconEntry& entry);
    void revealInFinder(const AppIconEntry& entry);
    QList<Action> iconActions(const AppIconEntry& entry, bool replacesDockArtwork);
    // The proposed name of an exported icon: name + ".png", without "/", ":" or NUL, cut to longestExportName bytes
    // at a character boundary.
    static QString exportFileName(const QString& name);

    // The Trash cards.
    bool hasAppliedTrashArtwork(TrashIconState state) const;
    // The draft, else the applied artwork, else the Dock's own picture for the Trash appearance.
    QImage trashPicture(TrashIconState state) const;
    bool stageTrash(const QString& path, TrashIconState state);
    void chooseTrashImage(TrashIconState state);
    void discardTrashDraft(TrashIconState state);
    void applyTrashDraft(TrashIconState state);
    void restoreTrash(TrashIconState state);
    // No requirement stands in the way and the editor handed the road.
    bool canApplyDockArtwork() const { return !m_inputs.dockRequirement && bool(m_callbacks.applyDockIcon); }
    bool canApplyTrashArtwork() const { return !m_inputs.dockRequirement && bool(m_callbacks.applyTrashIcon); }
    void showDockRequirements();

    // The status line, as the page's controls clear it.
    void setMessage(const QString& message, bool error);

Q_SIGNALS:
    // Anything the page shows changed.
    void changed();
    // The lists were replaced.
    void refreshed();
    // The workspace icons of the lists arrived.
    void iconsArrived();

private:
    struct Rules
    {
        bool systemProtected = false;
        bool canCustomize = false;
        bool needsAdministrator = false;
        std::optional<QString> bundleIdentifier;
    };
    static Rules readRules(const AppIconEntry& entry);
    Rules rules(const AppIconEntry& entry) const;
    bool passesFilter(const AppIconEntry& entry, AppIconFilter filter) const;
    void loadWorkspaceIcons();
    // The applied Dock icon's picture, drawn once for each applied look.
    std::optional<QImage> dockPreview(const DockAppIcon& icon) const;
    void restoreNext(int index, int restored, int failed);
    void finishRestore(int restored, int failed);
    void setApplying(bool applying);

    Inputs m_inputs;
    Callbacks m_callbacks;
    Panels m_panels;
    QList<AppIconEntry> m_apps;
    QHash<QUrl, Rules> m_rules;
    QHash<QUrl, QImage> m_workspaceIcons;
    mutable QHash<QString, std::optional<QImage>> m_dockPreviews;
    bool m_loaded = false;
    QString m_search;
    std::optional<QUrl> m_selection;
    QMap<QUrl, Draft> m_drafts;
    QMap<TrashIconState, Draft> m_trashDrafts;
    QHash<QUrl, QImage> m_displayedIcons;
    QSet<QUrl> m_customAppIcons;
    bool m_applying = false;
    QString m_message;
    bool m_error = false;
    // Counts the refreshes started, so only the last one's lists are taken.
    int m_refreshes = 0;
};
