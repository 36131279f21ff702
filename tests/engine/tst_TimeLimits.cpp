#include "../support/TestRoot.h"
#include "engine/TimeLimits.h"

#include <QTest>

class TestTimeLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void limits_data();
    void limits();
};

void TestTimeLimits::limits_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<double>("helper");
    QTest::addColumn<double>("tool");

    QTest::addRow("unset limits are 120 and 30 seconds") << QVariantMap() << 120.0 << 30.0;
    QTest::addRow("short limits are kept")
        << QVariantMap{{u"dockVantrelHelperTimeLimit"_qs, 0.4}, {u"dockVantrelToolTimeLimit"_qs, qlonglong(2)}} << 0.4
        << 2.0;
    QTest::addRow("limits stop at an hour")
        << QVariantMap{{u"dockVantrelHelperTimeLimit"_qs, 7200.0}, {u"dockVantrelToolTimeLimit"_qs, 3601.0}} << 3600.0
        << 3600.0;
    QTest::addRow("limits not above 0 or not numbers are the defaults")
        << QVariantMap{{u"dockVantrelHelperTimeLimit"_qs, -5.0}, {u"dockVantrelToolTimeLimit"_qs, u"long"_qs}} << 120.0
        << 30.0;
}

void TestTimeLimits::limits()
{
    QFETCH(QVariantMap, settings);
    QFETCH(double, helper);
    QFETCH(double, tool);
    TestRoot root;
    root.writePreferences(QStringLiteral("local.varnokit"), settings);
    QCOMPARE(TimeLimits::helper(), helper);
    QCOMPARE(TimeLimits::tool(), tool);
}

QTEST_GUILESS_MAIN(TestTimeLimits)
#include "tst_TimeLimits.moc"
