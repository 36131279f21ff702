/*
 * Checks how a login item's status follows from two sources: the helper apps inside the app bundle
 * and the record of registered items. Each test sets up a TestRoot and a TestAppBundle, writes the
 * record and then asks AppService::loginItem. The bundle decides first: without a matching helper
 * the status is notFound, whatever the record says.
 */
#include "platform/AppService.h"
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
    void unreadableRecordMeansNotRegistered();
    void itemMissingFromTheBundleIsNotFound();
};

void TestLoginItems::status_data()
{
    QTest::addColumn<QVariant>("registered"); // the status in the item's record; invalid: no record
    // Held as int, so the enum needs no registration as a test-data type.
    QTest::addColumn<int>("status");

    QTest::addRow("no entry") << QVariant() << int(AppService::Status::notRegistered);
    QTest::addRow("enabled") << QVariant(QStringLiteral("enabled")) << int(AppService::Status::enabled);
    QTest::addRow("waiting for approval")
        << QVariant(QStringLiteral("requiresApproval")) << int(AppService::Status::requiresApproval);
    // The words are matched with regard to case, and one that isn't known counts as no
    // registration.
    QTest::addRow("unknown word") << QVariant(QStringLiteral("Enabled")) << int(AppService::Status::notRegistered);
    QTest::addRow("not a string") << QVariant(true) << int(AppService::Status::notRegistered);
}

void TestLoginItems::status()
{
    QFETCH(QVariant, registered);
    TestRoot root;
    TestAppBundle bundle;
    bundle.addLoginItem(QStringLiteral("Dock Vantrel Battery.app"), battery);
    // The clock's entry is in every record with a status of its own, so reading another item's
    // entry would show in the rows that expect something else.
    QVariantMap registry{{QStringLiteral("local.varnokit.widget.clock"), QStringLiteral("requiresApproval")}};
    if (registered.isValid())
        registry.insert(battery, registered);
    writeLoginItemRegistry(registry);
    // QTEST compares with the column of that name directly, which is why status is not fetched
    // above.
    QTEST(int(AppService::loginItem(battery).status()), "status");
}

void TestLoginItems::unreadableRecordMeansNotRegistered()
{
    TestRoot root;
    TestAppBundle bundle;
    bundle.addLoginItem(QStringLiteral("Dock Vantrel Battery.app"), battery);
    // The property list breaks off inside a key. The helper is in the bundle, so the result is
    // notRegistered and not notFound.
    root.writeFile(AppService::loginItem(battery).recordPath(), QByteArrayLiteral("<plist><dict><key>"));
    QCOMPARE(AppService::loginItem(battery).status(), AppService::Status::notRegistered);
}

void TestLoginItems::itemMissingFromTheBundleIsNotFound()
{
    TestRoot root;
    TestAppBundle bundle;
    writeLoginItemRegistry({{battery, QStringLiteral("requiresApproval")}});
    QCOMPARE(AppService::loginItem(battery).status(), AppService::Status::notFound);
    // Another helper app, or the same name with another identifier, is not this item.
    bundle.addLoginItem(QStringLiteral("Dock Vantrel Battery.app"), QStringLiteral("local.varnokit.widget.Battery"));
    bundle.addLoginItem(QStringLiteral("Dock Vantrel Clock.app"), QStringLiteral("local.varnokit.widget.clock"));
    QCOMPARE(AppService::loginItem(battery).status(), AppService::Status::notFound);
    // The file name plays no part; the identifier alone makes the match. The record written at the
    // start now takes effect, which also shows that the bundle is looked at anew for each query.
    bundle.addLoginItem(QStringLiteral("Battery Copy.app"), battery);
    QCOMPARE(AppService::loginItem(battery).status(), AppService::Status::requiresApproval);
}

QTEST_GUILESS_MAIN(TestLoginItems)
#include "tst_LoginItems.moc"
