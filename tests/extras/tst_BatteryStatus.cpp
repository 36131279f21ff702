#include "extras/BatteryStatus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A power_supply class folder: one folder per entry, one file per attribute, as the kernel lays it out.
class PowerSupplyFolder
{
public:
    PowerSupplyFolder() { qputenv("DOCK_VANTREL_POWER_SUPPLY", QFile::encodeName(path())); }
    ~PowerSupplyFolder() { qunsetenv("DOCK_VANTREL_POWER_SUPPLY"); }

    QString path() const { return m_dir.path() + QStringLiteral("/power_supply"); }

    void add(const char* entry, const QList<std::pair<const char*, const char*>>& attributes) const
    {
        const QString folder = path() + QLatin1Char('/') + QString::fromUtf8(entry);
        QDir().mkpath(folder);
        for (const auto& [name, value] : attributes) {
            QFile file(folder + QLatin1Char('/') + QString::fromUtf8(name));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(value) + '\n');
        }
    }

private:
    QTemporaryDir m_dir;
};

using Attributes = QList<std::pair<const char*, const char*>>;
using Entries = QList<std::pair<const char*, Attributes>>;

const Attributes mains{{"type", "Mains"}, {"online", "1"}};

} // namespace

class TestBatteryStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reading_data();
    void reading();
    void noPowerSupplyFolderGivesNoReading();
    void readAnewAtEachCall();
};

void TestBatteryStatus::reading_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<int>("percent"); // -1: no reading
    QTest::addColumn<bool>("charging");

    QTest::addRow("desktop without a battery") << Entries{{"AC", mains}} << -1 << false;
    QTest::addRow("empty class folder") << Entries{} << -1 << false;
    QTest::addRow("laptop battery charging")
        << Entries{{"AC", mains}, {"BAT0", {{"type", "Battery"}, {"capacity", "87"}, {"status", "Charging"}}}} << 87
        << true;
    QTest::addRow("full battery is not charging")
        << Entries{{"BAT0", {{"type", "Battery"}, {"capacity", "100"}, {"status", "Full"}}}} << 100 << false;
    QTest::addRow("no status reads as not charging")
        << Entries{{"BAT0", {{"type", "Battery"}, {"capacity", "40"}}}} << 40 << false;
    QTest::addRow("0.5 percent rounds up to 1")
        << Entries{{"BAT0", {{"type", "Battery"}, {"energy_now", "1"}, {"energy_full", "200"}}}} << 1 << false;
    QTest::addRow("0.25 percent rounds down to 0")
        << Entries{{"BAT0", {{"type", "Battery"}, {"charge_now", "1"}, {"charge_full", "400"}}}} << 0 << false;
    QTest::addRow("above the maximum is 100")
        << Entries{{"BAT0", {{"type", "Battery"}, {"energy_now", "105"}, {"energy_full", "100"}}}} << 100 << false;
    QTest::addRow("capacity above 100 is 100")
        << Entries{{"BAT0", {{"type", "Battery"}, {"capacity", "130"}}}} << 100 << false;
    QTest::addRow("a negative charge is 0")
        << Entries{{"BAT0", {{"type", "Battery"}, {"energy_now", "-5"}, {"energy_full", "100"}}}} << 0 << false;
    QTest::addRow("maximum of 0 is skipped for the next battery")
        << Entries{{"BAT0", {{"type", "Battery"}, {"energy_now", "10"}, {"energy_full", "0"}}},
                   {"BAT1", {{"type", "Battery"}, {"capacity", "64"}}}}
        << 64 << false;
    QTest::addRow("non-integer capacity is skipped for the next battery")
        << Entries{{"BAT0", {{"type", "Battery"}, {"capacity", "87.5"}}},
                   {"BAT1", {{"type", "Battery"}, {"capacity", "12"}, {"status", "Charging"}}}}
        << 12 << true;
    QTest::addRow("battery without any capacity is skipped") << Entries{{"BAT0", {{"type", "Battery"}}}} << -1 << false;
    QTest::addRow("a device's battery is not the internal one, even listed first")
        << Entries{{"a-mouse", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "5"}}},
                   {"BAT0", {{"type", "Battery"}, {"capacity", "77"}}}}
        << 77 << false;
    QTest::addRow("only a device's battery")
        << Entries{{"hid-mouse", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "50"}}}} << -1 << false;
    QTest::addRow("an empty battery slot is left out")
        << Entries{{"BAT0", {{"type", "Battery"}, {"present", "0"}, {"capacity", "0"}}},
                   {"BAT1", {{"type", "Battery"}, {"present", "1"}, {"capacity", "91"}}}}
        << 91 << false;
    QTest::addRow("the first battery by name wins") << Entries{{"BAT1", {{"type", "Battery"}, {"capacity", "20"}}},
                                                               {"BAT0", {{"type", "Battery"}, {"capacity", "80"}}}}
                                                    << 80 << false;
}

void TestBatteryStatus::reading()
{
    QFETCH(Entries, entries);
    QFETCH(int, percent);
    QFETCH(bool, charging);
    PowerSupplyFolder folder;
    QDir().mkpath(folder.path());
    for (const auto& [name, attributes] : entries)
        folder.add(name, attributes);

    const std::optional<BatteryStatus> reading = BatteryStatus::current();
    if (percent < 0) {
        QVERIFY(!reading);
        return;
    }
    QVERIFY(reading);
    QCOMPARE(reading->percent, percent);
    QCOMPARE(reading->charging, charging);
}

void TestBatteryStatus::noPowerSupplyFolderGivesNoReading()
{
    PowerSupplyFolder folder;
    QVERIFY(!QFileInfo::exists(folder.path()));
    QVERIFY(!BatteryStatus::current());
}

void TestBatteryStatus::readAnewAtEachCall()
{
    PowerSupplyFolder folder;
    folder.add("BAT0", {{"type", "Battery"}, {"capacity", "50"}, {"status", "Discharging"}});
    QCOMPARE(BatteryStatus::current(), std::optional<BatteryStatus>(BatteryStatus{50, false}));
    folder.add("BAT0", {{"capacity", "51"}, {"status", "Charging"}});
    QCOMPARE(BatteryStatus::current(), std::optional<BatteryStatus>(BatteryStatus{51, true}));
}

QTEST_GUILESS_MAIN(TestBatteryStatus)
#include "tst_BatteryStatus.moc"
