/*
 * Holds the icon gallery's state and carries out its operations: finding entries, filtering them,
 * staging images, and writing, restoring and exporting icons. refresh() finds the entries in the
 * background, takes over the result and then has loadWorkspaceIcons() fetch the pictures; a result
 * that a newer refresh has overtaken is dropped. Rules, drafts and pictures are kept by entry URL,
 * and changed() tells of new state. Icon files are written by apply() and restoreNext(), with
 * m_applying keeping a second run from starting, while Dock and Trash artwork is handed to the
 * callbacks.
 */
#include "AppIconLibrary.h"

#include "engine/AppleDefaultsRecovery.h"
#include "model/AppSettings.h"
#include "model/ProfileLibrary.h"
#include "platform/AtomicFile.h"
#include "platform/Background.h"
#include "platform/FileIcons.h"
#include "platform/ImageFile.h"
#include "platform/MacPath.h"
#include "platform/ParallelWork.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextBoundaryFinder>
#include <QTimer>

namespace {

const QString unreadableImage = QStringLiteral("Couldn’t open that image.");

// Only ever shrinks: an icon that already fits is returned as it is, a larger one so that its
// longer side is workspaceIconSide.
QImage workspacePicture(const QString& macPath)
{
    const QImage icon = FileIcons::icon(macPath);
    if (icon.width() <= AppIconLibrary::workspaceIconSide && icon.height() <= AppIconLibrary::workspaceIconSide)
        return icon;
    return icon.scaled(AppIconLibrary::workspaceIconSide, AppIconLibrary::workspaceIconSide, Qt::KeepAspectRatio,
                       Qt::SmoothTransformation);
}

// The text cut to at most limit UTF-8 bytes, never inside a user-perceived character.
QString cutToBytes(const QString& text, qsizetype limit)
{
    if (text.toUtf8().size() <= limit)
        return text;
    // The finder counts UTF-16 units and the limit counts bytes, so each longer prefix is encoded
    // and measured. With a limit of 4, "aéé" measures 1, 3 and 5 bytes, and "aé" is kept.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        if (text.left(next).toUtf8().size() > limit)
            break;
        end = next;
    }
    return text.left(end);
}

// The text with its diacritics taken off, for the search's containment test that ignores them.
QString withoutMarks(const QString& text)
{
    // Plain ASCII has no marks to take off, so it skips the normalizing.
    bool plain = true;
    for (const QChar c : text)
        plain = plain && c.unicode() < 0x80;
    if (plain)
        return text;
    QString folded;
    // Form D splits an accented letter into the letter and its mark, and the mark is dropped:
    // "Café" becomes "Cafe".
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    return folded;
}

} // namespace

AppIconLibrary::AppIconLibrary(Inputs inputs, Callbacks callbacks, QObject* parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_callbacks(std::move(callbacks))
{
}

void AppIconLibrary::setInputs(const Inputs& inputs)
{
    // Equal inputs send no signal, so they can be passed in again at no cost to the views.
    if (inputs == m_inputs)
        return;
    // The previews are cached by bundle identifier alone, so an app's new Dock icon would go on
    // showing the old picture. Compared before m_inputs is replaced.
    if (inputs.appliedDockDetails.appIcons != m_inputs.appliedDockDetails.appIcons)
        m_dockPreviews.clear();
    m_inputs = inputs;
    Q_EMIT changed();
}

AppIconFilter AppIconLibrary::filterSelection() const
{
    if (const std::optional<AppIconFilter> stored = AppIconFilters::fromRawValue(AppSettings::appIconGalleryFilter()))
        return *stored;
    // Used when the setting names no filter. It follows the inputs, so it can change when they do,
    // until a filter is stored.
    return m_inputs.sipEnabled ? AppIconFilter::editable : AppIconFilter::all;
}

void AppIconLibrary::setFilterSelection(AppIconFilter filter)
{
    // Read before the setting is written, since it is derived from that setting.
    const AppIconFilter before = filterSelection();
    // Stored even when the filter stays the same, which turns the default into a fixed choice.
    AppSettings::setAppIconGalleryFilter(AppIconFilters::rawValue(filter));
    if (filter == before)
        return;
    // The search is dropped only when moving between apps and folders; going from all to editable
    // keeps it.
    if (filter == AppIconFilter::folders || before == AppIconFilter::folders)
        m_search.clear();
    m_message.clear();
    Q_EMIT changed();
}

QStringList AppIconLibrary::folderPaths()
{
    // The same list the Apple-defaults restore reads.
    return AppleDefaultsRecovery::extraFolderPaths(AppSettings::iconGalleryFolderPaths());
}

double AppIconLibrary::tileWidth()
{
    return AppSettings::iconGalleryTileWidth();
}

void AppIconLibrary::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    m_message.clear();
    Q_EMIT changed();
}

