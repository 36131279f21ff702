#include "Backend.h"

#include "DockApplySteps.h"
#include "DockVantrelSetup.h"
#include "HelperCommandLine.h"
#include "model/DockArtworkFolder.h"
#include "model/FinderCorners.h"
#include "platform/AppBundle.h"
#include "platform/ChildProcess.h"
#include "platform/MacRoot.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"

#include <QFileInfo>
#include <cmath>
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

} // namespace

ActionResult Backend::updateDock(const DockStyle& style, const QList<DockSpacer>& spacers, bool removeSpacers,
                                 const QStringList& resetPreferences, bool restartWithoutPreferences)
{
    const bool native = DockApplySteps::needsHelper(style);
    if (const std::optional<ActionResult> refusal = DockApplySteps::gate(style, native))
        return *refusal;

    // Goes with this call unless the apply succeeds.
    DockIconCatalog catalog;
    HelperCommandLine::Arguments helper;
    if (native) {
        Result<HelperCommandLine::Arguments> commandLine = DockApplySteps::helperCommandLine(style, catalog);
        if (!commandLine)
            return DockApplySteps::preparationFailure(commandLine.error());
        helper = std::move(commandLine).value();
    }

    QVariantMap values = DockApplySteps::preferences(style);
    if (const std::optional<ActionResult> failure = DockApplySteps::addSpacers(values, spacers, removeSpacers))
        return *failure;
    const QStringList keys = DockApplySteps::applyResetKeys(values, resetPreferences);
    if (keys.isEmpty() && !native && !restartWithoutPreferences)
        return {true, QStringLiteral("Dock appearance saved.")};

    const auto restartDock = [] {
        return restart(dockLabel, QStringLiteral("Dock"));
    };
    const ActionResult outcome = DockApplySteps::writeWithRollback(
        values, keys, [&] { return native ? run(helper.arguments) : restartDock(); }, restartDock);
    if (!outcome.success)
        return outcome;
    catalog.keepAndPruneOthers();
    if (native)
        DockArtworkFolder::rememberApplied(helper.arguments);
    return {true, DockApplySteps::withSkipped(outcome.message, helper.skipped)};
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

    const ActionResult outcome =
        selection ? run(HelperCommandLine::finderSelection(*selection)) : restart(finderLabel, finderName);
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
