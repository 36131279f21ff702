#include "ReadinessFixture.h"
#include "engine/DockVantrelSetup.h"
#include "platform/MacRoot.h"
#include "platform/Sysctl.h"
#include "platform/UserDefaults.h"
#include "support/Scripts.h"
#include "support/TestRoot.h"

#include <QElapsedTimer>
#include <QTest>

Q_DECLARE_METATYPE(NativeThemeBinaries::Target)
Q_DECLARE_METATYPE(DockVantrelSetup)

using Target = NativeThemeBinaries::Target;
using namespace ReadinessFixture;

namespace {

const QString developerFolder = QStringLiteral("/Library/Developer/CommandLineTools");
const QString debugserverTail = QStringLiteral("/LLDB.framework/Versions/A/Resources/debugserver");

QString digestOf(const QString& name)
{
    return digest(name.toUtf8());
}

// The compatibility of both targets: "supported", "layout", "observed", "unknown" (a digest with no record) or
// "none" (nothing hashed, as without a catalog).
NativeThemeBinaries binaries(const QString& kind)
{
    NativeThemeBinaries value;
    if (kind == QStringLiteral("none"))
        return value;
    for (const QString& name : {QStringLiteral("Dock"), QStringLiteral("Finder")}) {
        const QString digest = digestOf(name);
        value.installed.insert(name, digest);
        if (kind == QStringLiteral("supported"))
            value.catalog.supported.insert(name, {digest});
        else if (kind == QStringLiteral("layout"))
            value.layoutMatches.insert(name);
        else if (kind == QStringLiteral("observed"))
            value.catalog.observed.append({QStringLiteral("27.0"), QStringLiteral("27A100"), {{name, {digest}}}});
    }
    return value;
}

DockVantrelSetup mac(RecoveryHardware hardware, const QString& version, SIPStatus sip, bool developerTools,
                     const QString& compatibility)
{
    return {hardware, version, QStringLiteral("27A100"), sip, developerTools, binaries(compatibility)};
}

// Good tools for every question read() asks; a test replaces the ones it is about.
void writeReadyTools(const QString& log)
{
    writeLoggingTool(QStringLiteral("/usr/bin/sw_vers"), log,
                     QStringLiteral("case \"$1\" in -productVersion) echo 27.0;; -buildVersion) echo 27A100;; "
                                    "*) exit 1;; esac"));
    writeLoggingTool(QStringLiteral("/usr/bin/csrutil"), log,
                     QStringLiteral("echo 'System Integrity Protection status: disabled.'"));
    writeLoggingTool(QStringLiteral("/usr/bin/xcode-select"), log, QStringLiteral("echo %1").arg(developerFolder));
    writeExecutableFile(developerFolder + QStringLiteral("/Library/PrivateFrameworks") + debugserverTail);
}

void writeSysctl(const TestRoot& root, const QByteArray& text)
{
    root.writeFile(Sysctl::standInPath(), text);
}

} // namespace

class TestDockVantrelSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { NativeThemeBinaries::resetCurrentForTesting(); }
    void cleanup() { NativeThemeBinaries::resetCurrentForTesting(); }

    void sipStatusFromCsrutil_data();
    void sipStatusFromCsrutil();
    void hardwareFromKernel_data();
    void hardwareFromKernel();
    void recoverySteps();
    void reasons_data();
    void reasons();
    void helpPointer_data();
    void helpPointer();

    void readAsksEveryTool();
    void toolFailures_data();
    void toolFailures();
    void toolsThatDoNotAnswerDoNotHang();
    void developerToolsLocations_data();
    void developerToolsLocations();
    void readTakesTheCompatibilityOncePerProcess();
};