// Asks the entry itself. It is static and touches none of the library's state, as refresh() runs
// it on background threads.
AppIconLibrary::Rules AppIconLibrary::readRules(const AppIconEntry& entry)
{
    return {entry.isSystemProtected(), entry.canCustomize(), entry.needsAdministrator(), entry.bundleIdentifier()};
}

// Answers from what the last refresh or chooseFolder() stored. An entry not found there is asked
// directly, and the answer isn't kept.
AppIconLibrary::Rules AppIconLibrary::rules(const AppIconEntry& entry) const
{
    const auto found = m_rules.constFind(entry.url());
    return found != m_rules.cend() ? *found : readRules(entry);
}

// Counts an entry that needs an administrator's approval as editable, unlike canCustomize alone.
bool AppIconLibrary::editable(const AppIconEntry& entry) const
{
    const Rules rule = rules(entry);
    return rule.canCustomize || rule.needsAdministrator;
}

bool AppIconLibrary::passesFilter(const AppIconEntry& entry, AppIconFilter filter) const
{
    switch (filter) {
    case AppIconFilter::all:
        return !entry.isFolder();
    case AppIconFilter::installed:
        return !entry.isFolder() && !isSystemProtected(entry);
    case AppIconFilter::editable:
        return !entry.isFolder() && editable(entry);
    case AppIconFilter::system:
        return !entry.isFolder() && isSystemProtected(entry);
    case AppIconFilter::folders:
        return entry.isFolder();
    case AppIconFilter::trash:
        // No entry belongs to the Trash; its pictures are kept apart, by TrashIconState.
        return false;
    case AppIconFilter::customized:
        // The one filter that mixes apps and folders. A folder passes only by its own custom icon,
        // as appliedDockIcon() gives none for folders.
        return m_customAppIcons.contains(entry.url()) || appliedDockIcon(entry).has_value();
    }
    return false;
}

QList<AppIconEntry> AppIconLibrary::visibleApps() const
{
    const AppIconFilter filter = filterSelection();
    // Folded once here, and each name in the loop, so "cafe" finds "Café". A search of spaces
    // alone counts as none.
    const QString search = withoutMarks(m_search.trimmed());
    QList<AppIconEntry> visible;
    for (const AppIconEntry& entry : m_apps) {
        if (!passesFilter(entry, filter))
            continue;
        if (!search.isEmpty() && !withoutMarks(entry.name()).contains(search, Qt::CaseInsensitive))
            continue;
        visible.append(entry);
    }
    return visible;
}

// The selection is remembered while the filter or the search hides its entry; it gives none here
// until the entry is visible again.
std::optional<AppIconEntry> AppIconLibrary::selectedEntry() const
{
    if (!m_selection)
        return std::nullopt;
    for (const AppIconEntry& entry : visibleApps()) {
        if (entry.url() == *m_selection)
            return entry;
    }
    return std::nullopt;
}

// Matches by bundle identifier and not by place, so two copies of an app both count as having the
// Dock icon.
std::optional<DockAppIcon> AppIconLibrary::appliedDockIcon(const AppIconEntry& entry) const
{
    if (entry.isFolder() || !m_inputs.appliedDockDetails.appIcons || m_inputs.appliedDockDetails.appIcons->isEmpty())
        return std::nullopt;
    const std::optional<QString> identifier = rules(entry).bundleIdentifier;
    if (!identifier)
        return std::nullopt;
    for (const DockAppIcon& icon : *m_inputs.appliedDockDetails.appIcons) {
        // Icons without artwork of their own are passed over, and the first match wins.
        if (icon.hasCustomArtwork() && icon.bundleIdentifier.compare(*identifier, Qt::CaseInsensitive) == 0)
            return icon;
    }
    return std::nullopt;
}

