/*
 * Checks how a bundle's launch agent and login item are found, registered and unregistered, using
 * files in temporary folders. init() lays out a bundle with one agent and one login item and names
 * it in DOCK_VANTREL_BUNDLE. The tests then steer the outcome with a policy word from setPolicy()
 * and compare the returned Result with the status() read afterwards. Both are checked because they
 * can differ: a call may succeed and leave nothing registered, or fail and leave a record that
 * awaits approval.
 */
#include "platform/AppService.h"
#include "platform/MacRoot.h"
#include "platform/PropertyList.h"
#include "support/Scripts.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Status = AppService::Status;
// Lets QTest store a Status in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(AppService::Status)

class TestAppService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void registering_data();
    void registering();
    void unregistering();
    void missingItemsAreNotFound();
    void loginItemsByIdentifier();
    void loginItemsPane();

private:
    // Writes through m_root, so init() must have run. A later call in the same test changes the
    // answer from then on, as unregistering() does with refuse and then allow.
    void setPolicy(const QString& policy) const { m_root->writeFile(AppService::policyPath(), policy.toUtf8()); }
    QString bundle() const { return m_bundle->path(); }

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<QTemporaryDir> m_bundle;
};

// QTest runs this before each test function and each data row, so a policy or a record left by one
// row can't decide the next.
void TestAppService::init()
{
    m_root = std::make_unique<TestRoot>();
    m_bundle = std::make_unique<QTemporaryDir>();
    qputenv("DOCK_VANTREL_BUNDLE", QFile::encodeName(bundle()));
    const QVariantMap agent{{QStringLiteral("Label"), QStringLiteral("local.varnokit.dock-startup")},
                            {QStringLiteral("ProgramArguments"),
                             QVariantList{QStringLiteral("dock-vantrel"), QStringLiteral("--restore-dock-at-login")}}};
    m_root->writePlist(bundle() + QStringLiteral("/Contents/Library/LaunchAgents/agent.plist"), agent);
    // The folder name and the identifier differ on purpose of the lookup: loginItemsByIdentifier()
    // finds this item by its CFBundleIdentifier.
    m_root->writePlist(
        bundle() + QStringLiteral("/Contents/Library/LoginItems/Dock Vantrel Clock.app/Contents/Info.plist"),
        QVariantMap{{QStringLiteral("CFBundleIdentifier"), QStringLiteral("local.varnokit.widget.clock")}});
}

void TestAppService::cleanup()
{
    // Left set, the variable would go on naming a folder that the next statement deletes.
    qunsetenv("DOCK_VANTREL_BUNDLE");
    m_bundle.reset();
    m_root.reset();
}

void TestAppService::registering_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<Status>("status");
    QTest::addRow("no policy file") << QString() << true << Status::enabled;
    QTest::addRow("allowed") << QStringLiteral("allow\n") << true << Status::enabled;
    QTest::addRow("the user must approve") << QStringLiteral("approve") << false << Status::requiresApproval;
    QTest::addRow("refused") << QStringLiteral("refuse") << false << Status::notRegistered;
    // Success with an unchanged status: a caller can't conclude from the Result alone that the
    // agent is registered.
    QTest::addRow("accepted but ignored") << QStringLiteral("ignore") << true << Status::notRegistered;
}

void TestAppService::registering()
{
    QFETCH(QString, policy);
    QFETCH(bool, succeeds);
    QFETCH(Status, status);
    // A null string stands for having no policy file at all, which is different from a file with
    // empty contents.
    if (!policy.isNull())
        setPolicy(policy);
    const AppService agent = AppService::agent(QStringLiteral("agent.plist"));
    QCOMPARE(agent.status(), Status::notRegistered);
    const Result<void> result = agent.registerService();
    QCOMPARE(result.ok(), succeeds);
    if (!succeeds)
        QCOMPARE(result.error().localizedDescription(),
                 QStringLiteral("The operation couldn’t be completed. (Operation not permitted)"));
    QCOMPARE(agent.status(), status);
    // This also covers the approve row, where registerService() fails but the record must still be
    // there with the agent's label and the bundle's path.
    if (status != Status::notRegistered) {
        QFile file(agent.recordPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QVariantMap record = PropertyList::fromXml(file.readAll()).value().toMap();
        QCOMPARE(record.value(QStringLiteral("Label")).toString(), QStringLiteral("local.varnokit.dock-startup"));
        QCOMPARE(record.value(QStringLiteral("bundlePath")).toString(), bundle());
    }
}

void TestAppService::unregistering()
{
    const AppService agent = AppService::agent(QStringLiteral("agent.plist"));
    QVERIFY(!agent.unregisterService().ok()); // nothing registered
    QVERIFY(agent.registerService().ok());
    // A refused removal must leave the registration as it was, so the status stays enabled until
    // the policy allows it.
    setPolicy(QStringLiteral("refuse"));
    QVERIFY(!agent.unregisterService().ok());
    QCOMPARE(agent.status(), Status::enabled);
    setPolicy(QStringLiteral("allow"));
    QVERIFY(agent.unregisterService().ok());
    QCOMPARE(agent.status(), Status::notRegistered);
}

void TestAppService::missingItemsAreNotFound()
{
    // None of these names leads to a plist in the bundle's LaunchAgents folder: one is absent, one
    // steps out of the folder and one is empty.
    for (const QString& name : {QStringLiteral("other.plist"), QStringLiteral("../agent.plist"), QString()}) {
        const AppService agent = AppService::agent(name);
        QCOMPARE(agent.status(), Status::notFound);
        const Result<void> result = agent.registerService();
        QVERIFY(!result.ok());
        QCOMPARE(result.error().localizedDescription(),
                 QStringLiteral("The operation couldn’t be completed. (No such file or directory)"));
    }
    // A failed registration must not even create the folder that would hold the records.
    QVERIFY(!QFileInfo::exists(MacRoot::path(QStringLiteral("/private/var/stand-in/service-management/agents"))));
}

void TestAppService::loginItemsByIdentifier()
{
    const AppService clock = AppService::loginItem(QStringLiteral("local.varnokit.widget.clock"));
    QCOMPARE(clock.status(), Status::notRegistered);
    QCOMPARE(AppService::loginItem(QStringLiteral("local.varnokit.widget.battery")).status(), Status::notFound);
    setPolicy(QStringLiteral("approve"));
    QVERIFY(!clock.registerService().ok());
    QCOMPARE(clock.status(), Status::requiresApproval);
    QVERIFY(clock.recordPath().endsWith(QStringLiteral("/login-items/local.varnokit.widget.clock.plist")));
    // The agent of the same bundle is a registration of its own.
    QCOMPARE(AppService::agent(QStringLiteral("agent.plist")).status(), Status::notRegistered);
}

void TestAppService::loginItemsPane()
{
    AppService::openSystemSettingsLoginItems();
    AppService::openSystemSettingsLoginItems();
    // Two calls must give two lines, which shows that the log is appended to and not overwritten.
    QCOMPARE(readText(MacRoot::path(QStringLiteral("/private/var/stand-in/system-settings.log"))),
             QStringLiteral("x-apple.systempreferences:com.apple.LoginItems-Settings.extension\n").repeated(2));
}

QTEST_GUILESS_MAIN(TestAppService)
#include "tst_AppService.moc"
