/*
 * Checks the value side of a dock widget without drawing anything: its names and identifiers, the
 * parsing of raw strings and the detail text for a date and a battery reading. The table-driven
 * checks come in pairs, where a _data slot fills the rows and the slot of the same name runs once
 * per row and fetches the columns by name. The detail text follows the default QLocale, which is
 * state of the whole process. A check that formats text therefore sets the locale before it asks
 * for the text, and cleanup() puts US English back.
 */
#include "extras/DockWidget.h"

#include <QTest>

namespace {

// Local time makes the hour and minute given here the wall-clock reading that the expected texts
// show, whatever zone the machine is in.
QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

} // namespace

class TestDockWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each row as well as after each plain test, so a row that sets
    // German cannot leak into the next one.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void kinds_data();
    void kinds();
    void listOrderAndSharedKeys();
    void rawValues_data();
    void rawValues();
    void detail_data();
    void detail();
    void twelveHourDetailCarriesDayPeriod();
};

void TestDockWidget::kinds_data()
{
    // The enum travels as an int, and kinds() casts it back to DockWidget::Kind.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("rawValue");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("bundleName");
    QTest::addColumn<QString>("bundleIdentifier");

    // The identifier ends in the raw value for all four kinds, but the bundle name cannot be built
    // from the title here: "Digital Clock" lives in "Dock Vantrel Clock.app".
    QTest::addRow("digital clock's bundle says Clock, not its title") << int(DockWidget::clock) << "clock"
                                                                      << "Digital Clock"
                                                                      << "Dock Vantrel Clock.app"
                                                                      << "local.varnokit.widget.clock";
    QTest::addRow("analog clock") << int(DockWidget::analogClock) << "analog-clock"
                                  << "Analog Clock"
                                  << "Dock Vantrel Analog Clock.app"
                                  << "local.varnokit.widget.analog-clock";
    QTest::addRow("calendar") << int(DockWidget::calendar) << "calendar"
                              << "Calendar"
                              << "Dock Vantrel Calendar.app"
                              << "local.varnokit.widget.calendar";
    QTest::addRow("battery") << int(DockWidget::battery) << "battery"
                             << "Battery"
                             << "Dock Vantrel Battery.app"
                             << "local.varnokit.widget.battery";
}

void TestDockWidget::kinds()
{
    QFETCH(int, kind);
    const DockWidget widget(static_cast<DockWidget::Kind>(kind));
    // QTEST compares with the current row's value in the column named by its second argument.
    QTEST(widget.rawValue(), "rawValue");
    QTEST(widget.title(), "title");
    QTEST(widget.bundleName(), "bundleName");
    QTEST(widget.bundleIdentifier(), "bundleIdentifier");
}

void TestDockWidget::listOrderAndSharedKeys()
{
    // The order matters as well as the content, because a list comparison is made element by
    // element.
    const QList<DockWidget> expected{DockWidget::clock, DockWidget::analogClock, DockWidget::calendar,
                                     DockWidget::battery};
    QCOMPARE(DockWidget::allCases(), expected);
    // This key names stored data, so a different string would no longer find a selection saved
    // earlier.
    QCOMPARE(DockWidget::selectionKey(), QStringLiteral("dockVantrelStandaloneWidgets"));
    QCOMPARE(DockWidget::ownerIdentifier(), QStringLiteral("local.varnokit"));
}

void TestDockWidget::rawValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind"); // -1: no widget

    QTest::addRow("analog-clock") << "analog-clock" << int(DockWidget::analogClock);
    QTest::addRow("battery") << "battery" << int(DockWidget::battery);
    // Matching is exact: case, a blank in place of the hyphen and a trailing blank each make the
    // text name no widget.
    QTest::addRow("capital initials") << "Analog-Clock" << -1;
    QTest::addRow("upper case") << "CLOCK" << -1;
    QTest::addRow("blank for the hyphen") << "analog clock" << -1;
    QTest::addRow("empty") << "" << -1;
    QTest::addRow("trailing blank") << "calendar " << -1;
}

void TestDockWidget::rawValues()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    const std::optional<DockWidget> widget = DockWidget::fromRawValue(text);
    // Rows with -1 end here, since there is no kind to compare.
    if (kind < 0) {
        QVERIFY(!widget);
        return;
    }
    // QVERIFY leaves the function on failure, so the optional is not dereferenced below when it is
    // empty.
    QVERIFY(widget);
    QCOMPARE(int(widget->kind()), kind);
}

void TestDockWidget::detail_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<std::optional<BatteryStatus>>("battery");
    QTest::addColumn<QString>("expected");

    // A Thursday at 15:07, which gives the weekday texts and the 24-hour text below from one
    // value.
    const QDateTime christmasEve = at(2026, 12, 24, 15, 7);
    const std::optional<BatteryStatus> none;
    QTest::addRow("digital clock shows the date, US English")
        << "en_US" << int(DockWidget::clock) << christmasEve << none << "Thursday, Dec 24";
    QTest::addRow("calendar, US English")
        << "en_US" << int(DockWidget::calendar) << at(2027, 3, 5, 9, 0) << none << "Friday, Mar 5";
    // German puts the day before the month and adds full stops, so a fixed English pattern would
    // fail this row.
    QTest::addRow("calendar, German order and punctuation")
        << "de_DE" << int(DockWidget::calendar) << christmasEve << none << "Donnerstag, 24. Dez.";
    QTest::addRow("analog clock, 24-hour locale")
        << "de_DE" << int(DockWidget::analogClock) << christmasEve << none << "15:07";
    QTest::addRow("battery reading") << "en_US" << int(DockWidget::battery) << christmasEve
                                     << std::optional<BatteryStatus>(BatteryStatus{87, false}) << "87% charged";
    // The charging flag leaves the wording alone: a full battery on power still reads "100%
    // charged".
    QTest::addRow("battery reading while charging")
        << "en_US" << int(DockWidget::battery) << christmasEve << std::optional<BatteryStatus>(BatteryStatus{100, true})
        << "100% charged";
    QTest::addRow("no battery") << "en_US" << int(DockWidget::battery) << christmasEve << none << "No internal battery";
}

void TestDockWidget::detail()
{
    QFETCH(QString, locale);
    QFETCH(int, kind);
    QFETCH(QDateTime, date);
    QFETCH(std::optional<BatteryStatus>, battery);
    // The locale has to be in place before detail() runs, as the text is formatted during that
    // call.
    QLocale::setDefault(QLocale(locale));
    QTEST(DockWidget(static_cast<DockWidget::Kind>(kind)).detail(date, battery), "expected");
}

// Checks the start and the end of the text separately, so whatever character stands between the
// time and the day period is left open. Afternoon hours drop by twelve (15:07 gives 3:07 PM),
// while hour 0 becomes 12 (0:05 gives 12:05 AM).
void TestDockWidget::twelveHourDetailCarriesDayPeriod()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString afternoon = DockWidget(DockWidget::analogClock).detail(at(2026, 12, 24, 15, 7), std::nullopt);
    QVERIFY2(afternoon.startsWith(QStringLiteral("3:07")) && afternoon.endsWith(QStringLiteral("PM")),
             qPrintable(afternoon));
    const QString morning = DockWidget(DockWidget::analogClock).detail(at(2026, 12, 24, 0, 5), std::nullopt);
    QVERIFY2(morning.startsWith(QStringLiteral("12:05")) && morning.endsWith(QStringLiteral("AM")),
             qPrintable(morning));
}

QTEST_GUILESS_MAIN(TestDockWidget)
#include "tst_DockWidget.moc"