// None means that an image may be chosen. That includes a read-only app when the Dock has no
// requirement outstanding, since the image can then go to the Dock.
std::optional<QString> AppIconLibrary::artworkLockReason(const AppIconEntry& entry) const
{
    const Rules rule = rules(entry);
    if (rule.canCustomize || rule.needsAdministrator)
        return std::nullopt;
    if (entry.isFolder())
        return rule.systemProtected ? QStringLiteral("Protected system folder icon")
                                    : QStringLiteral("Read-only folder icon");
    if (!m_inputs.dockRequirement)
        return std::nullopt;
    if (rule.systemProtected)
        return QStringLiteral("Dock artwork · ") + *m_inputs.dockRequirement;
    return QStringLiteral("App is read-only for this account · Dock artwork · ") + *m_inputs.dockRequirement;
}

AppIconTileState AppIconLibrary::tileState(const AppIconEntry& entry) const
{
    const Rules rule = rules(entry);
    const std::optional<DockAppIcon> dockIcon = appliedDockIcon(entry);
    AppIconTileState state;
    state.app = entry;
    // False for every entry while nothing is selected, as an empty optional equals no URL.
    state.isSelected = m_selection == entry.url();
    state.isCustomized = m_customAppIcons.contains(entry.url()) || dockIcon.has_value();
    state.isPending = m_drafts.contains(entry.url());
    state.lockReason = artworkLockReason(entry);
    state.isSystemProtected = rule.systemProtected;
    state.needsAdministrator = rule.needsAdministrator;
    // The first case that holds decides: approval needed, freely writable (no badge), folder, then
    // an app that only the Dock can change. With a requirement outstanding, such an app gets the
    // shield if macOS protects it and the key if only the account stands in the way.
    if (rule.needsAdministrator)
        state.badge = QStringLiteral("person.badge.key");
    else if (rule.canCustomize)
        state.badge.reset();
    else if (entry.isFolder())
        state.badge = QStringLiteral("info.circle");
    else if (m_inputs.dockRequirement)
        state.badge = rule.systemProtected ? QStringLiteral("shield") : QStringLiteral("person.badge.key");
    else
        state.badge = QStringLiteral("dock.rectangle");
    state.iconSize = iconSize();
    // A staged draft comes first, then the icon just applied, then the Dock's preview unless the
    // app has a custom icon of its own. Otherwise the artwork stays unset.
    if (const auto draft = m_drafts.constFind(entry.url()); draft != m_drafts.cend())
        state.artwork = draft->image;
    else if (const auto shown = m_displayedIcons.constFind(entry.url()); shown != m_displayedIcons.cend())
        state.artwork = *shown;
    else if (!m_customAppIcons.contains(entry.url()) && dockIcon)
        state.artwork = dockPreview(*dockIcon);
    return state;
}

std::optional<QImage> AppIconLibrary::dockPreview(const DockAppIcon& icon) const
{
    // Lower case, to agree with appliedDockIcon(), which matches identifiers whatever their case.
    const QString key = icon.bundleIdentifier.toLower();
    auto found = m_dockPreviews.find(key);
    // A missing preview is kept too, so an icon that yields none isn't tried again until
    // setInputs() clears the cache.
    if (found == m_dockPreviews.end())
        found = m_dockPreviews.insert(key, icon.previewImage());
    return *found;
}

// Leaves out the draft, which the inspector shows beside this picture. The Dock's preview comes
// before the applied icon here, the reverse of tileState().
QImage AppIconLibrary::currentPicture(const AppIconEntry& entry) const
{
    if (const std::optional<DockAppIcon> dockIcon = appliedDockIcon(entry)) {
        if (const std::optional<QImage> preview = dockPreview(*dockIcon))
            return *preview;
    }
    if (const auto shown = m_displayedIcons.constFind(entry.url()); shown != m_displayedIcons.cend())
        return *shown;
    const QImage kept = m_workspaceIcons.value(entry.url());
    // Reads the icon on the spot when the background load hasn't delivered it yet.
    return kept.isNull() ? workspacePicture(entry.path()) : kept;
}