void TestDockVantrelSetup::sipStatusFromCsrutil_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("label");
    const QString enabled = QStringLiteral("SIP is enabled");
    const QString disabled = QStringLiteral("SIP is disabled");
    const QString custom = QStringLiteral("SIP uses a custom configuration");
    const QString unknown = QStringLiteral("SIP status is unavailable");
    QTest::addRow("disabled") << QStringLiteral("System Integrity Protection status: disabled.")
                              << int(SIPStatus::disabled) << disabled;
    QTest::addRow("enabled") << QStringLiteral("System Integrity Protection status: enabled.")
                             << int(SIPStatus::enabled) << enabled;
    QTest::addRow("letter case does not matter")
        << QStringLiteral("Status: Disabled") << int(SIPStatus::disabled) << disabled;
    QTest::addRow("custom configuration wins over enabled")
        << QStringLiteral("System Integrity Protection status: enabled (Custom Configuration).")
        << int(SIPStatus::custom) << custom;
    QTest::addRow("configuration without a status")
        << QStringLiteral("Configuration:\n\tKext Signing: disabled") << int(SIPStatus::custom) << custom;
    QTest::addRow("disabled wins over a configuration list")
        << QStringLiteral("System Integrity Protection status: disabled.\nConfiguration:") << int(SIPStatus::disabled)
        << disabled;
    QTest::addRow("empty") << QString() << int(SIPStatus::unknown) << unknown;
    QTest::addRow("something else") << QStringLiteral("csrutil: command not found") << int(SIPStatus::unknown)
                                    << unknown;
}

void TestDockVantrelSetup::sipStatusFromCsrutil()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(QString, label);
    const SIPStatus parsed(text);
    QCOMPARE(int(parsed.value()), status);
    QCOMPARE(parsed.label(), label);
}

void TestDockVantrelSetup::hardwareFromKernel_data()
{
    QTest::addColumn<QByteArray>("sysctl"); // empty: no stand-in file
    QTest::addColumn<int>("hardware");
    QTest::addRow("x86-64 build translated on Apple silicon")
        << QByteArray("sysctl.proc_translated: 1\nhw.optional.arm64: 1\n") << int(RecoveryHardware::appleSilicon);
    QTest::addRow("arm64 build, not translated")
        << QByteArray("sysctl.proc_translated: 0\nhw.optional.arm64: 1\n") << int(RecoveryHardware::appleSilicon);
    QTest::addRow("translated, architecture not reported")
        << QByteArray("sysctl.proc_translated: 1\n") << int(RecoveryHardware::appleSilicon);
    QTest::addRow("Intel") << QByteArray("sysctl.proc_translated: 0\nhw.optional.arm64: 0\n")
                           << int(RecoveryHardware::intel);
    QTest::addRow("Intel without the translation setting")
        << QByteArray("hw.optional.arm64: 0\n") << int(RecoveryHardware::intel);
    QTest::addRow("kernel cannot tell") << QByteArray() << int(RecoveryHardware::intel);
    QTest::addRow("values that are not numbers")
        << QByteArray("sysctl.proc_translated: yes\nhw.optional.arm64: 1x\n") << int(RecoveryHardware::intel);
    QTest::addRow("spaces and comments") << QByteArray("# stand-in\n  hw.optional.arm64 :  1  \n")
                                         << int(RecoveryHardware::appleSilicon);
}

void TestDockVantrelSetup::hardwareFromKernel()
{
    QFETCH(QByteArray, sysctl);
    QFETCH(int, hardware);
    TestRoot root;
    TestBundle bundle;
    if (!sysctl.isEmpty())
        writeSysctl(root, sysctl);
    QCOMPARE(int(RecoveryHardware::current().value()), hardware);
    QCOMPARE(int(DockVantrelSetup::read().hardware.value()), hardware);
}

void TestDockVantrelSetup::recoverySteps()
{
    QCOMPARE(RecoveryHardware::fromRawValue(QStringLiteral("Apple silicon")), RecoveryHardware::appleSilicon);
    QCOMPARE(RecoveryHardware::fromRawValue(QStringLiteral("Intel")), RecoveryHardware::intel);
    QCOMPARE(RecoveryHardware::fromRawValue(QStringLiteral("apple silicon")), std::nullopt);
    QCOMPARE(RecoveryHardware(RecoveryHardware::appleSilicon).rawValue(), QStringLiteral("Apple silicon"));
    QCOMPARE(RecoveryHardware(RecoveryHardware::intel).rawValue(), QStringLiteral("Intel"));
    QCOMPARE(RecoveryHardware(RecoveryHardware::appleSilicon).steps(),
             (QStringList{QStringLiteral("Shut down the Mac."),
                          QStringLiteral("Hold the power or Touch ID button until startup options appear."),
                          QStringLiteral("Select Options, then Continue. Enter your administrator password if "
                                         "prompted.")}));
    QCOMPARE(RecoveryHardware(RecoveryHardware::intel).steps(),
             (QStringList{QStringLiteral("Shut down the Mac."),
                          QStringLiteral("Turn it on and immediately hold Command (⌘) and R until the Apple logo or "
                                         "a spinning globe appears."),
                          QStringLiteral("Select an administrator and enter their password if prompted.")}));
}

