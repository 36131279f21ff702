#pragma once

#include "engine/NativeThemeBinaries.h"
#include "engine/RecoveryHardware.h"
#include "platform/MacRoot.h"
#include "platform/Sysctl.h"
#include "support/EnvironmentVariable.h"
#include "support/Scripts.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QTest>
#include <memory>

// A plain stand-in Mac with the build's bundle, whose readiness a test changes one file at a time. Ready for
// native theming as it is made: Apple silicon, macOS 27.0, SIP disabled, Command Line Tools present.
class SetupMac
{
public:
    static inline const QString debugserver =
        QStringLiteral("/Library/Developer/CommandLineTools/Library/PrivateFrameworks/LLDB.framework/Versions/A/"
                       "Resources/debugserver");

    SetupMac()
    {
        NativeThemeBinaries::resetCurrentForTesting();
        m_copied = copyTemplate(m_root.root());
    }
    ~SetupMac() { NativeThemeBinaries::resetCurrentForTesting(); }
    SetupMac(const SetupMac&) = delete;
    SetupMac& operator=(const SetupMac&) = delete;

    bool ready() const { return m_copied; }
    const TestRoot& root() const { return m_root; }

    void setHardware(RecoveryHardware hardware) const
    {
        const bool arm = hardware == RecoveryHardware::appleSilicon;
        m_root.writeFile(Sysctl::standInPath(), arm ? "hw.optional.arm64: 1\nsysctl.proc_translated: 0\n"
                                                    : "hw.optional.arm64: 0\nsysctl.proc_translated: 0\n");
    }
    // "enabled", "disabled" or "custom".
    void setSip(const QByteArray& state) const
    {
        m_root.writeFile(MacRoot::path(QStringLiteral("/private/var/stand-in/sip")), state + '\n');
    }
    void setDeveloperTools(bool installed) const
    {
        const QString path = MacRoot::path(debugserver);
        if (installed)
            writeScript(path, QStringLiteral("exit 0\n"));
        else
            QFile::remove(path);
    }
    // sw_vers that cannot tell the version.
    void breakVersion() const
    {
        writeScript(MacRoot::path(QStringLiteral("/usr/bin/sw_vers")), QStringLiteral("exit 1\n"));
    }
    // The Dock's executable gone: neither the catalog nor the probe can vouch for it.
    void removeDock() const { QFile::remove(MacRoot::path(NativeThemeBinaries::executable(Target::dock))); }

    using Target = NativeThemeBinaries::Target;

private:
    TestRoot m_root;
    EnvironmentVariable m_bundle{"DOCK_VANTREL_BUNDLE", builtBundle()};
    bool m_copied = false;
};
