#include "ReadinessFixture.h"
#include "engine/NativeThemeBinaries.h"
#include "platform/MacRoot.h"
#include "platform/UserDefaults.h"
#include "support/Scripts.h"
#include "support/TestRoot.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

Q_DECLARE_METATYPE(NativeThemeBinaries)

using Target = NativeThemeBinaries::Target;
using Status = NativeThemeBinaries::Status;
using namespace ReadinessFixture;

namespace {

const QString dockDigest = QString(64, QLatin1Char('a'));
const QString finderDigest = QString(64, QLatin1Char('b'));
const QString otherDigest = QString(64, QLatin1Char('c'));

const QByteArray emptyCatalog = R"({"supported": {}, "observed": []})";
const QByteArray bothResolved = R"({"Dock": {"status": "resolved"}, "Finder": {"status": "resolved"}})";

NativeThemeBinaries::Observation observation(const QString& version, const QString& target, const QString& digest)
{
    NativeThemeBinaries::Observation result;
    result.macOSVersion = version;
    result.macOSBuild = version + QStringLiteral("A");
    result.binaries.insert(target, {digest});
    return result;
}

// A Mac whose xcode-select names a developer folder with an executable python3, and whose /usr/bin/python3
// logs its arguments and answers the probe with reply.
void writeProbeTools(const QString& log, const QByteArray& reply)
{
    const QString folder = QStringLiteral("/Library/Developer/CommandLineTools");
    writeLoggingTool(QStringLiteral("/usr/bin/xcode-select"), log, QStringLiteral("echo ' %1 '").arg(folder));
    writeExecutableFile(folder + QStringLiteral("/usr/bin/python3"));
    writeLoggingTool(QStringLiteral("/usr/bin/python3"), log,
                     QStringLiteral("printf '%s' '%1'").arg(QString::fromUtf8(reply)));
}

} // namespace

class TestNativeThemeBinaries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { NativeThemeBinaries::resetCurrentForTesting(); }
    void cleanup() { NativeThemeBinaries::resetCurrentForTesting(); }

    void targets();
    void catalogDecoding_data();
    void catalogDecoding();
    void catalogFields();
    void classification_data();
    void classification();
    void probeReply_data();
    void probeReply();

    void withoutCatalogNothingIsHashedOrProbed_data();
    void withoutCatalogNothingIsHashedOrProbed();
    void hashesExecutablesAndRunsTheProbe();
    void unreadableExecutableLeavesOnlyThatTarget();
    void computedOncePerProcess();
    void probeFailures_data();
    void probeFailures();
};

void TestNativeThemeBinaries::targets()
{
    QCOMPARE(NativeThemeBinaries::rawValue(Target::dock), QStringLiteral("Dock"));
    QCOMPARE(NativeThemeBinaries::rawValue(Target::finder), QStringLiteral("Finder"));
    QCOMPARE(NativeThemeBinaries::targetFromRawValue(QStringLiteral("Finder")), Target::finder);
    QCOMPARE(NativeThemeBinaries::targetFromRawValue(QStringLiteral("dock")), std::nullopt);
    QCOMPARE(NativeThemeBinaries::executable(Target::dock),
             QStringLiteral("/System/Library/CoreServices/Dock.app/Contents/MacOS/Dock"));
    QCOMPARE(NativeThemeBinaries::executable(Target::finder),
             QStringLiteral("/System/Library/CoreServices/Finder.app/Contents/MacOS/Finder"));
}