void TestDockVantrelSetup::reasons_data()
{
    QTest::addColumn<DockVantrelSetup>("setup");
    QTest::addColumn<Target>("target");
    QTest::addColumn<bool>("supports");
    QTest::addColumn<QString>("block"); // empty: none
    QTest::addColumn<QString>("compatibility");

    const RecoveryHardware apple = RecoveryHardware::appleSilicon;
    const RecoveryHardware intel = RecoveryHardware::intel;
    const QString v27 = QStringLiteral("27.0");
    const Target dock = Target::dock;
    const Target finder = Target::finder;
    const QString unverified = QStringLiteral("Native Dock effects haven’t been verified for the installed Dock on "
                                              "macOS %1.");
    const QString sipOn = QStringLiteral("Unavailable with SIP enabled");
    const QString tools = QStringLiteral("Requires Apple’s Command Line Tools");
    const QString available = QStringLiteral("Advanced effects available");

    QTest::addRow("ready") << mac(apple, v27, SIPStatus::disabled, true, QStringLiteral("supported")) << dock << true
                           << QString() << available;
    QTest::addRow("ready, Finder") << mac(apple, v27, SIPStatus::disabled, true, QStringLiteral("supported")) << finder
                                   << true << QString() << available;
    QTest::addRow("Intel, whatever SIP says")
        << mac(intel, v27, SIPStatus::enabled, true, QStringLiteral("supported")) << dock << false
        << QStringLiteral("Advanced settings require Apple silicon")
        << QStringLiteral("Advanced settings require Apple silicon");
    QTest::addRow("Intel, observed Dock")
        << mac(intel, v27, SIPStatus::disabled, true, QStringLiteral("observed")) << dock << false
        << QStringLiteral("Advanced settings require Apple silicon")
        << QStringLiteral("macOS 27.0 (27A100) · Dock recognized. Advanced effects pending validation.");
    QTest::addRow("macOS 26.1") << mac(apple, QStringLiteral("26.1"), SIPStatus::disabled, true,
                                       QStringLiteral("supported"))
                                << dock << false << unverified.arg(QStringLiteral("26.1"))
                                << unverified.arg(QStringLiteral("26.1"));
    QTest::addRow("macOS 26.4") << mac(apple, QStringLiteral("26.4"), SIPStatus::disabled, true,
                                       QStringLiteral("supported"))
                                << dock << false << unverified.arg(QStringLiteral("26.4"))
                                << unverified.arg(QStringLiteral("26.4"));
    QTest::addRow("version 27 without a dot")
        << mac(apple, QStringLiteral("27"), SIPStatus::disabled, true, QStringLiteral("supported")) << dock << true
        << QString() << available;
    QTest::addRow("version 27.0.1") << mac(apple, QStringLiteral("27.0.1"), SIPStatus::disabled, true,
                                           QStringLiteral("supported"))
                                    << dock << true << QString() << available;
    QTest::addRow("version 30.2") << mac(apple, QStringLiteral("30.2"), SIPStatus::disabled, true,
                                         QStringLiteral("supported"))
                                  << dock << true << QString() << available;
    QTest::addRow("version unreadable")
        << mac(apple, QString(), SIPStatus::disabled, true, QStringLiteral("supported")) << dock << false
        << QStringLiteral("Native Dock effects haven’t been verified for the installed Dock on macOS .")
        << QStringLiteral("Native Dock effects haven’t been verified for the installed Dock on macOS .");
    QTest::addRow("version not a number")
        << mac(apple, QStringLiteral("x27.0"), SIPStatus::disabled, true, QStringLiteral("supported")) << dock << false
        << unverified.arg(QStringLiteral("x27.0")) << unverified.arg(QStringLiteral("x27.0"));
    QTest::addRow("SIP enabled") << mac(apple, v27, SIPStatus::enabled, true, QStringLiteral("supported")) << dock
                                 << true << sipOn << sipOn;
    QTest::addRow("SIP custom") << mac(apple, v27, SIPStatus::custom, true, QStringLiteral("supported")) << dock << true
                                << QStringLiteral("Unavailable with this SIP configuration")
                                << QStringLiteral("Unavailable with this SIP configuration");
    QTest::addRow("SIP unknown") << mac(apple, v27, SIPStatus::unknown, true, QStringLiteral("supported")) << dock
                                 << true << QStringLiteral("SIP status could not be verified")
                                 << QStringLiteral("SIP status could not be verified");
    QTest::addRow("no developer tools") << mac(apple, v27, SIPStatus::disabled, false, QStringLiteral("supported"))
                                        << dock << true << tools << tools;
    QTest::addRow("layout matched, ready")
        << mac(apple, v27, SIPStatus::disabled, true, QStringLiteral("layout")) << dock << true << QString()
        << QStringLiteral("Advanced effects available · Dock layout matched on macOS 27.0 (27A100)");
    QTest::addRow("layout matched, Finder")
        << mac(apple, v27, SIPStatus::disabled, true, QStringLiteral("layout")) << finder << true << QString()
        << QStringLiteral("Advanced effects available · Finder layout matched on macOS 27.0 (27A100)");
    QTest::addRow("layout matched, SIP enabled")
        << mac(apple, v27, SIPStatus::enabled, true, QStringLiteral("layout")) << dock << true << sipOn << sipOn;
    QTest::addRow("observed, otherwise ready")
        << mac(apple, v27, SIPStatus::disabled, true, QStringLiteral("observed")) << dock << false
        << unverified.arg(v27)
        << QStringLiteral("macOS 27.0 (27A100) · Dock recognized. Advanced effects pending validation.");
    QTest::addRow("observed, SIP enabled")
        << mac(apple, v27, SIPStatus::enabled, true, QStringLiteral("observed")) << dock << false << unverified.arg(v27)
        << QStringLiteral("macOS 27.0 (27A100) · Dock recognized. Advanced effects pending validation. Unavailable "
                          "with SIP enabled.");
    QTest::addRow("no compatibility record, SIP enabled")
        << mac(apple, v27, SIPStatus::enabled, true, QStringLiteral("unknown")) << dock << false << unverified.arg(v27)
        << QStringLiteral("macOS 27.0 (27A100) · This Dock executable has no compatibility record. Unavailable with "
                          "SIP enabled.");
    QTest::addRow("no compatibility record, Finder")
        << mac(apple, v27, SIPStatus::custom, true, QStringLiteral("unknown")) << finder << false
        << QStringLiteral("Native Finder effects haven’t been verified for the installed Finder on macOS 27.0.")
        << QStringLiteral("macOS 27.0 (27A100) · This Finder executable has no compatibility record. Unavailable "
                          "with this SIP configuration.");
    QTest::addRow("no catalog, no developer tools")
        << mac(apple, v27, SIPStatus::disabled, false, QStringLiteral("none")) << dock << false << unverified.arg(v27)
        << QStringLiteral("macOS 27.0 (27A100) · Couldn’t determine native Dock compatibility. Requires Apple’s "
                          "Command Line Tools.");
    QTest::addRow("no catalog, ready otherwise")
        << mac(apple, v27, SIPStatus::disabled, true, QStringLiteral("none")) << dock << false << unverified.arg(v27)
        << QStringLiteral("macOS 27.0 (27A100) · Couldn’t determine native Dock compatibility.");
    QTest::addRow("nothing could be read")
        << DockVantrelSetup{intel, QString(), QString(), SIPStatus::unknown, false, {}} << finder << false
        << QStringLiteral("Advanced settings require Apple silicon")
        << QStringLiteral("macOS  () · Couldn’t determine native Finder compatibility. SIP status could not be "
                          "verified.");
}

