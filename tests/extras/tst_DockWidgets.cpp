#include "extras/DockWidgets.h"
#include "platform/MacRoot.h"
#include "platform/PropertyList.h"
#include "support/TestAppBundle.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString domain = QStringLiteral("local.varnokit");
const QString selectionKey = QStringLiteral("dockVantrelStandaloneWidgets");
const QString atLoginKey = QStringLiteral("dockVantrelWidgetsAtLogin");
const QString singleKey = QStringLiteral("dockVantrelTileWidget");

QString preferencesPath()
{
    return MacRoot::preferencesDirectory() + QStringLiteral("/local.varnokit.plist");
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariantMap storedValues()
{
    const std::optional<QVariant> root = PropertyList::fromXml(fileBytes(preferencesPath()));
    return root ? root->toMap() : QVariantMap();
}

QVariantList strings(std::initializer_list<const char*> list)
{
    QVariantList values;
    for (const char* text : list)
        values.append(QString::fromUtf8(text));
    return values;
}

using Widgets = QList<DockWidget>;

} // namespace

class TestDockWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reading_data();
    void reading();
    void startsAtLogin_data();
    void startsAtLogin();
    void unreadableStoreIsKeptAside();

    void loginApproval_data();
    void loginApproval();
    void approvalIsWrittenOnlyWhenItChanges();
    void previewNeverAsksForApproval();
};

void TestDockWidgets::reading_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<Widgets>("selected");
    QTest::addColumn<QVariant>("written"); // the stored list afterwards; invalid: the file is not rewritten

    QTest::addRow("repeats and unknown strings collapse, nothing rewritten")
        << QVariantMap{{selectionKey, strings({"clock", "clock", "Clock", "sundial"})}} << Widgets{DockWidget::clock}
        << QVariant();
    QTest::addRow("stored list wins over the single widget")
        << QVariantMap{{selectionKey, strings({"battery", "analog-clock"})}, {singleKey, QStringLiteral("calendar")}}
        << Widgets{DockWidget::analogClock, DockWidget::battery} << QVariant();
    QTest::addRow("empty stored list selects nothing")
        << QVariantMap{{selectionKey, QVariantList()}, {singleKey, QStringLiteral("calendar")}} << Widgets{}
        << QVariant();
    QTest::addRow("non-string elements are ignored")
        << QVariantMap{{selectionKey, QVariantList{3, QStringLiteral("calendar"), true}}}
        << Widgets{DockWidget::calendar} << QVariant();
    QTest::addRow("single widget with a capital migrates")
        << QVariantMap{{singleKey, QStringLiteral("Battery")}} << Widgets{DockWidget::battery}
        << QVariant(strings({"battery"}));
    QTest::addRow("single widget in capitals with hyphen migrates")
        << QVariantMap{{singleKey, QStringLiteral("ANALOG-CLOCK")}} << Widgets{DockWidget::analogClock}
        << QVariant(strings({"analog-clock"}));
    QTest::addRow("single widget that names no kind stores an empty list")
        << QVariantMap{{singleKey, QStringLiteral("Analog Clock")}} << Widgets{} << QVariant(QVariantList());
    QTest::addRow("single widget that is not a string stores an empty list")
        << QVariantMap{{singleKey, 2}} << Widgets{} << QVariant(QVariantList());
    QTest::addRow("nothing stored yet stores an empty list") << QVariantMap() << Widgets{} << QVariant(QVariantList());
    QTest::addRow("selection that is not a list migrates the single widget")
        << QVariantMap{{selectionKey, QStringLiteral("clock")}, {singleKey, QStringLiteral("calendar")}}
        << Widgets{DockWidget::calendar} << QVariant(strings({"calendar"}));
}

void TestDockWidgets::reading()
{
    QFETCH(QVariantMap, stored);
    QFETCH(Widgets, selected);
    QFETCH(QVariant, written);
    TestRoot root;
    QVariantMap before = stored;
    before.insert(QStringLiteral("otherSetting"), 7);
    root.writePreferences(domain, before);
    const QByteArray bytes = fileBytes(preferencesPath());

    DockWidgets widgets(UserDefaults::standard(), false);
    QCOMPARE(widgets.selectedInOrder(), selected);
    QCOMPARE(widgets.selected().size(), selected.size());
    QVERIFY(!widgets.notice());
    QVERIFY(!widgets.needsLoginApproval());

    if (!written.isValid()) {
        QCOMPARE(fileBytes(preferencesPath()), bytes);
        return;
    }
    QVariantMap after = before;
    after.insert(selectionKey, written);
    QVERIFY(PropertyList::equal(storedValues(), after));
    // The old single-widget setting is only read.
    QCOMPARE(storedValues().value(singleKey), before.value(singleKey));
}

void TestDockWidgets::startsAtLogin_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("startsAtLogin");

    QTest::addRow("absent") << QVariant() << true;
    QTest::addRow("false") << QVariant(false) << false;
    QTest::addRow("true") << QVariant(true) << true;
    QTest::addRow("integer 0 is not a Boolean") << QVariant(0) << true;
    QTest::addRow("string is not a Boolean") << QVariant(QStringLiteral("NO")) << true;
}

void TestDockWidgets::startsAtLogin()
{
    QFETCH(QVariant, stored);
    TestRoot root;
    QVariantMap values{{selectionKey, QVariantList()}};
    if (stored.isValid())
        values.insert(atLoginKey, stored);
    root.writePreferences(domain, values);
    const DockWidgets widgets(UserDefaults::standard(), false);
    QTEST(widgets.startsAtLogin(), "startsAtLogin");
}