void TestNativeThemeBinaries::catalogDecoding_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("readable");
    QTest::addRow("empty members") << emptyCatalog << true;
    QTest::addRow("other members ignored") << QByteArray(R"({"supported": {}, "observed": [], "version": 3})") << true;
    QTest::addRow("other target names kept")
        << QByteArray(R"({"supported": {"Safari": ["x"]}, "observed": []})") << true;
    QTest::addRow("observation with extra members")
        << QByteArray(R"({"supported": {}, "observed": [{"macOSVersion": "27.0", "macOSBuild": "27A1",
                        "binaries": {}, "note": 1}]})")
        << true;
    QTest::addRow("without observed") << QByteArray(R"({"supported": {}})") << false;
    QTest::addRow("without supported") << QByteArray(R"({"observed": []})") << false;
    QTest::addRow("supported is an array") << QByteArray(R"({"supported": [], "observed": []})") << false;
    QTest::addRow("digests are not an array")
        << QByteArray(R"({"supported": {"Dock": "abc"}, "observed": []})") << false;
    QTest::addRow("a digest is a number")
        << QByteArray(R"({"supported": {"Dock": ["a", 1]}, "observed": []})") << false;
    QTest::addRow("observed is an object") << QByteArray(R"({"supported": {}, "observed": {}})") << false;
    QTest::addRow("observation without build")
        << QByteArray(R"({"supported": {}, "observed": [{"macOSVersion": "27.0", "binaries": {}}]})") << false;
    QTest::addRow("observation version is a number")
        << QByteArray(R"({"supported": {}, "observed": [{"macOSVersion": 27, "macOSBuild": "27A1",
                        "binaries": {}}]})")
        << false;
    QTest::addRow("binaries is an array")
        << QByteArray(R"({"supported": {}, "observed": [{"macOSVersion": "27.0", "macOSBuild": "27A1",
                        "binaries": []}]})")
        << false;
    QTest::addRow("binary without sha256")
        << QByteArray(R"({"supported": {}, "observed": [{"macOSVersion": "27.0", "macOSBuild": "27A1",
                        "binaries": {"Dock": {"digest": "a"}}}]})")
        << false;
    QTest::addRow("sha256 is null")
        << QByteArray(R"({"supported": {}, "observed": [{"macOSVersion": "27.0", "macOSBuild": "27A1",
                        "binaries": {"Dock": {"sha256": null}}}]})")
        << false;
    QTest::addRow("top level is an array") << QByteArray("[]") << false;
    QTest::addRow("not JSON") << QByteArray("supported: Dock") << false;
    QTest::addRow("cut short") << emptyCatalog.left(20) << false;
    QTest::addRow("empty file") << QByteArray() << false;
}

void TestNativeThemeBinaries::catalogDecoding()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, readable);
    QCOMPARE(NativeThemeBinaries::Catalog::decode(json).has_value(), readable);
}

void TestNativeThemeBinaries::catalogFields()
{
    const std::optional<NativeThemeBinaries::Catalog> catalog = NativeThemeBinaries::Catalog::decode(R"({
        "supported": {"Dock": ["d1", "d2"], "Finder": []},
        "observed": [
            {"macOSVersion": "27.1", "macOSBuild": "27B20", "binaries": {"Dock": {"sha256": "d3"}}},
            {"macOSVersion": "27.2", "macOSBuild": "27C5", "binaries": {"Finder": {"sha256": "f1"}}}
        ]})");
    QVERIFY(catalog);
    QCOMPARE(catalog->supported.value(QStringLiteral("Dock")),
             (QStringList{QStringLiteral("d1"), QStringLiteral("d2")}));
    QVERIFY(catalog->supported.contains(QStringLiteral("Finder")));
    QCOMPARE(catalog->observed.size(), 2);
    QCOMPARE(catalog->observed.at(0).macOSVersion, QStringLiteral("27.1"));
    QCOMPARE(catalog->observed.at(0).macOSBuild, QStringLiteral("27B20"));
    QCOMPARE(catalog->observed.at(0).binaries.value(QStringLiteral("Dock")).sha256, QStringLiteral("d3"));
    QCOMPARE(catalog->observed.at(1).binaries.value(QStringLiteral("Finder")).sha256, QStringLiteral("f1"));
}

void TestNativeThemeBinaries::classification_data()
{
    QTest::addColumn<NativeThemeBinaries>("binaries");
    QTest::addColumn<int>("dockKind");
    QTest::addColumn<int>("dockObservation"); // index into catalog.observed, or -1
    QTest::addColumn<int>("finderKind");

    const QMap<QString, QString> bothInstalled{{QStringLiteral("Dock"), dockDigest},
                                               {QStringLiteral("Finder"), finderDigest}};
    const QSet<QString> bothMatched{QStringLiteral("Dock"), QStringLiteral("Finder")};

    NativeThemeBinaries value;
    value.catalog.supported = {{QStringLiteral("Dock"), {dockDigest}}, {QStringLiteral("Finder"), {finderDigest}}};
    value.layoutMatches = bothMatched;
    QTest::addRow("no digest: unknown even when listed and matched")
        << value << int(Status::unknown) << -1 << int(Status::unknown);
    value.installed = bothInstalled;
    QTest::addRow("supported wins over a layout match")
        << value << int(Status::supported) << -1 << int(Status::supported);

    value = {};
    value.installed = bothInstalled;
    value.catalog.supported = {{QStringLiteral("Dock"), {dockDigest.toUpper()}}};
    QTest::addRow("upper-case digest in the catalog") << value << int(Status::unknown) << -1 << int(Status::unknown);
    value.catalog.supported = {{QStringLiteral("Finder"), {dockDigest}}};
    QTest::addRow("digest listed for the other target") << value << int(Status::unknown) << -1 << int(Status::unknown);

    value = {};
    value.installed = bothInstalled;
    value.layoutMatches = {QStringLiteral("Dock")};
    value.catalog.observed = {observation(QStringLiteral("27.0"), QStringLiteral("Dock"), dockDigest)};
    QTest::addRow("layout match wins over an observation")
        << value << int(Status::layoutMatched) << -1 << int(Status::unknown);

    value = {};
    value.installed = bothInstalled;
    value.catalog.observed = {observation(QStringLiteral("26.0"), QStringLiteral("Dock"), otherDigest),
                              observation(QStringLiteral("27.0"), QStringLiteral("Dock"), dockDigest),
                              observation(QStringLiteral("27.1"), QStringLiteral("Dock"), dockDigest),
                              observation(QStringLiteral("27.2"), QStringLiteral("Finder"), dockDigest)};
    QTest::addRow("first of two observations") << value << int(Status::observed) << 1 << int(Status::unknown);
}