void TestDockVantrelSetup::reasons()
{
    QFETCH(DockVantrelSetup, setup);
    QFETCH(Target, target);
    QFETCH(bool, supports);
    QFETCH(QString, block);
    QFETCH(QString, compatibility);
    const bool dock = target == Target::dock;
    QCOMPARE(dock ? setup.supportsNativeThemes() : setup.supportsFinderSelection(), supports);
    QCOMPARE(dock ? setup.featureBlock() : setup.finderSelectionBlock(),
             block.isEmpty() ? std::nullopt : std::optional<QString>(block));
    QCOMPARE(setup.compatibilityDescription(target), compatibility);
}

void TestDockVantrelSetup::helpPointer_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");
    QTest::addRow("reason without a full stop")
        << QStringLiteral("Unavailable with SIP enabled")
        << QStringLiteral("Unavailable with SIP enabled. See Getting Started and SIP in Help.");
    QTest::addRow("reason that ends with a full stop")
        << QStringLiteral("Native Dock effects haven’t been verified for the installed Dock on macOS 26.1.")
        << QStringLiteral("Native Dock effects haven’t been verified for the installed Dock on macOS 26.1. See "
                          "Getting Started and SIP in Help.");
    QTest::addRow("unreadable version") << QStringLiteral("Native Finder effects haven’t been verified for the "
                                                          "installed Finder on macOS .")
                                        << QStringLiteral("Native Finder effects haven’t been verified for the "
                                                          "installed Finder on macOS . See Getting Started and SIP "
                                                          "in Help.");
}

