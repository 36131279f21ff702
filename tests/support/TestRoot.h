#pragma once

#include "EnvironmentVariable.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

// A fresh stand-in Mac for one test: DOCK_VANTREL_ROOT points at a new temporary folder with a home folder,
// until the object goes away.
class TestRoot
{
public:
    TestRoot();
    TestRoot(const TestRoot&) = delete;
    TestRoot& operator=(const TestRoot&) = delete;

    QString root() const { return m_dir.path(); }
    QString home() const;
    QString path(const QString& relative) const { return root() + QLatin1Char('/') + relative; }

    // Writes <home>/Library/Preferences/<domain>.plist as an XML property list.
    void writePreferences(const QString& domain, const QVariantMap& values) const;
    // Writes value at path as an XML property list.
    void writePlist(const QString& path, const QVariant& value) const;
    void writeFile(const QString& path, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
    EnvironmentVariable m_variable{"DOCK_VANTREL_ROOT", m_dir.path()};
};