void TestNativeThemeBinaries::classification()
{
    QFETCH(NativeThemeBinaries, binaries);
    QFETCH(int, dockKind);
    QFETCH(int, dockObservation);
    QFETCH(int, finderKind);
    const Status dock = binaries.status(Target::dock);
    QCOMPARE(int(dock.kind), dockKind);
    if (dockObservation >= 0)
        QCOMPARE(dock.observation, binaries.catalog.observed.at(dockObservation));
    else
        QCOMPARE(dock.observation, std::nullopt);
    QCOMPARE(int(binaries.status(Target::finder).kind), finderKind);
}

void TestNativeThemeBinaries::probeReply_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("matches");
    QTest::addRow("both resolved, with a line end") << bothResolved + "\n"
                                                    << QStringList{QStringLiteral("Dock"), QStringLiteral("Finder")};
    QTest::addRow("Finder with another status")
        << QByteArray(R"({"Dock": {"status": "resolved", "build": "27A100"}, "Finder": {"status": "failed"}})")
        << QStringList{QStringLiteral("Dock")};
    QTest::addRow("status in capitals") << QByteArray(R"({"Dock": {"status": "Resolved"}})") << QStringList();
    QTest::addRow("no status") << QByteArray(R"({"Dock": {"state": "resolved"}})") << QStringList();
    QTest::addRow("empty inner object") << QByteArray(R"({"Dock": {}, "Finder": {"status": "resolved"}})")
                                        << QStringList{QStringLiteral("Finder")};
    QTest::addRow("other names are collected")
        << QByteArray(R"({"Safari": {"status": "resolved"}})") << QStringList{QStringLiteral("Safari")};
    QTest::addRow("an inner number spoils the reply")
        << QByteArray(R"({"Dock": {"status": "resolved", "offset": 12}, "Finder": {"status": "resolved"}})")
        << QStringList();
    QTest::addRow("an inner null spoils the reply")
        << QByteArray(R"({"Dock": {"status": "resolved"}, "Finder": {"status": null}})") << QStringList();
    QTest::addRow("a value that is not an object")
        << QByteArray(R"({"Dock": {"status": "resolved"}, "Finder": "resolved"})") << QStringList();
    QTest::addRow("an array") << QByteArray(R"([{"Dock": {"status": "resolved"}}])") << QStringList();
    QTest::addRow("not JSON") << QByteArray("Dock: resolved") << QStringList();
    QTest::addRow("nothing") << QByteArray() << QStringList();
}

void TestNativeThemeBinaries::probeReply()
{
    QFETCH(QByteArray, output);
    QFETCH(QStringList, matches);
    QCOMPARE(NativeThemeBinaries::layoutMatchesFromProbe(output), QSet<QString>(matches.begin(), matches.end()));
}

void TestNativeThemeBinaries::withoutCatalogNothingIsHashedOrProbed_data()
{
    QTest::addColumn<QByteArray>("catalog"); // empty: no catalog resource at all
    QTest::addRow("no catalog resource") << QByteArray();
    QTest::addRow("catalog without observed") << QByteArray(R"({"supported": {"Dock": []}})");
    QTest::addRow("catalog that is not JSON") << QByteArray("{");
}

