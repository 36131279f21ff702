#include "Workspace.h"

#include "AppBundle.h"
#include "AtomicFile.h"
#include "PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

QString executableOf(const QString& bundlePath)
{
    if (QDir::cleanPath(bundlePath) == QDir::cleanPath(AppBundle::bundlePath()))
        return AppBundle::executablePath();
    Result<QByteArray> bytes = AtomicFile::read(bundlePath + QStringLiteral("/Contents/Info.plist"), 1 << 20);
    if (!bytes)
        return {};
    const std::optional<QVariant> info = PropertyList::fromXml(*bytes);
    const QString name = info ? info->toMap().value(QStringLiteral("CFBundleExecutable")).toString() : QString();
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    return bundlePath + QStringLiteral("/Contents/MacOS/") + name;
}

} // namespace

Result<qint64> Workspace::openApplication(const QString& bundlePath, const QStringList& arguments)
{
    const QString executable = executableOf(bundlePath);
    if (executable.isEmpty() || !QFileInfo(executable).isExecutable()) {
        return FileError::system(
            QStringLiteral("The application “%1” can’t be opened.").arg(QFileInfo(bundlePath).fileName()));
    }
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        return FileError::system(
            QStringLiteral("The application “%1” can’t be opened.").arg(QFileInfo(bundlePath).fileName()));
    }
    return pid;
}
