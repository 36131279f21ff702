#include "Backend.h"

#include "DockShelfTint.h"
#include "DockVantrelSetup.h"
#include "model/AccessRestoration.h"
#include "model/DockLayout.h"
#include "model/FinderCorners.h"
#include "platform/AppBundle.h"
#include "platform/ChildProcess.h"
#include "platform/MacRoot.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ActionResult runChild(const QString& path, const QStringList& arguments, double timeLimitSeconds, const QString& who)
{
    ChildProcess::Options options;
    options.output = ChildProcess::Output::Combined;
    options.timeLimitSeconds = timeLimitSeconds;
    const ChildProcess::Outcome outcome = ChildProcess::run(path, arguments, options);
    if (!outcome.started)
        return {false, outcome.launchError};
    if (outcome.timedOut) {
        return {false, QStringLiteral("%1 didn’t answer within %2 seconds and was stopped.")
                           .arg(who, QString::number(timeLimitSeconds))};
    }
    if (outcome.outputOverflowed) {
        return {false, QStringLiteral("%1 printed more than %2 MB and was stopped.")
                           .arg(who, QString::number(ChildProcess::outputLimit / (1024 * 1024)))};
    }
    const QString text = QString::fromUtf8(outcome.output).trimmed();
    return {outcome.exitStatus == 0 && !outcome.signaled, text};
}

} // namespace

ActionResult Backend::runProcess(const QString& path, const QStringList& arguments, double timeLimitSeconds)
{
    return runChild(path, arguments, timeLimitSeconds, QStringLiteral("“%1”").arg(QFileInfo(path).fileName()));
}

ActionResult Backend::run(const QStringList& arguments)
{
    const std::optional<QString> helper = AppBundle::resource(QStringLiteral("dock"), QStringLiteral("py"));
    if (!helper)
        return {false, QStringLiteral("The bundled appearance helper is missing.")};
    return runChild(MacRoot::path(QStringLiteral("/usr/bin/python3")), QStringList{*helper} + arguments,
                    TimeLimits::helper(), QStringLiteral("The appearance helper"));
}

ActionResult Backend::restart(const QString& label, const QString& name)
{
    const QString target = QStringLiteral("gui/%1/%2").arg(QString::number(static_cast<unsigned>(getuid())), label);
    const ActionResult result =
        runProcess(MacRoot::path(QStringLiteral("/bin/launchctl")),
                   {QStringLiteral("kickstart"), QStringLiteral("-k"), QStringLiteral("-p"), target});
    if (!result.success)
        return result;
    return {true, name + QStringLiteral(" restarted.")};
}

