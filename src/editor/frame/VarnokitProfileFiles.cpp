/*
 * Imports a theme from a JSON file into the profile list and exports the current style to one.
 * Both directions ask for a path first, treat an empty one as cancelled and report the outcome in
 * the status line. An imported theme is stored before it is selected.
 */
#include "Varnokit.h"
#include "editor/state/ProfileFile.h"
#include "editor/state/ProfileNames.h"
#include "model/ProfileLibrary.h"
#include "platform/MacRoot.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString jsonFilter = QStringLiteral("JSON (*.json)");

QString openPanel(QWidget* parent, const QString& message)
{
    return QFileDialog::getOpenFileName(parent, message, MacRoot::home(), jsonFilter);
}

QString savePanel(QWidget* parent, const QString& suggestedName)
{
    QFileDialog panel(parent, QString(), MacRoot::home(), jsonFilter);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    // A name typed without an ending gets one, so "theme" is saved as "theme.json".
    panel.setDefaultSuffix(QStringLiteral("json"));
    panel.selectFile(suggestedName);
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return QString();
    return panel.selectedFiles().constFirst();
}

// The block reason as the end of a sentence of the status line.
QString sentenceEnd(QString reason)
{
    // Ends the text with exactly one period, whether the reason came with none, one or several.
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason + QLatin1Char('.');
}

} // namespace

QString Varnokit::openJsonPanel(QWidget* parent, const QString& message) const
{
    // A chooser function set on the editor replaces the panel; it gets the parent but not the
    // message.
    return m_profileOpenPanel ? m_profileOpenPanel(parent) : openPanel(parent, message);
}

QString Varnokit::saveJsonPanel(QWidget* parent, const QString& suggestedName) const
{
    return m_profileSavePanel ? m_profileSavePanel(parent, suggestedName) : savePanel(parent, suggestedName);
}

void Varnokit::importTheme(QWidget* parent)
{
    const QString path = openJsonPanel(parent);
    if (path.isEmpty())
        return;
    const Result<DockProfile> read = ProfileFile::read(path);
    if (!read) {
        setStatus(QStringLiteral("Couldn’t import that Dock Vantrel theme."), false);
        return;
    }
    const QString name = uniqueProfileName(ProfileNames::prefix(read->name, ProfileNames::importedStem));
    // The id is new on each import, so importing the same file twice gives two separate profiles.
    const DockProfile imported{QUuid::createUuid(), name, read->style};
    const QString message = QStringLiteral("Imported “") + name + QStringLiteral("”.");
    // The new profile goes to the front of the list; if storing fails, the import ends without
    // selecting it.
    if (!storeProfiles(QList<DockProfile>{imported} + m_state.profiles.list, message))
        return;
    // The profile is stored but not selected, and the status says why native theming is blocked,
    // still as a success.
    if (profileNeedsNativeTheme(imported)) {
        setStatus(message + QLatin1Char(' ') + sentenceEnd(lockedFeatures().value_or(QString())), true);
        return;
    }
    selectDockProfile(imported);
}

void Varnokit::exportTheme(QWidget* parent)
{
    const std::optional<DockProfile> active = activeProfile();
    const QString name = active ? active->name : QStringLiteral("Dock Theme");
    const QString suggested = ProfileFile::suggestedFileName(name);
    const QString path = saveJsonPanel(parent, suggested);
    if (path.isEmpty())
        return;
    // A single profile written over the profile file would leave the list unreadable at the next launch.
    const Result<QString> library = ProfileLibrary::libraryURL();
    // Canonical paths resolve symbolic links, so a link to the profile file is recognised too.
    // They are empty for a missing file, so without the existence check two missing files would
    // compare as equal.
    const bool overLibrary = library && QFileInfo::exists(path) &&
                             QFileInfo(path).canonicalFilePath() == QFileInfo(*library).canonicalFilePath();
    // The library test comes first, so nothing is written when it is true.
    if (overLibrary || !ProfileFile::write(path, DockProfile{QUuid::createUuid(), name, currentStyle()})) {
        setStatus(QStringLiteral("Couldn’t export the theme."), false);
        return;
    }
    setStatus(QStringLiteral("Exported “") + name + QStringLiteral("”."), true);
}