void AppIconLibrary::refresh()
{
    m_loaded = false;
    // Marks this run. A second refresh raises the number, and the first one's result then no
    // longer matches.
    const int generation = ++m_refreshes;
    // Read before the work starts and handed over as a copy, so the worker needs nothing of the
    // library's members.
    const QStringList extra = folderPaths();
    Q_EMIT changed();
    struct Found
    {
        QList<AppIconEntry> apps;
        QHash<QUrl, Rules> rules;
        QSet<QUrl> customized;
    };
    inBackground(
        this,
        [extra] {
            Found found;
            found.apps = AppIconEntry::discover() + AppIconEntry::folders(extra);
            // Sized in advance, one slot for each entry, so that the parallel workers write to
            // separate elements and need no lock.
            QList<Rules> rules(found.apps.size());
            QList<char> custom(found.apps.size());
            ParallelWork::forEach(found.apps.size(), [&](qsizetype i) {
                rules[i] = readRules(found.apps[i]);
                custom[i] = found.apps[i].hasCustomIcon();
            });
            // The hash and the set can't take inserts from several threads, so they are filled
            // here, after the parallel part.
            for (qsizetype i = 0; i < found.apps.size(); ++i) {
                found.rules.insert(found.apps[i].url(), rules[i]);
                if (custom[i])
                    found.customized.insert(found.apps[i].url());
            }
            return found;
        },
        [this, generation](Found found) {
            if (generation != m_refreshes)
                return;
            m_apps = std::move(found.apps);
            m_rules = std::move(found.rules);
            QSet<QUrl> present;
            for (const AppIconEntry& entry : m_apps)
                present.insert(entry.url());
            // Drafts outlast a refresh as long as their entry is still found. erase() gives the
            // next position, so only the other branch advances.
            for (auto it = m_drafts.begin(); it != m_drafts.end();) {
                if (present.contains(it.key()))
                    ++it;
                else
                    it = m_drafts.erase(it);
            }
            m_displayedIcons.clear();
            m_customAppIcons = std::move(found.customized);
            if (m_selection && !present.contains(*m_selection))
                m_selection.reset();
            // Set before the signals, so that listeners find the list ready and restoreArtwork()
            // no longer turns them away.
            m_loaded = true;
            Q_EMIT refreshed();
            Q_EMIT changed();
            // Comes last because reading the pictures takes another background run; the entries
            // can be shown meanwhile.
            loadWorkspaceIcons();
        });
}

void AppIconLibrary::loadWorkspaceIcons()
{
    // Takes the refresh's number without raising it, so a newer refresh discards these pictures as
    // well.
    const int generation = m_refreshes;
    QStringList paths;
    for (const AppIconEntry& entry : m_apps)
        paths.append(entry.path());
    inBackground(
        this,
        [paths] {
            QList<QImage> icons(paths.size());
            ParallelWork::forEach(paths.size(), [&](qsizetype i) { icons[i] = workspacePicture(paths[i]); });
            return icons;
        },
        [this, generation, paths](QList<QImage> icons) {
            if (generation != m_refreshes)
                return;
            // The URL made from the path has to equal the entry's own, or the lookups miss the
            // picture. Pictures from an earlier load stay in place until they are overwritten
            // here.
            for (qsizetype i = 0; i < paths.size(); ++i)
                m_workspaceIcons.insert(QUrl::fromLocalFile(paths[i]), icons[i]);
            Q_EMIT iconsArrived();
        });
}

void AppIconLibrary::select(const AppIconEntry& entry)
{
    m_selection = entry.url();
    // Asks the entry again, which picks up an icon changed elsewhere since the refresh.
    updateCustomAppIcon(entry, entry.hasCustomIcon());
    // Wipes the last message, so a caller that has one to give must select first.
    m_message.clear();
    Q_EMIT changed();
}

