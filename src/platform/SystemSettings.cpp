/*
 * Records each valid address as one line of a log that grows by appending.
 */
#include "SystemSettings.h"

#include "MacRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString SystemSettings::logPath()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/system-settings.log"));
}

void SystemSettings::open(const QUrl& url)
{
    if (!url.isValid())
        return;
    const QString log = logPath();
    // Opening for append creates a missing file but not its folders.
    QDir().mkpath(QFileInfo(log).absolutePath());
    QFile file(log);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(url.toEncoded() + '\n');
}
