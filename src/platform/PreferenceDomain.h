#pragma once

#include "Result.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// A preference domain of the current user: an XML property list at <home>/Library/Preferences/<name>.plist.
// Values set here are seen at once by this process and reach the file on synchronize(), which also re-reads
// it, so a second process sees the first one's writes. A file that exists but cannot be read is reported and
// never overwritten, except the application's own: a synchronize keeps it under a new name and starts a new one.
// All handles to one domain share their state, across threads.
class PreferenceDomain
{
public:
    explicit PreferenceDomain(QString name);

    static QString anyApplicationName() { return QStringLiteral(".GlobalPreferences"); }
    // The application's own domain.
    static QString applicationName() { return QStringLiteral("local.varnokit"); }

    const QString& name() const { return m_name; }
    QString filePath() const;

    // An invalid QVariant when the key is not set.
    QVariant value(const QString& key) const;
    QVariantMap values() const;
    // False when the file exists but is not a property-list dictionary.
    bool readable() const;

    // An invalid value removes the key.
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // Writes the changes made since the last synchronize (atomically) and re-reads the file, holding an exclusive
    // flock on <file>.lock meanwhile, so that no other process's write comes between the read and the write.
    Result<void> synchronize();
    // Drops the changes that no synchronize has written, so this process sees what the file holds again.
    void discardChanges();

private:
    QString m_name;
};