void TestNativeThemeBinaries::withoutCatalogNothingIsHashedOrProbed()
{
    QFETCH(QByteArray, catalog);
    TestRoot root;
    TestBundle bundle;
    bundle.writeHelper();
    if (!catalog.isEmpty())
        bundle.writeCatalog(catalog);
    writeExecutable(root, Target::dock, "dock");
    writeExecutable(root, Target::finder, "finder");
    const QString log = root.path(QStringLiteral("tools.log"));
    writeProbeTools(log, bothResolved);

    const NativeThemeBinaries value = NativeThemeBinaries::current();
    QCOMPARE(value, NativeThemeBinaries());
    QCOMPARE(int(value.status(Target::dock).kind), int(Status::unknown));
    QCOMPARE(int(value.status(Target::finder).kind), int(Status::unknown));
    QVERIFY(!QFileInfo::exists(log));
}

void TestNativeThemeBinaries::hashesExecutablesAndRunsTheProbe()
{
    TestRoot root;
    TestBundle bundle;
    bundle.writeHelper();
    const QByteArray dockBytes = QByteArray("\x7f"
                                            "ELF dock\0\1\2",
                                            12);
    const QString dock = writeExecutable(root, Target::dock, dockBytes);
    const QString finder = writeExecutable(root, Target::finder, "finder build 27A100\n");
    bundle.writeCatalog(QStringLiteral(R"({"supported": {"Dock": ["%1"]}, "observed": [
        {"macOSVersion": "27.0", "macOSBuild": "27A100", "binaries": {"Finder": {"sha256": "%2"}}}]})")
                            .arg(dock, finder)
                            .toUtf8());
    const QString log = root.path(QStringLiteral("tools.log"));
    writeProbeTools(log, R"({"Dock": {"status": "resolved"}, "Finder": {"status": "unresolved"}})");
    // The probe's tools see the application's own environment, LC_ALL included.
    const QByteArray previous = qgetenv("LC_ALL");
    qputenv("LC_ALL", "de_DE.UTF-8");
    const NativeThemeBinaries value = NativeThemeBinaries::current();
    qputenv("LC_ALL", previous);

    QCOMPARE(value.installed,
             (QMap<QString, QString>{{QStringLiteral("Dock"), dock}, {QStringLiteral("Finder"), finder}}));
    // 64 lower-case hexadecimal digits, as sha256sum prints them.
    QCOMPARE(value.installed.value(QStringLiteral("Finder")),
             QStringLiteral("75e1cd86d61cbf228d6e5b04cc0179b019db7f3dc8247ce6f04b543fbbbbba07"));
    QCOMPARE(value.layoutMatches, QSet<QString>{QStringLiteral("Dock")});
    QCOMPARE(int(value.status(Target::dock).kind), int(Status::supported));
    QCOMPARE(int(value.status(Target::finder).kind), int(Status::observed));
    QCOMPARE(value.status(Target::finder).observation->macOSBuild, QStringLiteral("27A100"));
    QCOMPARE(readText(log), QStringLiteral("%1\n-p\nLC_ALL=de_DE.UTF-8\n%2\n%3\n--probe\nLC_ALL=de_DE.UTF-8\n")
                                .arg(MacRoot::path(QStringLiteral("/usr/bin/xcode-select")),
                                     MacRoot::path(QStringLiteral("/usr/bin/python3")), bundle.helper()));
}

void TestNativeThemeBinaries::unreadableExecutableLeavesOnlyThatTarget()
{
    TestRoot root;
    TestBundle bundle;
    const QString dock = writeExecutable(root, Target::dock, "dock");
    // A folder where Finder's executable belongs cannot be read as a file.
    QDir().mkpath(MacRoot::path(NativeThemeBinaries::executable(Target::finder)));
    bundle.writeCatalog(
        QStringLiteral(R"({"supported": {"Dock": ["%1"], "Finder": ["%1"]}, "observed": []})").arg(dock).toUtf8());
    const NativeThemeBinaries value = NativeThemeBinaries::current();
    QCOMPARE(value.installed.keys(), QStringList{QStringLiteral("Dock")});
    QCOMPARE(int(value.status(Target::dock).kind), int(Status::supported));
    QCOMPARE(int(value.status(Target::finder).kind), int(Status::unknown));
}

void TestNativeThemeBinaries::computedOncePerProcess()
{
    TestRoot root;
    TestBundle bundle;
    bundle.writeHelper();
    bundle.writeCatalog(emptyCatalog);
    const QString first = writeExecutable(root, Target::dock, "first");
    const QString log = root.path(QStringLiteral("tools.log"));
    writeProbeTools(log, bothResolved);

    const NativeThemeBinaries value = NativeThemeBinaries::current();
    QCOMPARE(value.installed.value(QStringLiteral("Dock")), first);
    writeExecutable(root, Target::dock, "second");
    QCOMPARE(NativeThemeBinaries::current(), value);
    QCOMPARE(readText(log).count(QStringLiteral("--probe")), 1);

    NativeThemeBinaries::resetCurrentForTesting();
    QCOMPARE(NativeThemeBinaries::current().installed.value(QStringLiteral("Dock")), digest("second"));
    QCOMPARE(readText(log).count(QStringLiteral("--probe")), 2);
}

