#include "DockArtworkFolder.h"

#include "DockArtwork.h"
#include "platform/AtomicFile.h"
#include "platform/MacRoot.h"
#include "platform/Sha256.h"
#include "platform/StaleTemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString lastApplyName = QStringLiteral(".last-apply");
constexpr qint64 lastApplyLimit = 1024 * 1024;

QString fileNameOf(const DockArtwork& artwork)
{
    return Sha256::hex(artwork.data) + QStringLiteral(".image");
}

// The folder when it is there and usable; the prune never makes it.
std::optional<QString> existingFolder()
{
    if (!QFileInfo(MacRoot::temporaryDirectory() + QStringLiteral("/VarnokitArtwork")).isDir())
        return std::nullopt;
    const Result<QString> folder = DockArtwork::artworkDirectory();
    if (!folder)
        return std::nullopt;
    return *folder;
}

} // namespace

QSet<QString> DockArtworkFolder::namedBy(const DockThemeDetails& details)
{
    QSet<QString> names;
    if (details.artwork && (!details.imageOpacity || *details.imageOpacity > 0)) {
        const Result<DockArtwork> faded =
            DockArtwork{details.artworkName.value_or(QString()), *details.artwork}.withOpacity(
                details.imageOpacity.value_or(100));
        if (faded)
            names.insert(fileNameOf(*faded));
    }
    for (const TrashIconState state : {TrashIconState::empty, TrashIconState::full}) {
        if (const std::optional<DockArtwork>& trash = details.trashArtwork(state))
            names.insert(fileNameOf(*trash));
    }
    for (const DockAppIcon& icon : details.appIcons.value_or(QList<DockAppIcon>())) {
        if (const Result<DockArtwork> shown = icon.artworkForDock())
            names.insert(fileNameOf(*shown));
    }
    return names;
}

void DockArtworkFolder::rememberApplied(const QStringList& helperArguments)
{
    const std::optional<QString> folder = existingFolder();
    if (!folder)
        return;
    QStringList names;
    for (qsizetype i = 0; i + 1 < helperArguments.size(); ++i) {
        const QString& option = helperArguments.at(i);
        qsizetype file = -1;
        if (option == u"--image" || option == u"--trash-empty" || option == u"--trash-full")
            file = i + 1;
        else if (option == u"--dock-icon" && i + 2 < helperArguments.size())
            file = i + 2;
        if (file < 0)
            continue;
        const QString name = QFileInfo(helperArguments.at(file)).fileName();
        if (DockArtwork::isFileName(name))
            names.append(name);
        i = file;
    }
    AtomicFile::write(*folder + QLatin1Char('/') + lastApplyName, names.join(QLatin1Char('\n')).toLatin1(), 0600);
}

void DockArtworkFolder::prune(const QSet<QString>& kept)
{
    const std::optional<QString> folder = existingFolder();
    if (!folder)
        return;
    QSet<QString> named = kept;
    if (const Result<QByteArray> last = AtomicFile::read(*folder + QLatin1Char('/') + lastApplyName, lastApplyLimit)) {
        for (const QByteArray& line : last->split('\n'))
            named.insert(QString::fromLatin1(line));
    }
    const int descriptor = ::open(QFile::encodeName(*folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    StaleTemporaryFiles::remove(
        descriptor,
        [&named](std::string_view entry) {
            const QString name = QString::fromLatin1(entry.data(), qsizetype(entry.size()));
            return DockArtwork::isFileName(name) && !named.contains(name);
        },
        StaleTemporaryFiles::anyAge);
    ::close(descriptor);
    AtomicFile::removeStaleTemporaryFiles(*folder, DockArtwork::isFileName);
}