void AppIconLibrary::updateCustomAppIcon(const AppIconEntry& entry, bool customized)
{
    if (customized)
        m_customAppIcons.insert(entry.url());
    else
        m_customAppIcons.remove(entry.url());
}

std::optional<AppIconLibrary::Draft> AppIconLibrary::readDraft(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const Result<QByteArray> bytes = DockThemeDetails::readArtwork(path, 512);
    const std::optional<QImage> image = bytes ? ImageFile::decode(*bytes) : std::nullopt;
    // An image is decoded only from bytes that were read, so past this test *bytes is there to
    // use.
    if (!image) {
        setMessage(unreadableImage, true);
        return std::nullopt;
    }
    return Draft{DockArtwork{QFileInfo(path).fileName(), *bytes}, *image};
}

// True only once the image is held as a draft. A failed read leaves an earlier draft of the entry
// in place.
bool AppIconLibrary::stage(const QString& path, const AppIconEntry& entry)
{
    if (entry.isFolder() && !canCustomize(entry))
        return false;
    if (artworkLockReason(entry))
        return false;
    // Before the read, because selecting clears the message and would wipe out the one readDraft()
    // sets on failure.
    select(entry);
    std::optional<Draft> draft = readDraft(path);
    if (!draft)
        return false;
    m_drafts.insert(entry.url(), std::move(*draft));
    Q_EMIT changed();
    return true;
}

void AppIconLibrary::discardDraft(const AppIconEntry& entry)
{
    if (m_drafts.remove(entry.url()))
        Q_EMIT changed();
}

void AppIconLibrary::chooseFolder()
{
    if (!m_panels.chooseFolder)
        return;
    const QString chosen = m_panels.chooseFolder(QStringLiteral("Choose a folder to add to the icon gallery."));
    // Cancelling gives an empty path, and a path with no macOS form gives none; both end here
    // without a message.
    const std::optional<QString> macPath = chosen.isEmpty() ? std::nullopt : MacPath::fromRealPath(chosen);
    if (!macPath)
        return;
    const std::optional<AppIconEntry> entry = AppIconEntry::folder(QUrl::fromLocalFile(*macPath));
    if (!entry)
        return;
    bool listed = false;
    // A folder already in the gallery isn't added or stored twice, only selected.
    for (const AppIconEntry& app : m_apps)
        listed = listed || app.url() == entry->url();
    if (!listed) {
        m_apps.append(*entry);
        // Fills in what a refresh would have read, so the folder can be shown at once without a
        // new search of the disk.
        m_rules.insert(entry->url(), readRules(*entry));
        m_workspaceIcons.insert(entry->url(), workspacePicture(entry->path()));
        QJsonArray paths;
        // The setting is rewritten whole, so the folders already in it are carried over ahead of
        // the new one.
        for (const QString& path : folderPaths())
            paths.append(path);
        paths.append(entry->path());
        AppSettings::setIconGalleryFolderPaths(QJsonDocument(paths).toJson(QJsonDocument::Compact));
        Q_EMIT refreshed();
    }
    // A search left standing could hide the new folder. The filter isn't touched, so the folder
    // shows only under one that admits it.
    m_search.clear();
    select(*entry);
}

void AppIconLibrary::chooseImage(const AppIconEntry& entry)
{
    const Rules rule = rules(entry);
    if (entry.isFolder() && !rule.canCustomize)
        return;
    const bool writable = rule.canCustomize || rule.needsAdministrator;
    // An app that can't be written goes on only when the Dock has no requirement outstanding, as
    // its image could be used nowhere else.
    if (!entry.isFolder() && !writable && m_inputs.dockRequirement)
        return;
    if (!m_panels.chooseImageFile)
        return;
    // For an app called X that can't be written, this reads "Choose an image for X in the Dock."
    const QString prompt = QStringLiteral("Choose an image for ") + entry.name() +
                           (entry.isFolder() || writable ? QStringLiteral(".") : QStringLiteral(" in the Dock."));
    const QString chosen = m_panels.chooseImageFile(prompt);
    if (!chosen.isEmpty())
        stage(chosen, entry);
}

