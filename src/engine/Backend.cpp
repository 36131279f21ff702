#include "Backend.h"

#include "platform/AppBundle.h"
#include "platform/ChildProcess.h"
#include "platform/MacRoot.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QFileInfo>
#include <cmath>
#include <unistd.h>

namespace {

double timeLimit(const QString& key, double fallback)
{
    const std::optional<double> seconds = PropertyList::number(UserDefaults::standard().object(key));
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0)
        return fallback;
    return std::min(*seconds, 3600.0);
}

ActionResult runChild(const QString& path, const QStringList& arguments, double timeLimitSeconds,
                      const QString& whoTimedOut)
{
    ChildProcess::Options options;
    options.output = ChildProcess::Output::Combined;
    options.timeLimitSeconds = timeLimitSeconds;
    const ChildProcess::Outcome outcome = ChildProcess::run(path, arguments, options);
    if (!outcome.started)
        return {false, outcome.launchError};
    if (outcome.timedOut) {
        return {false, QStringLiteral("%1 didn’t answer within %2 seconds and was stopped.")
                           .arg(whoTimedOut, QString::number(timeLimitSeconds))};
    }
    const QString text = QString::fromUtf8(outcome.output).trimmed();
    return {outcome.exitStatus == 0 && !outcome.signaled, text};
}

} // namespace

double Backend::helperTimeLimit()
{
    return timeLimit(QStringLiteral("dockVantrelHelperTimeLimit"), 120);
}

double Backend::toolTimeLimit()
{
    return timeLimit(QStringLiteral("dockVantrelToolTimeLimit"), 30);
}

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
                    helperTimeLimit(), QStringLiteral("The appearance helper"));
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
