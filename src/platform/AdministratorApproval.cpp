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
