#include "shell/DockVantrelEntry.h"
#include "support/TestRoot.h"

#include <QProcess>
#include <QTest>

using Mode = DockVantrelEntry::Mode;
Q_DECLARE_METATYPE(DockVantrelEntry::Mode)

class TestDockVantrelEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesMode_data();
    void choosesMode();
    void probeExitsOneWhenTheDockCannotBeRead();
    void agentExitsZeroWithNothingToDo();
    void otherVectorsStartTheApplication_data();
    void otherVectorsStartTheApplication();

private:
    static QString executable() { return qEnvironmentVariable("DOCK_VANTREL_BIN") + QStringLiteral("/dock-vantrel"); }
};

void TestDockVantrelEntry::choosesMode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Mode>("mode");
    const QString exe = QStringLiteral("/Applications/Dock Vantrel.app/Contents/MacOS/Dock Vantrel");
    QTest::addRow("no argument") << QStringList{exe} << Mode::Editor;
    QTest::addRow("probe alone") << QStringList{exe, QStringLiteral("--check-dock-access")} << Mode::AccessibilityProbe;
    QTest::addRow("probe with another argument")
        << QStringList{exe, QStringLiteral("--check-dock-access"), QStringLiteral("-x")} << Mode::Editor;
    QTest::addRow("probe in another case") << QStringList{exe, QStringLiteral("--Check-Dock-Access")} << Mode::Editor;
    QTest::addRow("agent alone") << QStringList{exe, QStringLiteral("--restore-dock-at-login")} << Mode::LoginAgent;
    QTest::addRow("agent with login window")
        << QStringList{exe, QStringLiteral("--restore-dock-at-login"), QStringLiteral("--dock-vantrel-login-window")}
        << Mode::LoginWindow;
    QTest::addRow("login window alone") << QStringList{exe, QStringLiteral("--dock-vantrel-login-window")}
                                        << Mode::LoginWindow;
    QTest::addRow("login window among others")
        << QStringList{exe, QStringLiteral("-a"), QStringLiteral("--dock-vantrel-login-window"), QStringLiteral("b")}
        << Mode::LoginWindow;
    QTest::addRow("special argument as the executable") << QStringList{QStringLiteral("--check-dock-access")}
                                                        << Mode::Editor;
}

void TestDockVantrelEntry::choosesMode()
{
    QFETCH(QStringList, arguments);
    QFETCH(Mode, mode);
    QCOMPARE(DockVantrelEntry::mode(arguments), mode);
}

void TestDockVantrelEntry::probeExitsOneWhenTheDockCannotBeRead()
{
    TestRoot root;
    QProcess probe;
    probe.start(executable(), {QStringLiteral("--check-dock-access")});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 1);
    QVERIFY(!probe.readAllStandardError().isEmpty());
}

void TestDockVantrelEntry::agentExitsZeroWithNothingToDo()
{
    TestRoot root;
    QProcess agent;
    agent.start(executable(), {QStringLiteral("--restore-dock-at-login")});
    QVERIFY(agent.waitForFinished(30000));
    QCOMPARE(agent.exitStatus(), QProcess::NormalExit);
    // The launch agent is not registered in a fresh root, so the agent ends at once.
    QCOMPARE(agent.exitCode(), 0);
}

void TestDockVantrelEntry::otherVectorsStartTheApplication_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("editor") << QStringList{};
    QTest::addRow("probe with an extra argument") << QStringList{QStringLiteral("--check-dock-access"), QStringLiteral("x")};
    QTest::addRow("login window") << QStringList{QStringLiteral("--dock-vantrel-login-window")};
}

void TestDockVantrelEntry::otherVectorsStartTheApplication()
{
    QFETCH(QStringList, arguments);
    TestRoot root;
    QProcess app;
    app.start(executable(), arguments + QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY(app.waitForStarted());
    // The application keeps running until it is told to quit.
    QVERIFY(!app.waitForFinished(1500));
    app.terminate();
    QVERIFY(app.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestDockVantrelEntry)
#include "tst_DockVantrelEntry.moc"