void TestNativeThemeBinaries::probeFailures_data()
{
    QTest::addColumn<QString>("xcodeSelect"); // body of xcode-select; empty: missing
    QTest::addColumn<int>("developerPython"); // 0 missing, 1 not executable, 2 executable
    QTest::addColumn<QString>("python");      // body of /usr/bin/python3; empty: missing
    QTest::addColumn<bool>("helperInBundle");
    QTest::addColumn<QStringList>("matches");
    QTest::addColumn<bool>("probeRuns");

    const QString folder = QStringLiteral("echo /Developer");
    const QString reply = QStringLiteral("printf '%1'").arg(QString::fromUtf8(bothResolved));
    const QStringList both{QStringLiteral("Dock"), QStringLiteral("Finder")};

    QTest::addRow("every step answers") << folder << 2 << reply << true << both << true;
    QTest::addRow("helper missing from the bundle") << folder << 2 << reply << false << QStringList() << false;
    QTest::addRow("xcode-select missing") << QString() << 2 << reply << true << QStringList() << false;
    QTest::addRow("xcode-select fails") << folder + QStringLiteral("; exit 2") << 2 << reply << true << QStringList()
                                        << false;
    QTest::addRow("xcode-select prints nothing")
        << QStringLiteral("printf '  \\n'") << 2 << reply << true << QStringList() << false;
    QTest::addRow("xcode-select doesn’t answer")
        << QStringLiteral("sleep 20") << 2 << reply << true << QStringList() << false;
    QTest::addRow("no python3 in the developer folder") << folder << 0 << reply << true << QStringList() << false;
    QTest::addRow("python3 there is not executable") << folder << 1 << reply << true << QStringList() << false;
    QTest::addRow("no /usr/bin/python3") << folder << 2 << QString() << true << QStringList() << false;
    QTest::addRow("probe fails after a valid reply")
        << folder << 2 << reply + QStringLiteral("; exit 3") << true << both << true;
    QTest::addRow("probe's standard error is not the reply")
        << folder << 2 << QStringLiteral("echo 'warning: slow' >&2; ") + reply << true << both << true;
    QTest::addRow("probe prints no JSON")
        << folder << 2 << QStringLiteral("echo Traceback; exit 1") << true << QStringList() << true;
    QTest::addRow("probe doesn’t answer")
        << folder << 2 << reply + QStringLiteral("; sleep 20") << true << QStringList() << true;
}

void TestNativeThemeBinaries::probeFailures()
{
    QFETCH(QString, xcodeSelect);
    QFETCH(int, developerPython);
    QFETCH(QString, python);
    QFETCH(bool, helperInBundle);
    QFETCH(QStringList, matches);
    QFETCH(bool, probeRuns);

    TestRoot root;
    TestBundle bundle;
    bundle.writeCatalog(emptyCatalog);
    if (helperInBundle)
        bundle.writeHelper();
    UserDefaults::standard().set(QStringLiteral("dockVantrelToolTimeLimit"), 0.4);
    UserDefaults::standard().set(QStringLiteral("dockVantrelHelperTimeLimit"), 0.4);
    const QString log = root.path(QStringLiteral("tools.log"));
    if (!xcodeSelect.isEmpty())
        writeLoggingTool(QStringLiteral("/usr/bin/xcode-select"), log, xcodeSelect);
    if (developerPython == 2)
        writeExecutableFile(QStringLiteral("/Developer/usr/bin/python3"));
    else if (developerPython == 1)
        root.writeFile(MacRoot::path(QStringLiteral("/Developer/usr/bin/python3")), "#!/bin/sh\n");
    if (!python.isEmpty())
        writeLoggingTool(QStringLiteral("/usr/bin/python3"), log, python);

    QElapsedTimer clock;
    clock.start();
    const NativeThemeBinaries value = NativeThemeBinaries::current();
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(value.layoutMatches, QSet<QString>(matches.begin(), matches.end()));
    QCOMPARE(readText(log).contains(QStringLiteral("--probe")), probeRuns);
    QCOMPARE(readText(log).contains(QStringLiteral("xcode-select")), helperInBundle && !xcodeSelect.isEmpty());
}

QTEST_GUILESS_MAIN(TestNativeThemeBinaries)
#include "tst_NativeThemeBinaries.moc"