// Sends changed() even if the flag stays the same; apply() relies on that to announce its outcome.
void AppIconLibrary::setApplying(bool applying)
{
    m_applying = applying;
    Q_EMIT changed();
}

// Writes the image into the entry's own icon, or restores the original when there is none. A
// refusal by the entry's rules leaves a message, one because of a run in progress does not.
void AppIconLibrary::apply(const std::optional<QImage>& image, const AppIconEntry& entry)
{
    const Rules rule = rules(entry);
    if (!rule.canCustomize && !rule.needsAdministrator) {
        setMessage(rule.systemProtected ? QStringLiteral("macOS protects this icon.")
                                        : QStringLiteral("This icon is read-only."),
                   true);
        return;
    }
    if (m_applying)
        return;
    setApplying(true);
    // On the main thread, so an administrator's prompt holds the page until it is answered.
    const bool written = image ? entry.setIcon(image) : entry.restoreIcon();
    if (written) {
        // Read back after the write, so the tile shows the icon as the system now draws it and not
        // the image passed in.
        if (image)
            m_displayedIcons.insert(entry.url(), workspacePicture(entry.path()));
        else
            m_displayedIcons.remove(entry.url());
        m_workspaceIcons.insert(entry.url(), workspacePicture(entry.path()));
        updateCustomAppIcon(entry, entry.hasCustomIcon());
        // Only after success: when the write fails the draft stays staged and can be applied
        // again.
        m_drafts.remove(entry.url());
        m_error = false;
        m_message = image ? QStringLiteral("Updated the ") + entry.name() + QStringLiteral(" icon.")
                          : QStringLiteral("Restored the original ") + entry.name() + QStringLiteral(" icon.");
    } else {
        m_error = true;
        m_message = QStringLiteral("macOS couldn’t update the icon for ") + entry.name() +
                    QStringLiteral(". Check the app permissions and approve any administrator prompt.");
    }
    // Its signal also carries the message and pictures set above, so none is sent for them
    // separately.
    setApplying(false);
}

void AppIconLibrary::applyDraftToDock(const AppIconEntry& entry)
{
    const auto draft = m_drafts.constFind(entry.url());
    if (draft == m_drafts.cend() || !canApplyDockArtwork() || !m_callbacks.applyDockIcon)
        return;
    // The closure takes the URL and not the iterator, which a change of the drafts would leave
    // invalid by the time it runs.
    const QUrl url = entry.url();
    // The draft stays staged until the callback's owner runs the closure.
    m_callbacks.applyDockIcon(entry, draft->artwork, [this, url] {
        if (m_drafts.remove(url))
            Q_EMIT changed();
    });
}

void AppIconLibrary::restoreDockIcon(const AppIconEntry& entry)
{
    if (!canApplyDockArtwork() || !m_callbacks.applyDockIcon)
        return;
    select(entry);
    // No artwork asks for the original icon. There is no draft to drop afterwards, so the closure
    // does nothing.
    m_callbacks.applyDockIcon(entry, std::nullopt, [] {});
}

void AppIconLibrary::restoreArtwork()
{
    // Before the first load m_apps may be empty, and the run would report success without having
    // looked at anything.
    if (m_applying || !m_loaded)
        return;
    m_drafts.clear();
    m_trashDrafts.clear();
    // Set directly and not through setApplying(), so that one signal carries the flag and the
    // message. It stays set across all the steps, and apply() does nothing until finishRestore()
    // clears it.
    m_applying = true;
    m_error = false;
    m_message = QStringLiteral("Restoring original icons…");
    Q_EMIT changed();
    restoreNext(0, 0, 0);
}

// Handles one entry per turn of the event loop and passes the position and both counts on to the
// next turn.
void AppIconLibrary::restoreNext(int index, int restored, int failed)
{
    while (index < m_apps.size()) {
        // The index moves on here, so a skipped entry can't be met again.
        const AppIconEntry entry = m_apps[index++];
        // Entries with nothing to restore are passed over within the same turn; only an attempt,
        // successful or not, ends it.
        if (!entry.hasCustomIcon() || !editable(entry))
            continue;
        if (entry.restoreIcon()) {
            ++restored;
            updateCustomAppIcon(entry, entry.hasCustomIcon());
            m_displayedIcons.remove(entry.url());
            m_workspaceIcons.insert(entry.url(), workspacePicture(entry.path()));
        } else {
            ++failed;
        }
        Q_EMIT changed();
        // Lets the page draw before the next item.
        QTimer::singleShot(0, this, [this, index, restored, failed] { restoreNext(index, restored, failed); });
        return;
    }
    // Reached once the list is used up, or at once if no entry has an icon to restore.
    finishRestore(restored, failed);
}

