#pragma once

#include "BuiltApp.h"
#include "engine/DockStartup.h"
#include "engine/NativeThemeBinaries.h"
#include "platform/MacRoot.h"
#include "support/Scripts.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <memory>
#include <unistd.h>

// A copy of the plain stand-in Mac (ready for native theming) with the built bundle, a boot session of its own
// and helpers for the login store.
class StartupFixture
{
public:
    StartupFixture() : m_root(std::make_unique<TestRoot>())
    {
        copyTemplate(m_root->root());
        m_app = std::make_unique<BuiltApp>();
        setBoot(QStringLiteral("BOOT-1"));
        restartingHelper();
    }

    TestRoot& root() { return *m_root; }
    QString standIn(const QString& name) const { return m_root->path(QStringLiteral("private/var/stand-in/") + name); }

    void setBoot(const QString& boot) const
    {
        m_root->writeFile(standIn(QStringLiteral("sysctl")),
                          QStringLiteral("hw.optional.arm64: 1\nsysctl.proc_translated: 0\nkern.bootsessionuuid: %1\n")
                              .arg(boot)
                              .toUtf8());
    }
    void setPolicy(const QString& policy) const { m_root->writeFile(AppService::policyPath(), policy.toUtf8()); }
    void setSip(const QString& state) const { m_root->writeFile(standIn(QStringLiteral("sip")), state.toUtf8()); }

    // The Dock's identifier as the stand-in launchd keeps it; asking launchctl makes one as at login.
    qint32 dockPid() const
    {
        if (readText(standIn(QStringLiteral("launchd/com.apple.Dock.agent.pid"))).trimmed().isEmpty())
            askLaunchd();
        return readText(standIn(QStringLiteral("launchd/com.apple.Dock.agent.pid"))).trimmed().toInt();
    }
    // Restarts the stand-in Dock as launchd would: a new process identifier.
    qint32 restartDock() const
    {
        QProcess launchctl;
        launchctl.start(MacRoot::path(QStringLiteral("/bin/launchctl")),
                        {QStringLiteral("kickstart"), QStringLiteral("-k"), QStringLiteral("-p"),
                         QStringLiteral("gui/%1/com.apple.Dock.agent").arg(::getuid())});
        launchctl.waitForFinished(10000);
        return QString::fromUtf8(launchctl.readAllStandardOutput()).trimmed().toInt();
    }

    // The appearance helper, as the tests' python3 answers for it: every run is logged; a run that applies
    // restarts the Dock and names the new identifier, unless withPid is false.
    void restartingHelper(bool withPid = true, int status = 0) const
    {
        const QString tail = status != 0 ? QStringLiteral("echo 'The Dock could not be patched.'; exit %1").arg(status)
                             : withPid   ? QStringLiteral("echo \"Dock appearance applied (PID $pid).\"")
                                         : QStringLiteral("echo 'Dock appearance applied.'");
        writeScript(MacRoot::path(QStringLiteral("/usr/bin/python3")),
                    QStringLiteral("case \"$2\" in --probe) exec python3 \"$@\";; esac\n"
                                   "shift\nprintf '%s\\n' \"$*\" >> '%1'\n"
                                   "pid=$('%2' kickstart -k -p gui/$(id -u)/com.apple.Dock.agent)\n%3\n")
                        .arg(helperLog(), MacRoot::path(QStringLiteral("/bin/launchctl")), tail));
    }
    QString helperLog() const { return standIn(QStringLiteral("helper-runs.log")); }
    QStringList helperRuns() const { return readText(helperLog()).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    DockStartupStore store() const { return DockStartupStore::standard(); }
    void writeRecord(const DockStartupRecord& record) const
    {
        QDir().mkpath(store().directory());
        store().write(record);
    }
    std::optional<DockStartupRecord> record() const
    {
        Result<std::optional<DockStartupRecord>> read = store().read();
        return read ? *read : std::nullopt;
    }

private:
    static void askLaunchd()
    {
        QProcess launchctl;
        launchctl.start(MacRoot::path(QStringLiteral("/bin/launchctl")),
                        {QStringLiteral("print"), QStringLiteral("gui/%1/com.apple.Dock.agent").arg(::getuid())});
        launchctl.waitForFinished(10000);
    }

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<BuiltApp> m_app;
};
