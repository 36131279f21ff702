/*
 * Writes and reads small UTF-8 text files for the tests.
 */
#include "Scripts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void writeScript(const QString& path, const QString& body)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write("#!/bin/sh\n");
    file.write(body.toUtf8());
    file.close();
    // Without the execute bit the script could not be started by its path; group and others get no
    // access.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