void TestDockVantrelSetup::helpPointer()
{
    QFETCH(QString, reason);
    QFETCH(QString, message);
    QCOMPARE(DockVantrelSetup::withHelpPointer(reason), message);
    QVERIFY(!DockVantrelSetup::withHelpPointer(reason).contains(QStringLiteral("..")));
    QCOMPARE(
        DockVantrelSetup::joiningSentence(reason, QStringLiteral("Then apply again.")),
        message.replace(QStringLiteral("See Getting Started and SIP in Help."), QStringLiteral("Then apply again.")));
}

void TestDockVantrelSetup::readAsksEveryTool()
{
    TestRoot root;
    TestBundle bundle;
    writeSysctl(root, "sysctl.proc_translated: 0\nhw.optional.arm64: 1\n");
    const QString dock = writeExecutable(root, Target::dock, "dock");
    bundle.writeCatalog(QStringLiteral(R"({"supported": {"Dock": ["%1"]}, "observed": []})").arg(dock).toUtf8());
    const QString log = root.path(QStringLiteral("tools.log"));
    writeReadyTools(log);
    // Noise on standard error is not part of any answer.
    writeLoggingTool(
        QStringLiteral("/usr/bin/csrutil"), log,
        QStringLiteral("echo 'csrutil: note' >&2; echo ' System Integrity Protection status: disabled. '"));
    const QByteArray previous = qgetenv("LC_ALL");
    qputenv("LC_ALL", "fr_FR.UTF-8");
    const DockVantrelSetup setup = DockVantrelSetup::read();
    qputenv("LC_ALL", previous);

    QCOMPARE(setup, (DockVantrelSetup{RecoveryHardware::appleSilicon, QStringLiteral("27.0"), QStringLiteral("27A100"),
                                      SIPStatus::disabled, true, NativeThemeBinaries::current()}));
    QCOMPARE(setup.featureBlock(), std::nullopt);
    QCOMPARE(setup.finderSelectionBlock(),
             QStringLiteral("Native Finder effects haven’t been verified for the installed Finder on macOS 27.0."));
    const QString swVers = MacRoot::path(QStringLiteral("/usr/bin/sw_vers"));
    QCOMPARE(readText(log), QStringLiteral("%1\n-productVersion\nLC_ALL=C\n"
                                           "%1\n-buildVersion\nLC_ALL=C\n"
                                           "%2\nstatus\nLC_ALL=C\n"
                                           "%3\n-p\nLC_ALL=C\n")
                                .arg(swVers, MacRoot::path(QStringLiteral("/usr/bin/csrutil")),
                                     MacRoot::path(QStringLiteral("/usr/bin/xcode-select"))));
}

