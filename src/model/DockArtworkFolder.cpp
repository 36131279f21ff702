#include "DockArtworkFolder.h"

#include "DockArtwork.h"
#include "platform/AtomicFile.h"
#include "platform/MacRoot.h"
#include "platform/Sha256.h"
#include "platform/StaleTemporaryFiles.h"

#include <QCache>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString lastApplyName = QStringLiteral(".last-apply");
constexpr qint64 lastApplyLimit = 1024 * 1024;

QString fileNameOf(const DockArtwork& artwork)
{
    return Sha256::hex(artwork.data) + QStringLiteral(".image");
}

// The name of what a step makes of some bytes, remembered by the bytes' digest and the step's setting: each prune
// reads every look the application keeps, and most of them are the same from one prune to the next.
template <class Make> std::optional<QString> madeFileName(const QByteArray& bytes, const QString& setting, Make make)
{
    static QMutex mutex;
    static QCache<QString, QString> names(4096);
    const QString key = Sha256::hex(bytes) + QLatin1Char('/') + setting;
    {
        const QMutexLocker locker(&mutex);
        if (const QString* name = names.object(key))
            return *name;
    }
    const Result<DockArtwork> made = make();
    if (!made)
        return std::nullopt;
    const QString name = fileNameOf(*made);
    const QMutexLocker locker(&mutex);
    names.insert(key, new QString(name));
    return name;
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
        const double opacity = details.imageOpacity.value_or(100);
        const DockArtwork background{details.artworkName.value_or(QString()), *details.artwork};
        if (const std::optional<QString> name =
                madeFileName(background.data, QStringLiteral("opacity %1").arg(opacity, 0, 'g', 17),
                             [&] { return background.withOpacity(opacity); }))
            names.insert(*name);
    }
    for (const TrashIconState state : {TrashIconState::empty, TrashIconState::full}) {
        if (const std::optional<DockArtwork>& trash = details.trashArtwork(state))
            names.insert(fileNameOf(*trash));
    }
    for (const DockAppIcon& icon : details.appIcons.value_or(QList<DockAppIcon>())) {
        if (const std::optional<QString> name =
                madeFileName(icon.artwork.data, QStringLiteral("radius %1").arg(icon.cornerRadiusPercent.value_or(0)),
                             [&] { return icon.artworkForDock(); }))
            names.insert(*name);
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