void AppIconLibrary::finishRestore(int restored, int failed)
{
    m_applying = false;
    // One failure is enough. With 3 restored and 1 failed, the message gives both counts as an
    // error, and the callback below still gets true.
    m_error = failed > 0;
    m_message = failed == 0 ? QStringLiteral("Restored original app and folder icons.")
                            : QStringLiteral("Restored %1 icons. Couldn’t restore %2 icons.").arg(restored).arg(failed);
    Q_EMIT changed();
    // Called even when no icon was restored; the argument tells the owner whether any was.
    if (m_callbacks.restoreDockArtwork)
        m_callbacks.restoreDockArtwork(restored > 0);
}

QString AppIconLibrary::exportFileName(const QString& name)
{
    QString cleaned = name;
    // A slash separates folders in a path, the Finder treats a colon in the same way, and a null
    // character would end the path early. "A/B: C" becomes "A-B- C.png".
    for (const QChar unsafe : {QChar(u'/'), QChar(u':'), QChar(u'\0')})
        cleaned.replace(unsafe, QLatin1Char('-'));
    const QString extension = QStringLiteral(".png");
    // Room for the extension is taken off first, so a limit of 255 bytes would leave 251 for the
    // name, and the cut never touches ".png".
    return cutToBytes(cleaned, longestExportName - extension.size()) + extension;
}

void AppIconLibrary::exportIcon(const AppIconEntry& entry)
{
    QImage picture;
    // Follows the order of the tile's artwork, except that an applied icon is read again from the
    // entry, because m_displayedIcons holds one reduced to workspaceIconSide.
    if (const auto draft = m_drafts.constFind(entry.url()); draft != m_drafts.cend())
        picture = draft->image;
    else if (const auto shown = m_displayedIcons.constFind(entry.url()); shown != m_displayedIcons.cend())
        picture = FileIcons::icon(entry.path());
    else if (const std::optional<DockAppIcon> dockIcon = appliedDockIcon(entry))
        picture = dockPreview(*dockIcon).value_or(QImage());
    // Also catches a Dock icon without a preview, which leaves the picture null.
    if (picture.isNull())
        picture = FileIcons::icon(entry.path());
    if (!m_panels.saveIcon)
        return;
    const QString path = m_panels.saveIcon(exportFileName(entry.name()));
    if (path.isEmpty())
        return;
    // The image's own pixels, whatever size it would be drawn at.
    const std::optional<QByteArray> png = picture.isNull() ? std::nullopt : ImageFile::encodePng(picture);
    // Written over the profile file, it would leave every saved profile unreadable at the next launch.
    const Result<QString> library = ProfileLibrary::libraryURL();
    // Canonical paths follow symbolic links, so a link to the profile file is recognized too. They
    // are empty for a file that doesn't exist, and the exists() test keeps two empty paths from
    // counting as the same file.
    const bool overLibrary = library && QFileInfo::exists(path) &&
                             QFileInfo(path).canonicalFilePath() == QFileInfo(*library).canonicalFilePath();
    // The order matters: *png is read only once it is known to be there, and nothing is written
    // when the target is the profile file.
    if (png && !overLibrary && AtomicFile::write(path, *png))
        setMessage(QStringLiteral("Exported the ") + entry.name() + QStringLiteral(" icon."), false);
    else
        setMessage(QStringLiteral("Couldn’t export the ") + entry.name() + QStringLiteral(" icon."), true);
}

void AppIconLibrary::revealInFinder(const AppIconEntry& entry)
{
    if (m_panels.revealInFinder)
        m_panels.revealInFinder(entry.path());
}