void TestDockVantrelSetup::toolFailures_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("body"); // empty: the tool is missing
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("build");
    QTest::addColumn<int>("sip");
    QTest::addColumn<bool>("developerTools");

    const QString swVers = QStringLiteral("/usr/bin/sw_vers");
    const QString csrutil = QStringLiteral("/usr/bin/csrutil");
    const QString xcodeSelect = QStringLiteral("/usr/bin/xcode-select");
    const QString v = QStringLiteral("27.0");
    const QString b = QStringLiteral("27A100");
    const int off = SIPStatus::disabled;

    QTest::addRow("sw_vers missing") << swVers << QString() << QString() << QString() << off << true;
    QTest::addRow("sw_vers fails after printing")
        << swVers << QStringLiteral("echo 27.0; exit 1") << QString() << QString() << off << true;
    QTest::addRow("sw_vers killed") << swVers << QStringLiteral("echo 27.0; kill -9 $$") << QString() << QString()
                                    << off << true;
    QTest::addRow("sw_vers doesn’t answer")
        << swVers << QStringLiteral("sleep 20") << QString() << QString() << off << true;
    QTest::addRow("sw_vers prints invalid UTF-8")
        << swVers << QStringLiteral("printf '27.0\\377\\n'") << QStringLiteral("27.0\uFFFD")
        << QStringLiteral("27.0\uFFFD") << off << true;
    QTest::addRow("sw_vers only answers one question")
        << swVers << QStringLiteral("[ \"$1\" = -buildVersion ] && echo 27A100") << QString() << b << off << true;
    QTest::addRow("csrutil missing") << csrutil << QString() << v << b << int(SIPStatus::unknown) << true;
    QTest::addRow("csrutil fails after printing")
        << csrutil << QStringLiteral("echo 'System Integrity Protection status: disabled.'; exit 1") << v << b
        << int(SIPStatus::unknown) << true;
    QTest::addRow("csrutil doesn’t answer")
        << csrutil << QStringLiteral("sleep 20") << v << b << int(SIPStatus::unknown) << true;
    QTest::addRow("csrutil prints something else")
        << csrutil << QStringLiteral("echo 'usage: csrutil'") << v << b << int(SIPStatus::unknown) << true;
    QTest::addRow("csrutil answers on standard error only")
        << csrutil << QStringLiteral("echo 'System Integrity Protection status: disabled.' >&2") << v << b
        << int(SIPStatus::unknown) << true;
    QTest::addRow("xcode-select missing") << xcodeSelect << QString() << v << b << off << false;
    QTest::addRow("xcode-select fails") << xcodeSelect
                                        << QStringLiteral("echo /Library/Developer/CommandLineTools; exit 2") << v << b
                                        << off << false;
    QTest::addRow("xcode-select doesn’t answer") << xcodeSelect << QStringLiteral("sleep 20") << v << b << off << false;
    QTest::addRow("xcode-select prints another folder")
        << xcodeSelect << QStringLiteral("echo /Elsewhere") << v << b << off << false;
    QTest::addRow("xcode-select prints nothing") << xcodeSelect << QStringLiteral("exit 0") << v << b << off << false;
}

void TestDockVantrelSetup::toolFailures()
{
    QFETCH(QString, tool);
    QFETCH(QString, body);
    QFETCH(QString, version);
    QFETCH(QString, build);
    QFETCH(int, sip);
    QFETCH(bool, developerTools);
    TestRoot root;
    TestBundle bundle;
    UserDefaults::standard().set(QStringLiteral("dockVantrelToolTimeLimit"), 0.4);
    const QString log = root.path(QStringLiteral("tools.log"));
    writeReadyTools(log);
    if (body.isEmpty())
        QFile::remove(MacRoot::path(tool));
    else
        writeLoggingTool(tool, log, body);

    QElapsedTimer clock;
    clock.start();
    const DockVantrelSetup setup = DockVantrelSetup::read();
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(setup.version, version);
    QCOMPARE(setup.build, build);
    QCOMPARE(int(setup.sip.value()), sip);
    QCOMPARE(setup.developerTools, developerTools);
}

