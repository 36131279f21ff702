#include "platform/LoginItems.h"
#include "support/TestAppBundle.h"
#include "support/TestRoot.h"

#include <QTest>

namespace {

const QString battery = QStringLiteral("local.varnokit.widget.battery");

} // namespace

class TestLoginItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void status_data();
    void status();
    void unreadableRegistryMeansNotRegistered();
    void itemMissingFromTheBundleIsNotFound();
};

void TestLoginItems::status_data()
{
    QTest::addColumn<QVariant>("registered"); // the registry's value for the item; invalid: no entry
    QTest::addColumn<int>("status");

    QTest::addRow("no entry") << QVariant() << int(LoginItems::Status::notRegistered);
    QTest::addRow("enabled") << QVariant(QStringLiteral("enabled")) << int(LoginItems::Status::enabled);
    QTest::addRow("waiting for approval")
        << QVariant(QStringLiteral("requiresApproval")) << int(LoginItems::Status::requiresApproval);
    QTest::addRow("unknown word") << QVariant(QStringLiteral("Enabled")) << int(LoginItems::Status::notRegistered);
    QTest::addRow("not a string") << QVariant(true) << int(LoginItems::Status::notRegistered);
}

void TestLoginItems::status()
{
    QFETCH(QVariant, registered);
    TestRoot root;
    TestAppBundle bundle;
    bundle.addLoginItem(QStringLiteral("Dock Vantrel Battery.app"), battery);
    QVariantMap registry{{QStringLiteral("local.varnokit.widget.clock"), QStringLiteral("requiresApproval")}};
    if (registered.isValid())
        registry.insert(battery, registered);
    writeLoginItemRegistry(registry);
    QTEST(int(LoginItems::status(battery)), "status");
}

void TestLoginItems::unreadableRegistryMeansNotRegistered()
{
    TestRoot root;
    TestAppBundle bundle;
    bundle.addLoginItem(QStringLiteral("Dock Vantrel Battery.app"), battery);
    root.writeFile(LoginItems::registryPath(), QByteArrayLiteral("<plist><dict><key>"));
    QCOMPARE(LoginItems::status(battery), LoginItems::Status::notRegistered);
}

void TestLoginItems::itemMissingFromTheBundleIsNotFound()
{
    TestRoot root;
    TestAppBundle bundle;
    writeLoginItemRegistry({{battery, QStringLiteral("requiresApproval")}});
    QCOMPARE(LoginItems::status(battery), LoginItems::Status::notFound);
    // Another helper app, or the same name with another identifier, is not this item.
    bundle.addLoginItem(QStringLiteral("Dock Vantrel Battery.app"), QStringLiteral("local.varnokit.widget.Battery"));
    bundle.addLoginItem(QStringLiteral("Dock Vantrel Clock.app"), QStringLiteral("local.varnokit.widget.clock"));
    QCOMPARE(LoginItems::status(battery), LoginItems::Status::notFound);
    bundle.addLoginItem(QStringLiteral("Battery Copy.app"), battery);
    QCOMPARE(LoginItems::status(battery), LoginItems::Status::requiresApproval);
}

QTEST_GUILESS_MAIN(TestLoginItems)
#include "tst_LoginItems.moc"
