#include "ReadinessFixture.h"
#include "engine/Backend.h"
#include "engine/DockVantrelSetup.h"
#include "platform/ChildProcess.h"
#include "platform/MacRoot.h"
#include "support/Scripts.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <unistd.h>

using Target = NativeThemeBinaries::Target;

namespace {

QString serviceTarget(const QString& label)
{
    return QStringLiteral("gui/%1/%2").arg(QString::number(getuid()), label);
}

std::optional<int> printedPid(const QString& label)
{
    const ActionResult printed = Backend::runProcess(MacRoot::path(QStringLiteral("/bin/launchctl")),
                                                     {QStringLiteral("print"), serviceTarget(label)});
    if (!printed.success)
        return std::nullopt;
    static const QRegularExpression pidLine(QStringLiteral("^\\s*pid = ([0-9]+)\\s*$"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pidLine.match(printed.message);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

ActionResult tool(const QString& macPath, const QStringList& arguments)
{
    return Backend::runProcess(MacRoot::path(macPath), arguments);
}

} // namespace

class TestStandInMac : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void plainMacIsReadyForNativeTheming();
    void kickstartGivesTheDockANewProcess();
    void helperRecordsItsArgumentsAndNamesTheDock();
    void helperRefusesWhatItCannotApply();
    void developerModeAndGroupTools();

private:
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<TestBundle> m_bundleGuard;
};

void TestStandInMac::init()
{
    NativeThemeBinaries::resetCurrentForTesting();
    m_root = std::make_unique<TestRoot>();
    QVERIFY2(copyTemplate(m_root->root()), "the build's mac-template is missing (DOCK_VANTREL_BIN)");
    // The build's own bundle, with the real helper and catalog.
    m_bundleGuard = std::make_unique<TestBundle>();
    qputenv("DOCK_VANTREL_BUNDLE", QFile::encodeName(binDirectory() + QStringLiteral("/Dock Vantrel.app")));
}

void TestStandInMac::cleanup()
{
    NativeThemeBinaries::resetCurrentForTesting();
    // In this order: each guard puts back the environment it found.
    m_bundleGuard.reset();
    m_root.reset();
}

void TestStandInMac::plainMacIsReadyForNativeTheming()
{
    const DockVantrelSetup setup = DockVantrelSetup::read();
    QCOMPARE(setup.hardware, RecoveryHardware::appleSilicon);
    QCOMPARE(setup.version, QStringLiteral("27.0"));
    QCOMPARE(setup.build, QStringLiteral("27A100"));
    QCOMPARE(setup.sip, SIPStatus::disabled);
    QVERIFY(setup.developerTools);
    QCOMPARE(int(setup.nativeBinaries.status(Target::dock).kind), int(NativeThemeBinaries::Status::supported));
    QCOMPARE(int(setup.nativeBinaries.status(Target::finder).kind), int(NativeThemeBinaries::Status::supported));
    QCOMPARE(setup.nativeBinaries.layoutMatches, (QSet<QString>{QStringLiteral("Dock"), QStringLiteral("Finder")}));
    QCOMPARE(setup.featureBlock(), std::nullopt);
    QCOMPARE(setup.finderSelectionBlock(), std::nullopt);
    QCOMPARE(setup.compatibilityDescription(Target::dock), QStringLiteral("Advanced effects available"));
    QCOMPARE(setup.compatibilityDescription(Target::finder), QStringLiteral("Advanced effects available"));
    QCOMPARE(readText(MacRoot::path(QStringLiteral("/private/var/stand-in/appearance-helper.log"))),
             QStringLiteral("[\"--probe\"]\n"));

    // The tools keep what changes as files of the root: SIP turned on is seen by the next snapshot.
    m_root->writeFile(MacRoot::path(QStringLiteral("/private/var/stand-in/sip")), "enabled\n");
    QCOMPARE(DockVantrelSetup::read().featureBlock(), QStringLiteral("Unavailable with SIP enabled"));
}

void TestStandInMac::kickstartGivesTheDockANewProcess()
{
    const std::optional<int> before = printedPid(QStringLiteral("com.apple.Dock.agent"));
    QVERIFY(before);
    QCOMPARE(printedPid(QStringLiteral("com.apple.Dock.agent")), before);
    const std::optional<int> finder = printedPid(QStringLiteral("com.apple.Finder"));
    QVERIFY(finder && *finder != *before);

    QCOMPARE(Backend::restart(QStringLiteral("com.apple.Dock.agent"), QStringLiteral("Dock")),
             (ActionResult{true, QStringLiteral("Dock restarted.")}));
    const std::optional<int> after = printedPid(QStringLiteral("com.apple.Dock.agent"));
    QVERIFY(after && *after != *before);
    QCOMPARE(printedPid(QStringLiteral("com.apple.Finder")), finder);

    // "-p" prints the new identifier.
    const ActionResult again =
        tool(QStringLiteral("/bin/launchctl"), {QStringLiteral("kickstart"), QStringLiteral("-k"), QStringLiteral("-p"),
                                                serviceTarget(QStringLiteral("com.apple.Dock.agent"))});
    QVERIFY(again.success);
    QCOMPARE(std::optional<int>(again.message.toInt()), printedPid(QStringLiteral("com.apple.Dock.agent")));
    QVERIFY(again.message.toInt() != *after);

    const ActionResult unknown = tool(QStringLiteral("/bin/launchctl"),
                                      {QStringLiteral("print"), serviceTarget(QStringLiteral("com.example.none"))});
    QVERIFY(!unknown.success);
    QVERIFY2(unknown.message.contains(QStringLiteral("Could not find service")), qPrintable(unknown.message));
}

void TestStandInMac::helperRecordsItsArgumentsAndNamesTheDock()
{
    const QStringList arguments{
        QStringLiteral("--glass"),      QStringLiteral("clear"),     QStringLiteral("--radius"),
        QStringLiteral("12"),           QStringLiteral("--opacity"), QStringLiteral("100"),
        QStringLiteral("--separator"),  QStringLiteral("100"),       QStringLiteral("--border-width"),
        QStringLiteral("0.0"),          QStringLiteral("--border"),  QStringLiteral("E4EFFC"),
        QStringLiteral("--hide-labels")};
    const ActionResult result = Backend::run(arguments);
    const std::optional<int> dock = printedPid(QStringLiteral("com.apple.Dock.agent"));
    QVERIFY(dock);
    QCOMPARE(result, (ActionResult{true, QStringLiteral("Dock appearance applied (PID %1).").arg(*dock)}));

    const ActionResult finder = Backend::run(
        {QStringLiteral("--target"), QStringLiteral("finder"), QStringLiteral("--radius"), QStringLiteral("8")});
    QCOMPARE(finder.message, QStringLiteral("Finder selection corners updated (PID %1).")
                                 .arg(printedPid(QStringLiteral("com.apple.Finder")).value_or(-1)));

    const QStringList lines =
        readText(MacRoot::path(QStringLiteral("/private/var/stand-in/appearance-helper.log"))).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(QJsonDocument::fromJson(lines.at(0).toUtf8()).array().toVariantList(), QVariant(arguments).toList());
    QCOMPARE(lines.at(1), QStringLiteral("[\"--target\", \"finder\", \"--radius\", \"8\"]"));
}

void TestStandInMac::helperRefusesWhatItCannotApply()
{
    const ActionResult unknownOption =
        Backend::run({QStringLiteral("--glass"), QStringLiteral("system"), QStringLiteral("--sparkle")});
    QCOMPARE(unknownOption, (ActionResult{false, QStringLiteral("dock.py: unknown option --sparkle")}));
    const ActionResult missingImage =
        Backend::run({QStringLiteral("--glass"), QStringLiteral("system"), QStringLiteral("--image"),
                      m_root->path(QStringLiteral("none.png"))});
    QVERIFY(!missingImage.success);
    m_root->writeFile(MacRoot::path(QStringLiteral("/private/var/stand-in/sip")), "enabled\n");
    const ActionResult protectedMac = Backend::run({QStringLiteral("--glass"), QStringLiteral("clear")});
    QVERIFY(!protectedMac.success);
    QVERIFY(protectedMac.message.contains(QStringLiteral("System Integrity Protection")));
}

void TestStandInMac::developerModeAndGroupTools()
{
    const QString devTools = QStringLiteral("/usr/sbin/DevToolsSecurity");
    const QString dseditgroup = QStringLiteral("/usr/sbin/dseditgroup");
    const QString user = MacRoot::loginName();
    QCOMPARE(tool(devTools, {QStringLiteral("-status")}).message,
             QStringLiteral("Developer mode is currently disabled."));
    QVERIFY(tool(devTools, {QStringLiteral("-enable")}).success);
    QCOMPARE(tool(devTools, {QStringLiteral("-status")}).message,
             QStringLiteral("Developer mode is currently enabled."));

    const QStringList check{QStringLiteral("-o"), QStringLiteral("checkmember"), QStringLiteral("-m"), user,
                            QStringLiteral("_developer")};
    QCOMPARE(tool(dseditgroup, check),
             (ActionResult{false, QStringLiteral("no %1 is NOT a member of _developer").arg(user)}));
    QVERIFY(tool(dseditgroup, {QStringLiteral("-o"), QStringLiteral("edit"), QStringLiteral("-a"), user,
                               QStringLiteral("-t"), QStringLiteral("user"), QStringLiteral("_developer")})
                .success);
    QCOMPARE(tool(dseditgroup, check),
             (ActionResult{true, QStringLiteral("yes %1 is a member of _developer").arg(user)}));
    QVERIFY(tool(dseditgroup, {QStringLiteral("-o"), QStringLiteral("edit"), QStringLiteral("-d"), user,
                               QStringLiteral("-t"), QStringLiteral("user"), QStringLiteral("_developer")})
                .success);
    QVERIFY(!tool(dseditgroup, check).success);

    QVERIFY(tool(devTools, {QStringLiteral("-disable")}).success);
    QCOMPARE(tool(devTools, {QStringLiteral("-status")}).message,
             QStringLiteral("Developer mode is currently disabled."));
}

QTEST_GUILESS_MAIN(TestStandInMac)
#include "tst_StandInMac.moc"
