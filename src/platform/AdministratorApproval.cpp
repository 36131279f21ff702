#include "AdministratorApproval.h"

#include "PkexecApproval.h"

#include <QStandardPaths>

std::unique_ptr<AdministratorApproval> AdministratorApproval::standard()
{
    QString launcher = qEnvironmentVariable(launcherVariable().constData());
    if (launcher.isEmpty())
        launcher = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    return std::make_unique<PkexecApproval>(launcher);
}

AdministratorApproval::Outcome AdministratorApproval::runShellCommandLine(const QString& commandLine)
{
    return run(shellPath(), {QStringLiteral("-c"), commandLine}, {});
}

QString AdministratorApproval::shellQuoted(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