namespace {

const QString dockLabel = QStringLiteral("com.apple.Dock.agent");
const QString catalogPrefix = QStringLiteral("DockIconCatalog-");

std::optional<qint32> parseInt32(const QString& text)
{
    // Qt's reader would pass over surrounding white space.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// A process identifier of 0 or below names no process.
std::optional<qint32> parseProcessIdentifier(const QString& text)
{
    const std::optional<qint32> value = parseInt32(text);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

bool isSpacerTile(const QVariant& tile)
{
    if (tile.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariant type = tile.toMap().value(QStringLiteral("tile-type"));
    return type.typeId() == QMetaType::QString && DockSpacers::fromRawValue(type.toString()).has_value();
}

bool isCatalogName(const QString& name)
{
    if (!name.startsWith(catalogPrefix))
        return false;
    const QString rest = name.mid(catalogPrefix.size());
    return rest.size() == 36 && !QUuid::fromString(rest).isNull();
}

// Removes the catalog of a failed or abandoned apply on every way out.
class CatalogGuard
{
public:
    ~CatalogGuard()
    {
        if (path && !keep)
            QDir(*path).removeRecursively();
    }
    std::optional<QString> path;
    bool keep = false;
};

} // namespace

ActionResult Backend::updateDock(const DockStyle& style, const QList<DockSpacer>& spacers, bool removeSpacers,
                                 const QStringList& resetPreferences, bool restartWithoutPreferences)
{
    QStringList arguments{QStringLiteral("--glass"), Glasses::rawValue(style.glass)};
    CatalogGuard catalog;
    int skipped = 0;

    if (!style.valid())
        return {false, QStringLiteral("The theme contains settings outside the supported range.")};
    if (style.details && style.details->useTint && !DockShelfTint::canReadDock()) {
        return {false, QStringLiteral("Allow Dock Vantrel in System Settings → Privacy & Security → Accessibility so "
                                      "the tint can follow the Dock. Then apply again.")};
    }

    bool native = style.radius.has_value() || style.glass != Glass::system;
    if (style.details) {
        DockThemeDetails withoutTint = *style.details;
        withoutTint.useTint = false;
        native = native || withoutTint.requiresPatch();
    }

    if (native) {
        if (const std::optional<QString> block = DockVantrelSetup::read().featureBlock())
            return {false, DockVantrelSetup::withHelpPointer(*block)};
        if (style.radius)
            arguments << QStringLiteral("--radius") << QString::number(*style.radius);
        if (style.details) {
            const QString failure = QStringLiteral("Couldn’t prepare the Dock artwork or theme settings.");
            // A failure that names its cause (the artwork folder's refusal) is told after the sentence.
            const auto failed = [&](const FileError& error) {
                return ActionResult{
                    false, error.description.isEmpty() ? failure : failure + QLatin1Char(' ') + error.description};
            };
            DockThemeDetails details = *style.details;
            if (details.hasGlobalIconStyle()) {
                const Result<QString> folder = DockArtwork::artworkDirectory();
                if (!folder)
                    return failed(folder.error());
                const QString path = *folder + QLatin1Char('/') + catalogPrefix +
                                     QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
                if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0)
                    return {false, failure};
                catalog.path = path;
                std::optional<bool> runningOnly;
                std::optional<bool> showRecents;
                if (style.layout && style.layout->behavior) {
                    runningOnly = style.layout->behavior->runningOnly;
                    showRecents = style.layout->behavior->recents;
                }
                const QList<DockIconItem> items =
                    DockIconItem::current(runningOnly, showRecents) + DockIconItem::installed();
                const Result<DockThemeDetails::PreparedIcons> prepared = details.preparingDockIcons(items, path);
                if (!prepared)
                    return failed(prepared.error());
                details = prepared->details;
                skipped += prepared->skipped;
                arguments << QStringLiteral("--dock-icon-directory") << path;
            }
            const Result<DockThemeDetails::HelperArguments> options = details.arguments();
            if (!options)
                return failed(options.error());
            arguments += options->arguments;
            skipped += options->skipped;
        }
    }

    QVariantMap values = style.layout ? style.layout->preferences() : QVariantMap();
    if (style.runningIndicators)
        values.insert(QStringLiteral("show-process-indicators"), *style.runningIndicators);

    if (removeSpacers || !spacers.isEmpty()) {
        const QVariant pinned = DockLayout::read(QStringLiteral("persistent-apps"));
        bool readable = pinned.typeId() == QMetaType::QVariantList;
        if (readable) {
            for (const QVariant& tile : pinned.toList())
                readable = readable && tile.typeId() == QMetaType::QVariantMap;
        }
        if (!readable) {
            if (!spacers.isEmpty())
                return {false, QStringLiteral("Couldn’t read the Dock’s pinned items.")};
        } else {
            QVariantList kept;
            for (const QVariant& tile : pinned.toList()) {
                if (!removeSpacers || !isSpacerTile(tile))
                    kept.append(tile);
            }
            const bool removed = kept.size() != pinned.toList().size();
            if (removed || !spacers.isEmpty()) {
                for (DockSpacer spacer : spacers) {
                    kept.append(QVariantMap{{QStringLiteral("tile-type"), DockSpacers::rawValue(spacer)},
                                            {QStringLiteral("tile-data"), QVariantMap()}});
                }
                values.insert(QStringLiteral("persistent-apps"), kept);
            }
        }
    }

    QStringList resetList;
    for (const QString& key : resetPreferences) {
        const AccessRestoration::Restoration restoration =
            AccessRestoration::restoration(DockLayout::domain(), key, DockLayout::read(key));
        if (!restoration.restore) {
            values.remove(key);
            continue;
        }
        resetList.append(key);
        if (restoration.original.isValid())
            values.insert(key, restoration.original);
        else
            values.remove(key);
    }

    QStringList keys = values.keys();
    for (const QString& key : resetList) {
        if (!keys.contains(key))
            keys.append(key);
    }

    const auto applyNow = [&]() {
        return native ? run(arguments) : restart(dockLabel, QStringLiteral("Dock"));
    };

    ActionResult outcome;
    if (keys.isEmpty()) {
        if (!native && !restartWithoutPreferences)
            return {true, QStringLiteral("Dock appearance saved.")};
        outcome = applyNow();
        if (!outcome.success)
            return outcome;
    } else {
        const QVariantMap before = DockLayout::snapshot(keys);
        if (!DockLayout::write(values, keys)) {
            DockLayout::write(before, keys);
            return {false, QStringLiteral("Couldn’t save the Dock layout.")};
        }
        outcome = applyNow();
        if (!outcome.success) {
            if (!DockLayout::write(before, keys))
                return {false, outcome.message + QStringLiteral(" The prior Dock layout couldn’t be restored.")};
            if (!restart(dockLabel, QStringLiteral("Dock")).success)
                return {false, outcome.message + QStringLiteral(" Restart the Dock to reload its prior layout.")};
            return {false, outcome.message};
        }
    }

    if (catalog.path) {
        catalog.keep = true;
        const QFileInfo self(*catalog.path);
        const QDir parent = self.absoluteDir();
        for (const QString& name :
             parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (name == self.fileName() || !isCatalogName(name))
                continue;
            // A link is removed itself; its target is not ours to empty.
            const QFileInfo entry(parent.filePath(name));
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
    }
    QString message = outcome.message;
    if (skipped > 0) {
        message += QStringLiteral(" ") + QString::number(skipped) +
                   QStringLiteral(" app icons didn’t fit in this Dock theme or had no readable artwork.");
    }
    return {true, message};
}

ActionResult Backend::updateFinder(std::optional<int> sidebar, std::optional<int> selection, bool restoringDefaults)
{
    if (selection) {
        if (const std::optional<QString> block = DockVantrelSetup::read().finderSelectionBlock())
            return {false, DockVantrelSetup::withHelpPointer(*block)};
    }

    const QVariant sidebarBefore = FinderCorners::finderNumber(FinderCorners::sidebar());
    const QVariant windowBefore = FinderCorners::finderNumber(FinderCorners::window());
    const auto rollBack = [&]() {
        if (FinderCorners::writeSidebar(sidebarBefore, windowBefore, restoringDefaults))
            return true;
        // Nothing reached the file; keep no unsaved value in this process either.
        PreferenceDomain(FinderCorners::domain()).discardChanges();
        return false;
    };
    const QString finderLabel = QStringLiteral("com.apple.Finder");
    const QString finderName = QStringLiteral("Finder");

    const QVariant sidebarValue = sidebar ? QVariant(qlonglong(*sidebar)) : QVariant();
    if (!FinderCorners::writeSidebar(sidebarValue, QVariant(), restoringDefaults)) {
        rollBack();
        return {false, QStringLiteral("Couldn’t save Finder’s sidebar preferences.")};
    }

    const ActionResult outcome = selection ? run({QStringLiteral("--target"), QStringLiteral("finder"),
                                                  QStringLiteral("--radius"), QString::number(*selection)})
                                           : restart(finderLabel, finderName);
    if (!outcome.success) {
        if (rollBack())
            restart(finderLabel, finderName);
        return outcome;
    }
    return {true, restoringDefaults ? QStringLiteral("Restored Finder defaults.")
                                    : QStringLiteral("Finder appearance applied.")};
}

std::optional<qint32> Backend::currentDockPID()
{
    const ActionResult result =
        runProcess(MacRoot::path(QStringLiteral("/bin/launchctl")),
                   {QStringLiteral("print"),
                    QStringLiteral("gui/%1/%2").arg(QString::number(static_cast<unsigned>(getuid())), dockLabel)});
    if (!result.success)
        return std::nullopt;
    for (const QString& line : result.message.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString trimmed = line;
        while (!trimmed.isEmpty() && (trimmed.front() == QLatin1Char(' ') || trimmed.front() == QLatin1Char('\t')))
            trimmed.remove(0, 1);
        while (!trimmed.isEmpty() && (trimmed.back() == QLatin1Char(' ') || trimmed.back() == QLatin1Char('\t')))
            trimmed.chop(1);
        if (!trimmed.startsWith(QStringLiteral("pid = ")))
            continue;
        if (const std::optional<qint32> pid = parseProcessIdentifier(trimmed.mid(6)))
            return pid;
    }
    return std::nullopt;
}

std::optional<qint32> Backend::appliedDockPID(const QString& message)
{
    const QStringList pieces = message.split(QLatin1Char('('), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    const QString& last = pieces.last();
    if (!last.startsWith(QStringLiteral("PID ")))
        return std::nullopt;
    const qsizetype close = last.indexOf(QLatin1Char(')'));
    if (close < 0)
        return std::nullopt;
    const QString digits = last.mid(4, close - 4);
    if (digits.isEmpty())
        return std::nullopt;
    return parseProcessIdentifier(digits);
}