void TestDockVantrelSetup::toolsThatDoNotAnswerDoNotHang()
{
    TestRoot root;
    TestBundle bundle;
    UserDefaults::standard().set(QStringLiteral("dockVantrelToolTimeLimit"), 0.3);
    for (const QString& tool : {QStringLiteral("/usr/bin/sw_vers"), QStringLiteral("/usr/bin/csrutil"),
                                QStringLiteral("/usr/bin/xcode-select")})
        writeScript(MacRoot::path(tool), QStringLiteral("sleep 60 & echo late; wait\n"));
    QElapsedTimer clock;
    clock.start();
    const DockVantrelSetup setup = DockVantrelSetup::read();
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(setup, (DockVantrelSetup{RecoveryHardware::intel, QString(), QString(), SIPStatus::unknown, false, {}}));
    QCOMPARE(setup.featureBlock(), QStringLiteral("Advanced settings require Apple silicon"));
}

void TestDockVantrelSetup::developerToolsLocations_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("debugserver"); // Mac path of the file written
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("found");
    const QString tools = developerFolder;
    const QString xcode = QStringLiteral("/Applications/Xcode.app/Contents/Developer");
    QTest::addRow("Command Line Tools") << tools
                                        << tools + QStringLiteral("/Library/PrivateFrameworks") + debugserverTail
                                        << true << true;
    QTest::addRow("shared frameworks of the folder")
        << tools << tools + QStringLiteral("/SharedFrameworks") + debugserverTail << true << true;
    QTest::addRow("private frameworks of the parent")
        << xcode << QStringLiteral("/Applications/Xcode.app/Contents/Library/PrivateFrameworks") + debugserverTail
        << true << true;
    QTest::addRow("Xcode, only under the parent's shared frameworks")
        << xcode << QStringLiteral("/Applications/Xcode.app/Contents/SharedFrameworks") + debugserverTail << true
        << true;
    QTest::addRow("folder printed with a trailing slash")
        << xcode + QLatin1Char('/')
        << QStringLiteral("/Applications/Xcode.app/Contents/SharedFrameworks") + debugserverTail << true << true;
    QTest::addRow("debugserver not executable")
        << tools << tools + QStringLiteral("/Library/PrivateFrameworks") + debugserverTail << false << false;
    QTest::addRow("debugserver two folders up")
        << xcode << QStringLiteral("/Applications/Xcode.app/SharedFrameworks") + debugserverTail << true << false;
    QTest::addRow("no debugserver anywhere") << tools << QString() << true << false;
}

void TestDockVantrelSetup::developerToolsLocations()
{
    QFETCH(QString, selected);
    QFETCH(QString, debugserver);
    QFETCH(bool, executable);
    QFETCH(bool, found);
    TestRoot root;
    TestBundle bundle;
    writeScript(MacRoot::path(QStringLiteral("/usr/bin/xcode-select")), QStringLiteral("echo '%1'\n").arg(selected));
    if (!debugserver.isEmpty() && executable)
        writeExecutableFile(debugserver);
    else if (!debugserver.isEmpty())
        root.writeFile(MacRoot::path(debugserver), "#!/bin/sh\n");
    QCOMPARE(DockVantrelSetup::read().developerTools, found);
}

void TestDockVantrelSetup::readTakesTheCompatibilityOncePerProcess()
{
    TestRoot root;
    TestBundle bundle;
    const QString first = writeExecutable(root, Target::dock, "first");
    bundle.writeCatalog(QStringLiteral(R"({"supported": {"Dock": ["%1"]}, "observed": []})").arg(first).toUtf8());
    const QString log = root.path(QStringLiteral("tools.log"));
    writeReadyTools(log);
    const DockVantrelSetup before = DockVantrelSetup::read();
    QCOMPARE(int(before.nativeBinaries.status(Target::dock).kind), int(NativeThemeBinaries::Status::supported));

    // A changed Dock keeps its classification; a changed SIP state is seen at once.
    writeExecutable(root, Target::dock, "second");
    writeLoggingTool(QStringLiteral("/usr/bin/csrutil"), log,
                     QStringLiteral("echo 'System Integrity Protection status: enabled.'"));
    const DockVantrelSetup after = DockVantrelSetup::read();
    QCOMPARE(after.nativeBinaries, before.nativeBinaries);
    QCOMPARE(int(after.sip.value()), int(SIPStatus::enabled));
    QCOMPARE(readText(log).count(QStringLiteral("status\n")), 2);
}

QTEST_GUILESS_MAIN(TestDockVantrelSetup)
#include "tst_DockVantrelSetup.moc"
