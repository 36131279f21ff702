#include "DeveloperAccess.h"

#include "TimeLimits.h"
#include "platform/AdministratorApproval.h"
#include "platform/ChildProcess.h"
#include "platform/GroupDatabase.h"
#include "platform/MacRoot.h"
#include "platform/UserDefaults.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>
#include <unistd.h>

namespace {

const QString devToolsSecurity = QStringLiteral("/usr/sbin/DevToolsSecurity");
const QString dseditgroup = QStringLiteral("/usr/sbin/dseditgroup");
constexpr std::chrono::seconds cacheLifetime{5};
// The editor reads developer access on the thread pool while actions may change it on another thread.
QMutex cacheMutex;

QString tool(const QString& macPath)
{
    return AdministratorApproval::shellQuoted(MacRoot::path(macPath));
}

QString groupCommand(const QString& option, const QString& loginName)
{
    return tool(dseditgroup) + QStringLiteral(" -o edit ") + option + QLatin1Char(' ') +
           AdministratorApproval::shellQuoted(loginName) + QStringLiteral(" -t user _developer");
}

} // namespace

std::optional<bool> DeveloperAccess::askDeveloperMode()
{
    ChildProcess::Options options;
    options.output = ChildProcess::Output::Stdout;
    options.timeLimitSeconds = TimeLimits::tool();
    const ChildProcess::Outcome outcome =
        ChildProcess::run(MacRoot::path(devToolsSecurity), {QStringLiteral("-status")}, options);
    if (!outcome.started || outcome.outputOverflowed)
        return std::nullopt;
    return QString::fromUtf8(outcome.output).contains(QStringLiteral("currently enabled"), Qt::CaseInsensitive);
}

bool DeveloperAccess::readDeveloperMode()
{
    return askDeveloperMode().value_or(false);
}

bool DeveloperAccess::developerModeEnabled()
{
    const QMutexLocker locker(&cacheMutex);
    const auto now = std::chrono::steady_clock::now();
    if (cachedMode && now - cachedMode->readAt < cacheLifetime)
        return cachedMode->enabled;
    const bool enabled = readDeveloperMode();
    cachedMode = CachedMode{enabled, now};
    return enabled;
}

bool DeveloperAccess::isMember(const QString& group)
{
    const std::optional<uint> id = GroupDatabase::groupId(group);
    if (!id)
        return false;
    const std::optional<QList<uint>> groups = GroupDatabase::groupList(MacRoot::loginName(), ::getgid());
    return groups && groups->contains(*id);
}

bool DeveloperAccess::allowsWithoutPassword()
{
    return developerModeEnabled() && (isMember(QStringLiteral("admin")) || isMember(QStringLiteral("_developer")));
}

bool DeveloperAccess::changedByDockVantrel()
{
    const UserDefaults defaults = UserDefaults::standard();
    return defaults.boolean(modeKey, false) || defaults.boolean(groupKey, false);
}

bool DeveloperAccess::acceptsLoginName(const QString& name)
{
    static const QRegularExpression allowed(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9._-]+")));
    return allowed.match(name).hasMatch() && !name.startsWith(QLatin1Char('-'));
}

bool DeveloperAccess::set(bool allowed)
{
    const QString loginName = MacRoot::loginName();
    if (!acceptsLoginName(loginName))
        return false;
    UserDefaults defaults = UserDefaults::standard();

    QStringList commands;
    bool changesMode = false;
    bool changesGroup = false;
    if (allowed) {
        if (!developerModeEnabled()) {
            commands.append(tool(devToolsSecurity) + QStringLiteral(" -enable"));
            changesMode = true;
        }
        if (!isMember(QStringLiteral("admin")) && !isMember(QStringLiteral("_developer"))) {
            commands.append(groupCommand(QStringLiteral("-a"), loginName));
            changesGroup = true;
        }
    } else {
        if (defaults.boolean(modeKey, false)) {
            commands.append(tool(devToolsSecurity) + QStringLiteral(" -disable"));
            changesMode = true;
        }
        if (defaults.boolean(groupKey, false)) {
            commands.append(groupCommand(QStringLiteral("-d"), loginName));
            changesGroup = true;
        }
    }

    if (!commands.isEmpty()) {
        const AdministratorApproval::Outcome outcome =
            AdministratorApproval::standard()->runShellCommandLine(commands.join(QStringLiteral(" && ")));
        if (!outcome.approved)
            return false;
        if (outcome.exitStatus != 0) {
            recordPartialRun(allowed, changesMode, changesGroup);
            return false;
        }
    }
    {
        const QMutexLocker locker(&cacheMutex);
        cachedMode.reset();
    }

    if (!allowed) {
        defaults.remove(modeKey);
        defaults.remove(groupKey);
        return true;
    }
    if (changesMode)
        defaults.set(modeKey, true);
    if (changesGroup)
        defaults.set(groupKey, true);
    return allowsWithoutPassword();
}

void DeveloperAccess::recordPartialRun(bool allowed, bool changesMode, bool changesGroup)
{
    // The line stops at its first failing command, and what ran before it stays changed: the tools tell which.
    {
        const QMutexLocker locker(&cacheMutex);
        cachedMode.reset();
    }
    UserDefaults defaults = UserDefaults::standard();
    const std::optional<bool> mode = changesMode ? askDeveloperMode() : std::nullopt;
    const bool member = changesGroup && isMember(QStringLiteral("_developer"));
    if (allowed) {
        if (mode == true)
            defaults.set(modeKey, true);
        if (member)
            defaults.set(groupKey, true);
        return;
    }
    // A change is forgotten only once the tools show it undone; a doubtful reading keeps it for the next switch-off.
    if (mode == false)
        defaults.remove(modeKey);
    if (changesGroup && GroupDatabase::groupId(QStringLiteral("_developer")) && !member)
        defaults.remove(groupKey);
}
