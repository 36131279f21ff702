#include "model/AccessRestoration.h"
#include "model/DockLayout.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QTest>

class TestDockPreferenceWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void snapshotHoldsPresentKeysOnly();
    void writeSetsRemovesAndRecords();
    void rollbackBringsRecordsBack();
    void failedSynchronizeTouchesNoRecord();

private:
    static QVariantMap onDisk()
    {
        QFile file(PreferenceDomain(QStringLiteral("com.apple.dock")).filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return PropertyList::fromXml(file.readAll()).value_or(QVariant()).toMap();
    }
    static QVariant record(const QString& key)
    {
        return UserDefaults::standard().object(AccessRestoration::recordKey(QStringLiteral("com.apple.dock"), key));
    }
};

void TestDockPreferenceWrites::snapshotHoldsPresentKeysOnly()
{
    TestRoot root;
    QVERIFY(DockLayout::snapshot({QStringLiteral("tilesize"), QStringLiteral("autohide")}).isEmpty());
    root.writePreferences(QStringLiteral("com.apple.dock"),
                          {{QStringLiteral("tilesize"), 48.0}, {QStringLiteral("mineffect"), QStringLiteral("scale")}});
    QCOMPARE(DockLayout::snapshot({QStringLiteral("tilesize"), QStringLiteral("autohide"), QStringLiteral("tilesize")}),
             (QVariantMap{{QStringLiteral("tilesize"), 48.0}}));
}

void TestDockPreferenceWrites::writeSetsRemovesAndRecords()
{
    TestRoot root;
    root.writePreferences(QStringLiteral("com.apple.dock"), {{QStringLiteral("tilesize"), 64.0},
                                                             {QStringLiteral("autohide"), true},
                                                             {QStringLiteral("persistent-apps"), QVariantList()}});
    const QVariantMap values{{QStringLiteral("tilesize"), 48.0},
                             {QStringLiteral("orientation"), QStringLiteral("left")}};
    QVERIFY(DockLayout::write(values, DockLayout::keys()));

    const QVariantMap dock = onDisk();
    QCOMPARE(dock.value(QStringLiteral("tilesize")).toDouble(), 48.0);
    QCOMPARE(dock.value(QStringLiteral("orientation")).toString(), QStringLiteral("left"));
    QVERIFY(!dock.contains(QStringLiteral("autohide")));       // listed, not in the values: removed
    QVERIFY(dock.contains(QStringLiteral("persistent-apps"))); // not listed: untouched

    QCOMPARE(record(QStringLiteral("tilesize")).toMap(),
             (QVariantMap{{QStringLiteral("original"), 64.0}, {QStringLiteral("applied"), 48.0}}));
    QCOMPARE(record(QStringLiteral("orientation")).toMap(),
             (QVariantMap{{QStringLiteral("applied"), QStringLiteral("left")}}));
    QCOMPARE(record(QStringLiteral("autohide")).toMap(), (QVariantMap{{QStringLiteral("original"), true}}));
    QVERIFY(!record(QStringLiteral("magnification")).isValid()); // absent before and after
}

void TestDockPreferenceWrites::rollbackBringsRecordsBack()
{
    TestRoot root;
    root.writePreferences(QStringLiteral("com.apple.dock"), {{QStringLiteral("tilesize"), 64.0}});
    const QStringList keys = DockLayout::keys();
    const QVariantMap before = DockLayout::snapshot(keys);
    QVERIFY(DockLayout::write({{QStringLiteral("tilesize"), 30.0}, {QStringLiteral("autohide"), true}}, keys));
    QVERIFY(DockLayout::write(before, keys));
    QCOMPARE(onDisk(), (QVariantMap{{QStringLiteral("tilesize"), 64.0}}));
    QVERIFY(!record(QStringLiteral("tilesize")).isValid());
    QVERIFY(!record(QStringLiteral("autohide")).isValid());
}

void TestDockPreferenceWrites::failedSynchronizeTouchesNoRecord()
{
    TestRoot root;
    const QByteArray corrupt = "not a property list";
    root.writeFile(PreferenceDomain(QStringLiteral("com.apple.dock")).filePath(), corrupt);
    QVERIFY(!DockLayout::write({{QStringLiteral("tilesize"), 30.0}}, DockLayout::keys()));
    QVERIFY(!record(QStringLiteral("tilesize")).isValid());
    QFile file(PreferenceDomain(QStringLiteral("com.apple.dock")).filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), corrupt);
}

QTEST_GUILESS_MAIN(TestDockPreferenceWrites)
#include "tst_DockPreferenceWrites.moc"
