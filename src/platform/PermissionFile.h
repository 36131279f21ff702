#pragma once

#include <QString>

// A permission of the stand-in Mac kept as a property list file: a Bool that grants it and a count of the times
// the user was asked. A missing file grants nothing; a file that cannot be read grants nothing and is never
// rewritten.
class PermissionFile
{
public:
    PermissionFile(QString path, QString grantedKey, QString askedCountKey);

    bool granted() const;
    // Counts one more request when the permission is not granted; returns whether it is.
    bool ask() const;

private:
    QString m_path;
    QString m_grantedKey;
    QString m_askedCountKey;
};
