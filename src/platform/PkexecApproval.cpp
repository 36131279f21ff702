#include "PkexecApproval.h"

#include <QProcess>
#include <QStandardPaths>

AdministratorApproval::Outcome PkexecApproval::run(const QString& program, const QStringList& arguments,
                                                   const QByteArray& input)
{
    Outcome outcome;
    if (m_launcher.isEmpty() || program.isEmpty())
        return outcome;
    QProcess process;
    process.setProgram(m_launcher);
    process.setArguments(QStringList{program} + arguments);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(-1))
        return outcome;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    // The prompt holds the caller until it is answered: no time limit.
    process.waitForFinished(-1);
    outcome.output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.exitStatus = process.exitCode();
    outcome.approved = outcome.exitStatus != dismissedStatus && outcome.exitStatus != notAuthorizedStatus;
    return outcome;
}

// On Linux the approval is pkexec's (or the program DOCK_VANTREL_APPROVAL names in its place).
std::unique_ptr<AdministratorApproval> AdministratorApproval::standard()
{
    QString launcher = qEnvironmentVariable(launcherVariable().constData());
    if (launcher.isEmpty())
        launcher = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    return std::make_unique<PkexecApproval>(launcher);
}
