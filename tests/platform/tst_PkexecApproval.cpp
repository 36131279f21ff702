/*
 * Drives PkexecApproval with small shell scripts in place of the real launcher. A script records
 * the arguments and standard input it received, or exits in a chosen way, and the test compares
 * this with the Outcome returned by run(). The last tests cover the choice of launcher through an
 * environment variable and the running of a whole shell command line. Everything is written below
 * a TestRoot, so a harmful expansion would show up as a file named "pwned" in the working
 * directory.
 */
#include "platform/AdministratorApproval.h"
#include "platform/PkexecApproval.h"
#include "support/Scripts.h"
#include "support/TestRoot.h"

#include <QTest>

class TestPkexecApproval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passesTheArgumentVectorUntouched();
    void refusals_data();
    void refusals();
    void standardTakesTheStandIn();
    void shellCommandLineKeepsQuotedWordsWhole();
};

void TestPkexecApproval::passesTheArgumentVectorUntouched()
{
    TestRoot root;
    const QString launcher = root.path(QStringLiteral("launcher.sh"));
    // The script ends every argument with a NUL, which no argument can contain, so the boundaries
    // stay visible even with spaces or quotes. It then copies standard input to a file and prints
    // a reply for the output check.
    writeScript(launcher, QStringLiteral("printf '%s\\0' \"$@\" > \"%1\"\ncat > \"%2\"\necho answer\n")
                              .arg(root.path(QStringLiteral("argv")), root.path(QStringLiteral("input"))));
    // These words hold quotes, a command substitution, backticks and operators. They come through
    // unchanged only if no shell parses them on the way.
    const QStringList arguments{QStringLiteral("set"), QStringLiteral("/a path/with 'quotes' and \"more\""),
                                QStringLiteral("$(touch pwned); `x` & | ; *")};
    // The length is given because the data holds a NUL after 8 bytes; without it the array would
    // end there.
    const QByteArray input("\x89PNG and\0binary", 15);
    PkexecApproval approval(launcher);
    const AdministratorApproval::Outcome outcome = approval.run(QStringLiteral("/opt/writer"), arguments, input);
    QVERIFY(outcome.approved);
    QCOMPARE(outcome.exitStatus, 0);
    QCOMPARE(outcome.output, QByteArray("answer\n"));
    // The program path comes first, with no launcher options before it. join() puts NULs only
    // between the words, so the last one is added by hand.
    QCOMPARE(readText(root.path(QStringLiteral("argv"))),
             (QStringList{QStringLiteral("/opt/writer")} + arguments).join(QLatin1Char('\0')) + QLatin1Char('\0'));
    QFile written(root.path(QStringLiteral("input")));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), input);
    QVERIFY(!QFile::exists(QStringLiteral("pwned")));
}

void TestPkexecApproval::refusals_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<int>("status");
    // pkexec uses 126 for a dismissed prompt and 127 for a missing authorisation, so both count as
    // not approved. Another exit code belongs to the program that ran: 1 is a failure after
    // approval.
    QTest::addRow("the prompt was dismissed") << "exit 126\n" << false << 126;
    QTest::addRow("not authorised") << "exit 127\n" << false << 127;
    QTest::addRow("the program failed after approval") << "echo failed; exit 1\n" << true << 1;
    // The shell kills itself, so there is no exit code to report and the status is -1.
    QTest::addRow("killed by a signal") << "kill -9 $$\n" << false << -1;
}

void TestPkexecApproval::refusals()
{
    QFETCH(QString, body);
    QFETCH(bool, approved);
    QFETCH(int, status);
    TestRoot root;
    const QString launcher = root.path(QStringLiteral("launcher.sh"));
    writeScript(launcher, body);
    PkexecApproval approval(launcher);
    const AdministratorApproval::Outcome outcome = approval.run(QStringLiteral("/opt/writer"), {}, {});
    QCOMPARE(outcome.approved, approved);
    QCOMPARE(outcome.exitStatus, status);
    // A launcher that is missing, or an empty launcher path, must come back as not approved.
    QVERIFY(!PkexecApproval(root.path(QStringLiteral("missing"))).run(QStringLiteral("/opt/writer"), {}, {}).approved);
    QVERIFY(!PkexecApproval(QString()).run(QStringLiteral("/opt/writer"), {}, {}).approved);
}

void TestPkexecApproval::standardTakesTheStandIn()
{
    TestRoot root;
    const QString launcher = root.path(QStringLiteral("launcher.sh"));
    writeScript(launcher, QStringLiteral("echo stand-in\n"));
    qputenv(AdministratorApproval::launcherVariable().constData(), QFile::encodeName(launcher));
    const AdministratorApproval::Outcome outcome =
        AdministratorApproval::standard()->run(QStringLiteral("/opt/writer"), {}, {});
    // The variable is cleared before the checks, because a failing QVERIFY leaves the function at
    // once and would keep it set for later tests.
    qunsetenv(AdministratorApproval::launcherVariable().constData());
    QVERIFY(outcome.approved);
    QCOMPARE(outcome.output, QByteArray("stand-in\n"));
}

void TestPkexecApproval::shellCommandLineKeepsQuotedWordsWhole()
{
    TestRoot root;
    const QString launcher = root.path(QStringLiteral("launcher.sh"));
    // After recording its arguments the script replaces itself with the command it was given, so
    // the shell line really runs and its output and exit code come back.
    writeScript(launcher,
                QStringLiteral("printf '%s\\0' \"$@\" > \"%1\"\nexec \"$@\"\n").arg(root.path(QStringLiteral("argv"))));
    PkexecApproval approval(launcher);
    const QString odd = QStringLiteral("it's $(touch pwned) `touch pwned` \"a\" && b; *\n'");
    // printf repeats its format for every argument. One intact word and one empty word therefore
    // give the text, a bar and another bar; a word split in two would add a bar.
    const QString line =
        QStringLiteral("printf '%s|' ") + AdministratorApproval::shellQuoted(odd) + QStringLiteral(" ''");
    const AdministratorApproval::Outcome outcome = approval.runShellCommandLine(line);
    QVERIFY(outcome.approved);
    QCOMPARE(outcome.exitStatus, 0);
    QCOMPARE(QString::fromUtf8(outcome.output), odd + QStringLiteral("||"));
    // The line reaches /bin/sh as a single argument after -c, not cut into words beforehand.
    QCOMPARE(readText(root.path(QStringLiteral("argv"))),
             QStringList({QStringLiteral("/bin/sh"), QStringLiteral("-c"), line}).join(QLatin1Char('\0')) +
                 QLatin1Char('\0'));
    QVERIFY(!QFile::exists(QStringLiteral("pwned")));

    // Here "&&" must act as an operator, so the line is parsed by a shell. Its exit code 3 is
    // passed on and does not undo the approval.
    const AdministratorApproval::Outcome failed = approval.runShellCommandLine(QStringLiteral("true && exit 3"));
    QVERIFY(failed.approved);
    QCOMPARE(failed.exitStatus, 3);
}

QTEST_GUILESS_MAIN(TestPkexecApproval)
#include "tst_PkexecApproval.moc"
