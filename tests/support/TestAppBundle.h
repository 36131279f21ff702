#pragma once

#include "EnvironmentVariable.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

// A fresh application bundle for one test: DOCK_VANTREL_BUNDLE points at it until the object goes away.
class TestAppBundle
{
public:
    TestAppBundle();
    TestAppBundle(const TestAppBundle&) = delete;
    TestAppBundle& operator=(const TestAppBundle&) = delete;

    QString path() const { return m_dir.path() + QStringLiteral("/Dock Vantrel.app"); }
    // A helper app in Contents/Library/LoginItems with the given bundle identifier.
    void addLoginItem(const QString& bundleName, const QString& bundleIdentifier) const;
    // The same with an executable: a shell script that appends its process identifier to startedLog once it runs,
    // then runs until it is asked to quit.
    void addLoginItemApp(const QString& bundleName, const QString& bundleIdentifier, const QString& startedLog) const;
    QString loginItemPath(const QString& bundleName) const;

private:
    QTemporaryDir m_dir;
    EnvironmentVariable m_variable{"DOCK_VANTREL_BUNDLE", path()};
};

// Writes the stand-in's login-item registry of the current test root.
void writeLoginItemRegistry(const QVariantMap& statuses);
