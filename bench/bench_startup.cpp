#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <optional>

// Process start to the editor window's first show, as the tests' program reports it: each run on a fresh copy of
// the plain stand-in Mac, offscreen. Prints "startup <median ms> <min ms>" and, from runs interleaved with those,
// "startupQt <median ms> <min ms>" for bench_plain_window, a plain Qt window of 55 widgets; with -callgrind also
// "startup-instructions <count>" and "startupQt-instructions <count>", the instructions each program ran up to
// that show (its own threads, not the tools it starts).
//     bench_startup [-runs <n>] [-callgrind]

namespace {

QString editorProgram()
{
    return binDirectory() + QStringLiteral("/dock-vantrel-testable");
}

QString plainProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bench_plain_window");
}

struct Run
{
    QProcess process;

    explicit Run(const TestRoot& root, const QStringList& prefix, const QString& program = editorProgram())
    {
        root.writePreferences(QStringLiteral("local.varnokit"),
                              {{QStringLiteral("automaticallyCheckForDockVantrelUpdates"), false},
                               {QStringLiteral("dockVantrelReleaseListHost"), QStringLiteral("http://127.0.0.1:9")}});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DOCK_VANTREL_TEST_HOOK"), QStringLiteral("1"));
        environment.insert(QStringLiteral("DOCK_VANTREL_BUNDLE"), builtBundle());
        process.setProcessEnvironment(environment);
        process.setReadChannel(QProcess::StandardOutput);
        const QStringList arguments{program, QStringLiteral("-platform"), QStringLiteral("offscreen")};
        const QStringList all = prefix + arguments;
        process.start(all.first(), all.mid(1));
    }
    ~Run()
    {
        process.write("quit\n");
        if (!process.waitForFinished(60000))
            process.kill();
        process.waitForFinished(5000);
    }

    // The milliseconds since 1970 of the main window's first show; nothing when it does not come in time.
    std::optional<qint64> shown()
    {
        QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired()) {
            while (process.canReadLine()) {
                const QList<QByteArray> words = process.readLine().trimmed().split(' ');
                if (words.size() == 3 && words.at(0) == "shown" && words.at(1) == "mainWindow")
                    return words.at(2).toLongLong();
            }
            if (!process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                break;
        }
        return std::nullopt;
    }
};

// The milliseconds from the program's start to its first show, or nothing.
std::optional<qint64> startToShow(const QString& program)
{
    TestRoot root;
    if (!copyTemplate(root.root()))
        return std::nullopt;
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    Run run(root, {}, program);
    const std::optional<qint64> shown = run.shown();
    if (!shown) {
        std::fprintf(stderr, "the window was not shown: %s\n", run.process.readAllStandardError().constData());
        return std::nullopt;
    }
    return *shown - started;
}

void print(const char* name, QList<qint64> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%s %lld %lld\n", name, static_cast<long long>(times.at(times.size() / 2)),
                static_cast<long long>(times.first()));
}

int measure(int runs)
{
    QList<qint64> times;
    QList<qint64> plainTimes;
    for (int i = 0; i < runs; ++i) {
        const std::optional<qint64> editor = startToShow(editorProgram());
        const std::optional<qint64> plain = startToShow(plainProgram());
        if (!editor || !plain)
            return 1;
        times.append(*editor);
        plainTimes.append(*plain);
    }
    print("startup", times);
    print("startupQt", plainTimes);
    std::fflush(stdout);
    return 0;
}

int countInstructions(const char* name, const QString& program, const QString& showEvent)
{
    TestRoot root;
    if (!copyTemplate(root.root()))
        return 1;
    const QString out = root.path(QStringLiteral("callgrind.out"));
    {
        // The first dump is taken as the main window's show event begins: what ran up to the first show.
        Run run(root,
                {QStringLiteral("valgrind"), QStringLiteral("--tool=callgrind"),
                 QStringLiteral("--dump-before=") + showEvent, QStringLiteral("--callgrind-out-file=") + out},
                program);
        if (!run.shown())
            return 1;
    }
    QFile file(out + QStringLiteral(".1"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^summary: (\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(file.readAll()));
    if (!match.hasMatch())
        return 1;
    std::printf("%s-instructions %s\n", name, qPrintable(match.captured(1)));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("DOCK_VANTREL_BIN"))
        qputenv("DOCK_VANTREL_BIN", DOCK_VANTREL_BIN_DIR);
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype runsAt = arguments.indexOf(QStringLiteral("-runs"));
    const int runs = runsAt > 0 ? std::max(1, arguments.value(runsAt + 1).toInt()) : 15;
    if (const int failed = measure(runs))
        return failed;
    if (!arguments.contains(QStringLiteral("-callgrind")))
        return 0;
    if (const int failed = countInstructions("startup", editorProgram(), QStringLiteral("MainWindow::showEvent*")))
        return failed;
    return countInstructions("startupQt", plainProgram(), QStringLiteral("*PlainWindow::showEvent*"));
}