// The first write, the empty selection, keeps the unreadable file's bytes under a new name and starts a new one.
void TestDockWidgets::unreadableStoreIsKeptAside()
{
    TestRoot root;
    const QByteArray corrupt = QByteArrayLiteral("<?xml version=\"1.0\"?><plist><dict><key>dockVantrel");
    root.writeFile(preferencesPath(), corrupt);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^The settings file “local\\.varnokit\\.plist”")));
    const DockWidgets widgets(UserDefaults::standard(), false);
    QVERIFY(widgets.selected().isEmpty());
    QVERIFY(widgets.startsAtLogin());
    QCOMPARE(storedValues().value(selectionKey), QVariant(QVariantList()));
    const QStringList kept = QDir(MacRoot::preferencesDirectory())
                                 .entryList({QStringLiteral("local.varnokit (unreadable *).plist")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(fileBytes(MacRoot::preferencesDirectory() + QLatin1Char('/') + kept.first()), corrupt);
}

void TestDockWidgets::loginApproval_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QVariantMap>("registry");
    QTest::addColumn<bool>("needsApproval");

    const QString clockItem = QStringLiteral("local.varnokit.widget.clock");
    const QString batteryItem = QStringLiteral("local.varnokit.widget.battery");
    const QString waiting = QStringLiteral("requiresApproval");
    const QString enabled = QStringLiteral("enabled");
    QTest::addRow("a selected widget waits for approval")
        << QVariantMap{{selectionKey, strings({"clock", "battery"})}}
        << QVariantMap{{clockItem, enabled}, {batteryItem, waiting}} << true;
    QTest::addRow("starting at login is off") << QVariantMap{{selectionKey, strings({"battery"})}, {atLoginKey, false}}
                                              << QVariantMap{{batteryItem, waiting}} << false;
    QTest::addRow("only an unselected widget waits")
        << QVariantMap{{selectionKey, strings({"clock"})}} << QVariantMap{{batteryItem, waiting}} << false;
    QTest::addRow("selected items are enabled") << QVariantMap{{selectionKey, strings({"clock", "battery"})}}
                                                << QVariantMap{{clockItem, enabled}, {batteryItem, enabled}} << false;
    QTest::addRow("nothing selected") << QVariantMap{{selectionKey, QVariantList()}}
                                      << QVariantMap{{clockItem, waiting}} << false;
    QTest::addRow("a waiting item whose app the bundle lacks is not found")
        << QVariantMap{{selectionKey, strings({"calendar"})}}
        << QVariantMap{{QStringLiteral("local.varnokit.widget.calendar"), waiting}} << false;
}

void TestDockWidgets::loginApproval()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantMap, registry);
    QFETCH(bool, needsApproval);
    TestRoot root;
    TestAppBundle bundle;
    for (DockWidget widget : {DockWidget(DockWidget::clock), DockWidget(DockWidget::battery)})
        bundle.addLoginItem(widget.bundleName(), widget.bundleIdentifier());
    root.writePreferences(domain, stored);
    writeLoginItemRegistry(registry);

    DockWidgets widgets(UserDefaults::standard(), false);
    QVERIFY(!widgets.needsLoginApproval());
    QSignalSpy changes(&widgets, &DockWidgets::needsLoginApprovalChanged);
    widgets.refreshLoginApproval();
    QCOMPARE(widgets.needsLoginApproval(), needsApproval);
    QCOMPARE(changes.count(), needsApproval ? 1 : 0);
}

void TestDockWidgets::approvalIsWrittenOnlyWhenItChanges()
{
    TestRoot root;
    TestAppBundle bundle;
    const DockWidget battery = DockWidget::battery;
    bundle.addLoginItem(battery.bundleName(), battery.bundleIdentifier());
    root.writePreferences(domain, {{selectionKey, strings({"battery"})}});
    writeLoginItemRegistry({{battery.bundleIdentifier(), QStringLiteral("requiresApproval")}});

    DockWidgets widgets(UserDefaults::standard(), false);
    QSignalSpy changes(&widgets, &DockWidgets::needsLoginApprovalChanged);
    widgets.refreshLoginApproval();
    widgets.refreshLoginApproval();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toBool(), true);

    // The user approves the item in the Login Items settings.
    writeLoginItemRegistry({{battery.bundleIdentifier(), QStringLiteral("enabled")}});
    widgets.refreshLoginApproval();
    QVERIFY(!widgets.needsLoginApproval());
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1).at(0).toBool(), false);
}

void TestDockWidgets::previewNeverAsksForApproval()
{
    TestRoot root;
    TestAppBundle bundle;
    const DockWidget battery = DockWidget::battery;
    bundle.addLoginItem(battery.bundleName(), battery.bundleIdentifier());
    root.writePreferences(domain, {{singleKey, QStringLiteral("battery")}});
    writeLoginItemRegistry({{battery.bundleIdentifier(), QStringLiteral("requiresApproval")}});

    DockWidgets widgets(UserDefaults::standard(), true);
    QVERIFY(widgets.isPreview());
    QCOMPARE(widgets.selectedInOrder(), Widgets{DockWidget::battery});
    widgets.refreshLoginApproval();
    QVERIFY(!widgets.needsLoginApproval());
}

QTEST_GUILESS_MAIN(TestDockWidgets)
#include "tst_DockWidgets.moc"
