#include "engine/DockApplySteps.h"
#include "model/AccessRestoration.h"
#include "model/DockLayout.h"
#include "support/TestRoot.h"

#include <QTest>

Q_DECLARE_METATYPE(DockStyle)

// The apply's steps on their own, where the whole apply shows only their sum.
class TestDockApplySteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void needsHelper_data();
    void needsHelper();
    void resetKeys_data();
    void resetKeys();
};

void TestDockApplySteps::needsHelper_data()
{
    QTest::addColumn<DockStyle>("style");
    QTest::addColumn<bool>("native");
    QTest::addRow("the plain look needs none") << DockStyle() << false;
    DockStyle tint;
    tint.details = DockThemeDetails();
    tint.details->useTint = true;
    QTest::addRow("the tint alone needs none") << tint << false;
    DockStyle tintAndLabels = tint;
    tintAndLabels.details->hideLabels = true;
    QTest::addRow("hidden labels beside the tint need it") << tintAndLabels << true;
    DockStyle square;
    square.radius = 0;
    QTest::addRow("a radius of 0 needs it") << square << true;
    DockStyle clear;
    clear.glass = Glass::clear;
    QTest::addRow("a glass other than the system's needs it") << clear << true;
}

void TestDockApplySteps::needsHelper()
{
    QFETCH(DockStyle, style);
    QFETCH(bool, native);
    QCOMPARE(DockApplySteps::needsHelper(style), native);
}

void TestDockApplySteps::resetKeys_data()
{
    QTest::addColumn<QVariant>("original"); // what the record says the key held first; invalid = absent
    QTest::addColumn<QVariant>("applied");  // what the record says the application wrote; invalid = no record
    QTest::addColumn<QVariant>("current");  // what the Dock's file holds now
    QTest::addColumn<QVariant>("expected"); // the value to write; invalid = none
    QTest::addColumn<bool>("written");
    QTest::addRow("a key still holding what was applied gets its original back")
        << QVariant(48.0) << QVariant(30.0) << QVariant(30.0) << QVariant(48.0) << true;
    QTest::addRow("a key that was absent at first is removed")
        << QVariant() << QVariant(30.0) << QVariant(30.0) << QVariant() << true;
    QTest::addRow("a key someone else changed is left alone")
        << QVariant(48.0) << QVariant(30.0) << QVariant(56.0) << QVariant() << false;
    QTest::addRow("a key without a record is left alone")
        << QVariant() << QVariant() << QVariant(30.0) << QVariant() << false;
}

void TestDockApplySteps::resetKeys()
{
    QFETCH(QVariant, original);
    QFETCH(QVariant, applied);
    QFETCH(QVariant, current);
    QFETCH(QVariant, expected);
    QFETCH(bool, written);
    const QString key = QStringLiteral("tilesize");
    TestRoot root;
    root.writePreferences(DockLayout::domain(), {{key, current}, {QStringLiteral("autohide"), true}});
    if (applied.isValid())
        AccessRestoration::record(DockLayout::domain(), key, original, applied);

    // The look itself sets the key and another one; a reset key it sets is never written as the look has it.
    QVariantMap values{{key, 64.0}, {QStringLiteral("orientation"), QStringLiteral("left")}};
    const QStringList keys = DockApplySteps::applyResetKeys(values, {key});
    QCOMPARE(values.value(key), expected);
    QCOMPARE(keys.contains(key), written);
    QCOMPARE(values.value(QStringLiteral("orientation")), QVariant(QStringLiteral("left")));
    QVERIFY(keys.contains(QStringLiteral("orientation")));
    QVERIFY(!keys.contains(QStringLiteral("autohide")));
}

QTEST_GUILESS_MAIN(TestDockApplySteps)
#include "tst_DockApplySteps.moc"