// Each closure holds its own copy of the entry, so it can run after the caller's is gone. Changing
// and exporting are always listed, the restoring ones only when there is something to restore.
QList<AppIconLibrary::Action> AppIconLibrary::iconActions(const AppIconEntry& entry, bool replacesDockArtwork)
{
    QList<Action> actions;
    actions.append({QStringLiteral("Change Icon…"), !artworkLockReason(entry), false, [this, entry] {
                        chooseImage(entry);
                    }});
    if (m_customAppIcons.contains(entry.url()) && editable(entry)) {
        actions.append({QStringLiteral("Restore Original"), true, false, [this, entry] {
                            // Selecting clears the message, so it has to come before apply() sets
                            // a new one.
                            select(entry);
                            apply(std::nullopt, entry);
                        }});
    }
    if (replacesDockArtwork) {
        actions.append({QStringLiteral("Restore Original Dock Icon"), canApplyDockArtwork(), false, [this, entry] {
                            restoreDockIcon(entry);
                        }});
    }
    actions.append({QStringLiteral("Export Icon…"), true, false, [this, entry] {
                        exportIcon(entry);
                    }});
    return actions;
}

bool AppIconLibrary::hasAppliedTrashArtwork(TrashIconState state) const
{
    return m_inputs.appliedDockDetails.trashArtwork(state).has_value();
}

QImage AppIconLibrary::trashPicture(TrashIconState state) const
{
    if (const auto draft = m_trashDrafts.constFind(state); draft != m_trashDrafts.cend())
        return draft->image;
    if (const std::optional<DockArtwork>& applied = m_inputs.appliedDockDetails.trashArtwork(state)) {
        // Applied artwork that can't be decoded falls through to the standard picture below.
        if (const std::optional<QImage> image = ImageFile::decode(applied->data))
            return *image;
    }
    return TrashIconStates::image(state, m_inputs.trashAppearance.dark);
}

bool AppIconLibrary::stageTrash(const QString& path, TrashIconState state)
{
    if (!canApplyTrashArtwork())
        return false;
    // Cleared before the read, so that an error from readDraft() remains.
    m_message.clear();
    std::optional<Draft> draft = readDraft(path);
    if (!draft) {
        // An empty path makes readDraft() return without a signal, so this one tells of the
        // cleared message.
        Q_EMIT changed();
        return false;
    }
    m_trashDrafts.insert(state, std::move(*draft));
    Q_EMIT changed();
    return true;
}

void AppIconLibrary::chooseTrashImage(TrashIconState state)
{
    if (!canApplyTrashArtwork() || !m_panels.chooseImageFile)
        return;
    const QString chosen = m_panels.chooseImageFile(QStringLiteral("Choose an image for ") +
                                                    TrashIconStates::rawValue(state) + QLatin1Char('.'));
    if (!chosen.isEmpty())
        stageTrash(chosen, state);
}

void AppIconLibrary::discardTrashDraft(TrashIconState state)
{
    if (m_trashDrafts.remove(state))
        Q_EMIT changed();
}

void AppIconLibrary::applyTrashDraft(TrashIconState state)
{
    const auto draft = m_trashDrafts.constFind(state);
    if (draft == m_trashDrafts.cend() || !canApplyTrashArtwork() || !m_callbacks.applyTrashIcon)
        return;
    // The draft is dropped only when the closure is run; until then trashPicture() goes on showing
    // it.
    m_callbacks.applyTrashIcon(state, draft->artwork, [this, state] { discardTrashDraft(state); });
}

void AppIconLibrary::restoreTrash(TrashIconState state)
{
    if (!canApplyTrashArtwork() || !m_callbacks.applyTrashIcon)
        return;
    m_callbacks.applyTrashIcon(state, std::nullopt, [] {});
}

void AppIconLibrary::showDockRequirements()
{
    if (m_callbacks.showDockRequirements)
        m_callbacks.showDockRequirements();
}

// Sets both fields together. Where the message is merely cleared, m_error keeps its old value, so
// it means something only beside a message.
void AppIconLibrary::setMessage(const QString& message, bool error)
{
    m_message = message;
    m_error = error;
    Q_EMIT changed();
}
