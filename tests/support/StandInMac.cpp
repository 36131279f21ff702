/*
 * Finds the build's programs through an environment variable and copies its template tree, hidden
 * files included, into a test's root.
 */
#include "StandInMac.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString binDirectory()
{
    return qEnvironmentVariable("DOCK_VANTREL_BIN");
}

bool copyTemplate(const QString& root)
{
    const QString from = binDirectory() + QStringLiteral("/mac-template");
    if (!QFileInfo(from).isDir())
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Swaps the template's folder for root: <template>/usr/bin/tool becomes
        // <root>/usr/bin/tool.
        const QString target = root + source.mid(from.size());
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy() refuses to overwrite, so a file from an earlier copy has to go first. A
        // failed copy stops here and leaves the files already copied in place.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return false;
        QFile::setPermissions(target, it.fileInfo().permissions());
    }
    return true;
}

QString builtBundle()
{
    return binDirectory() + QStringLiteral("/Dock Vantrel.app");
}
