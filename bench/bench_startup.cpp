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
// the plain stand-in Mac, offscreen. Prints "startup <median ms> <min ms>"; with -callgrind also
// "startup-instructions <count>", the instructions the program ran up to that show (its own threads, not the tools
// it starts).
//     bench_startup [-runs <n>] [-callgrind]

namespace {

struct Run
{
    QProcess process;

    explicit Run(const TestRoot& root, const QStringList& prefix)
    {
        root.writePreferences(QStringLiteral("local.varnokit"),
                              {{QStringLiteral("automaticallyCheckForDockVantrelUpdates"), false},
                               {QStringLiteral("dockVantrelReleaseListHost"), QStringLiteral("http://127.0.0.1:9")}});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DOCK_VANTREL_TEST_HOOK"), QStringLiteral("1"));
        environment.insert(QStringLiteral("DOCK_VANTREL_BUNDLE"), builtBundle());
        process.setProcessEnvironment(environment);
        process.setReadChannel(QProcess::StandardOutput);
        const QStringList arguments{binDirectory() + QStringLiteral("/dock-vantrel-testable"),
                                    QStringLiteral("-platform"), QStringLiteral("offscreen")};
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

int measure(int runs)
{
    QList<qint64> times;
    for (int i = 0; i < runs; ++i) {
        TestRoot root;
        if (!copyTemplate(root.root()))
            return 1;
        const qint64 started = QDateTime::currentMSecsSinceEpoch();
        Run run(root, {});
        const std::optional<qint64> shown = run.shown();
        if (!shown) {
            std::fprintf(stderr, "the editor's window was not shown: %s\n",
                         run.process.readAllStandardError().constData());
            return 1;
        }
        times.append(*shown - started);
    }
    std::sort(times.begin(), times.end());
    std::printf("startup %lld %lld\n", static_cast<long long>(times.at(times.size() / 2)),
                static_cast<long long>(times.first()));
    return 0;
}

int countInstructions()
{
    TestRoot root;
    if (!copyTemplate(root.root()))
        return 1;
    const QString out = root.path(QStringLiteral("callgrind.out"));
    {
        // The first dump is taken as the main window's show event begins: what ran up to the first show.
        Run run(root, {QStringLiteral("valgrind"), QStringLiteral("--tool=callgrind"),
                       QStringLiteral("--dump-before=MainWindow::showEvent*"),
                       QStringLiteral("--callgrind-out-file=") + out});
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
    std::printf("startup-instructions %s\n", qPrintable(match.captured(1)));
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
    return arguments.contains(QStringLiteral("-callgrind")) ? countInstructions() : 0;
}
