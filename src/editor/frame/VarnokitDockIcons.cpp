/*
 * Applies artwork and icon style changes to the Dock and carries them into the draft. An action
 * describes its change as a function on DockThemeDetails and hands it to updateGalleryDockArtwork,
 * which tries it on copies, passes the resulting look to perform and records it in the callback.
 * Staging an icon theme is different: it changes the draft and applies nothing.
 */
#include "Varnokit.h"
#include "editor/state/DockIconStyle.h"
#include "icons/AppIconEntry.h"
#include "model/DockAppIcon.h"

#include <memory>

namespace {

const QString artworkProgress = QStringLiteral("Updating Dock artwork…");
const QString iconStyleProgress = QStringLiteral("Updating Dock icon appearance…");

// The look the Dock is sent and the editor keeps as applied: the sent look without layout and indicators.
DockStyle appliedAfter(const DockStyle& sent)
{
    DockStyle applied;
    applied.radius = sent.radius;
    applied.glass = sent.glass;
    applied.details = sent.details;
    return applied;
}

} // namespace

void Varnokit::updateGalleryDockArtwork(const QString& progress, std::function<void()> completion, DetailsUpdate update,
                                        DetailsUpdate draftUpdate)
{
    // Whether native theming is blocked is known once the readiness snapshot is in.
    if (m_state.checkingSetup) {
        // The whole call is put off and starts again from the top when the snapshot arrives, so
        // the lock check below sees the new state. The connection fires once, so a later snapshot
        // does not repeat the edit; two calls made while waiting each run.
        connect(
            this, &Varnokit::setupArrived, this,
            [this, progress, completion = std::move(completion), update = std::move(update),
             draftUpdate = std::move(draftUpdate)] {
                updateGalleryDockArtwork(progress, completion, update, draftUpdate);
            },
            Qt::SingleShotConnection);
        return;
    }
    // Nothing has been changed at this point, and the completion is not called.
    if (lockedFeatures()) {
        showRequirements();
        Q_EMIT stateChanged();
        return;
    }
    // Without an applied look the edit starts from a default DockStyle, not from the draft, so
    // unapplied draft edits are not sent along with it.
    DockStyle look = m_state.dock.appliedDockAppearance.value_or(DockStyle());
    DockThemeDetails applied = look.details.value_or(DockThemeDetails());
    DockThemeDetails draft = m_state.dock.details;
    // The edit has to succeed on the applied details and on the draft before anything is sent.
    // Both are copies, so a refusal leaves the state untouched; the edited draft copy serves only
    // as this test and is then dropped.
    std::optional<QString> problem = update(applied);
    if (!problem)
        problem = update(draft);
    if (problem) {
        setStatus(*problem, false);
        return;
    }
    look.details = applied;
    // With no staged preset, followStagedPreset returns at once and leaves beforePreset alone, so
    // discardPresetPreview can still go back.
    m_state.dock.stagedPreset.reset();
    Q_EMIT stateChanged();

    // The action holds copies of the service and the look and does not touch the editor, so state
    // changes made meanwhile cannot alter what is sent.
    Action action = [apply = m_services.applyDock, look] {
        if (!apply)
            return ActionResult{};
        return apply(look, {}, false, false, {}, false);
    };
    // Without a separate draft edit, the same function serves both the applied look and the draft.
    const DetailsUpdate onDraft = draftUpdate ? std::move(draftUpdate) : std::move(update);
    perform(progress, {}, std::move(action), [this, look, onDraft, completion = std::move(completion)] {
        m_state.dock.appliedDockAppearance = appliedAfter(look);
        // The draft may have changed while the apply ran (a loaded profile): the edit is made on it as it is now.
        DockThemeDetails now = m_state.dock.details;
        // A refusal here keeps the draft as it is, but the applied look is already recorded and
        // the completion still runs.
        if (const std::optional<QString> refused = onDraft(now))
            setStatus(*refused, false);
        else
            m_state.dock.details = now;
        if (m_services.startupState)
            m_state.startup = m_services.startupState();
        Q_EMIT stateChanged();
        if (completion)
            completion();
    });
}

void Varnokit::applyDockIconStyle()
{
    // Copied now, so the Dock gets the icon style as it was when the action began, even if the
    // draft changes while setup is awaited.
    const DockThemeDetails source = m_state.dock.details;
    // Shared because the edit fills the list and the completion reads it later, and both functions
    // are copied on the way.
    auto skipped = std::make_shared<QStringList>();
    updateGalleryDockArtwork(
        iconStyleProgress,
        [this, skipped] {
            // Added to the status text already set, and the success flag is kept: skipped icons do
            // not turn the outcome into a failure.
            if (!skipped->isEmpty())
                setStatus(m_state.status + QLatin1Char(' ') + DockIconStyle::skippedMessage(*skipped),
                          m_state.succeeded);
        },
        [source, skipped](DockThemeDetails& details) { return DockIconStyle::merge(source, details, skipped.get()); },
        [](DockThemeDetails& details) {
            // Merging needs a source and a target, so the current draft is copied to serve as its
            // own source.
            const DockThemeDetails draft = details;
            return DockIconStyle::merge(draft, details);
        });
}

void Varnokit::applyGalleryDockIcon(const AppIconEntry& entry, const std::optional<DockArtwork>& artwork,
                                    std::function<void()> completion)
{
    if (entry.isFolder()) {
        setStatus(DockIconStyle::folderArtworkMessage(), false);
        return;
    }
    const std::optional<QString> identifier = entry.bundleIdentifier();
    if (!identifier) {
        setStatus(DockIconStyle::noBundleIdentifierMessage(), false);
        return;
    }
    // The entry's own image is prepared only when no artwork was chosen; if that image is null,
    // both values passed to setArtwork are empty.
    std::optional<DockArtwork> own;
    if (!artwork) {
        const QImage image = entry.image();
        if (!image.isNull())
            own = DockIconItem::artwork(image, DockAppIcon::existingAppIconName());
    }
    updateGalleryDockArtwork(artworkProgress, std::move(completion),
                             [identifier = *identifier, name = entry.name(), artwork, own](DockThemeDetails& details) {
                                 return DockIconStyle::setArtwork(details, identifier, name, artwork, own);
                             });
}

void Varnokit::applyTrashIcon(TrashIconState state, const std::optional<DockArtwork>& artwork,
                              std::function<void()> completion)
{
    // Empty artwork is a valid choice here: it clears the field of the given trash state and
    // leaves the other one alone.
    updateGalleryDockArtwork(artworkProgress, std::move(completion),
                             [state, artwork](DockThemeDetails& details) -> std::optional<QString> {
                                 (state == TrashIconState::empty ? details.trashEmpty : details.trashFull) = artwork;
                                 return std::nullopt;
                             });
}

void Varnokit::stageIconTheme(const IconTheme& theme)
{
    if (lockedFeatures())
        return;
    m_state.dock.stagedPreset.reset();
    DockIconStyle::stage(theme, m_state.dock.details);
    Q_EMIT stateChanged();
    setStatus(DockIconStyle::stagedMessage(), true);
}
