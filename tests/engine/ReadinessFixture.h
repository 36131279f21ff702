#pragma once

#include "engine/NativeThemeBinaries.h"
#include "platform/MacRoot.h"
#include "support/EnvironmentVariable.h"
#include "support/Scripts.h"
#include "support/TestRoot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The application's bundle for one test: DOCK_VANTREL_BUNDLE points at a new folder until the object goes away.
class TestBundle
{
public:
    TestBundle() { QDir().mkpath(resources()); }
    TestBundle(const TestBundle&) = delete;
    TestBundle& operator=(const TestBundle&) = delete;

    QString resources() const { return m_dir.path() + QStringLiteral("/Contents/Resources"); }
    QString helper() const { return resources() + QStringLiteral("/dock.py"); }

    void write(const QString& fileName, const QByteArray& bytes) const
    {
        QFile file(resources() + QLatin1Char('/') + fileName);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    void writeCatalog(const QByteArray& json) const { write(QStringLiteral("native-theme-binaries.json"), json); }
    // The helper's file only has to exist: the tests' own python3 answers for it.
    void writeHelper() const { write(QStringLiteral("dock.py"), "# appearance helper\n"); }

private:
    QTemporaryDir m_dir;
    EnvironmentVariable m_variable{"DOCK_VANTREL_BUNDLE", m_dir.path()};
};

namespace ReadinessFixture {

inline QString digest(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Writes the target's executable into the root and gives its digest.
inline QString writeExecutable(const TestRoot& root, NativeThemeBinaries::Target target, const QByteArray& bytes)
{
    root.writeFile(MacRoot::path(NativeThemeBinaries::executable(target)), bytes);
    return digest(bytes);
}

// Writes a Mac tool whose every run appends its program path, its arguments and its LC_ALL to log, one a line,
// and then runs body.
inline void writeLoggingTool(const QString& macPath, const QString& log, const QString& body)
{
    writeScript(MacRoot::path(macPath),
                QStringLiteral("printf '%s\\n' \"$0\" \"$@\" \"LC_ALL=${LC_ALL-unset}\" >> '%1'\n%2\n").arg(log, body));
}

// An executable file at a Mac path.
inline void writeExecutableFile(const QString& macPath)
{
    writeScript(MacRoot::path(macPath), QStringLiteral("exit 0\n"));
}

} // namespace ReadinessFixture
