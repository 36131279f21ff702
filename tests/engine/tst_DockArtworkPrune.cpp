#include "engine/DockStartup.h"
#include "engine/HelperCommandLine.h"
#include "model/DockArtwork.h"
#include "model/DockArtworkFolder.h"
#include "support/Images.h"
#include "support/Looks.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUuid>
#include <sys/stat.h>
#include <utime.h>

namespace {

DockStyle lookOf(const DockThemeDetails& details)
{
    return Looks::style(std::nullopt, Glass::system, details);
}

// The artwork file names an apply of the look writes, by the apply's own road.
QStringList writtenFiles(const DockThemeDetails& details)
{
    const Result<HelperCommandLine::Arguments> options = HelperCommandLine::themeOptions(details);
    if (!options)
        return {};
    QStringList names;
    for (const QString& argument : options->arguments) {
        const QString name = QFileInfo(argument).fileName();
        if (DockArtwork::isFileName(name))
            names.append(name);
    }
    return names;
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void writeAged(const QString& path, int ageSeconds)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("part of a picture");
    file.close();
    const time_t when = time(nullptr) - ageSeconds;
    const struct utimbuf times = {when, when};
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
}

} // namespace

// The artwork folder keeps what the looks the application keeps name, and nothing else of its own naming.
class TestDockArtworkPrune : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unnamedFilesGoNamedOnesStay();
};

void TestDockArtworkPrune::unnamedFilesGoNamedOnesStay()
{
    TestRoot root;
    QVERIFY(QDir().mkpath(DockStartup::store().directory()));
    const QString folder = DockArtwork::artworkDirectory().value();

    DockThemeDetails applied;
    applied.artwork = pngBytes(40, 30, Qt::red);
    applied.imageOpacity = 60;
    DockAppIcon shaped = Looks::appIcon(QStringLiteral("com.example.shaped"));
    shaped.cornerRadiusPercent = 30;
    applied.appIcons = QList<DockAppIcon>{shaped};
    QVERIFY(DockStartup::store().writeAppliedAppearance(lookOf(applied)));

    DockThemeDetails atLogin;
    atLogin.trashEmpty = DockArtwork{QStringLiteral("Empty"), pngBytes(24, 24, Qt::green)};
    DockStartupRecord record;
    record.appearance = lookOf(atLogin);
    QVERIFY(DockStartup::store().write(record));

    DockThemeDetails draft;
    draft.trashFull = DockArtwork{QStringLiteral("Full"), pngBytes(24, 24, Qt::blue)};
    DockThemeDetails profile;
    profile.artwork = pngBytes(50, 20, Qt::yellow);

    // With a global icon style the helper got a Trash made from the Dock's own, which no look holds.
    DockThemeDetails themedRun;
    themedRun.trashEmpty = DockArtwork{QStringLiteral("Themed"), pngBytes(24, 24, Qt::magenta)};
    const QStringList lastRun = writtenFiles(themedRun);
    QCOMPARE(lastRun.size(), 1);
    DockArtworkFolder::rememberApplied({QStringLiteral("--trash-empty"), folder + QLatin1Char('/') + lastRun.first(),
                                        QStringLiteral("--opacity"), QStringLiteral("100")});

    const QStringList draftFiles = writtenFiles(draft);
    QStringList named = lastRun + draftFiles;
    for (const DockThemeDetails& details : {applied, atLogin, profile})
        named += writtenFiles(details);
    QCOMPARE(named.size(), 6);

    // Earlier looks, an earlier opacity of the applied background, writes stopped before their rename.
    DockThemeDetails earlier;
    earlier.artwork = pngBytes(30, 30, Qt::cyan);
    earlier.trashEmpty = DockArtwork{QStringLiteral("Old"), pngBytes(24, 24, Qt::gray)};
    DockThemeDetails earlierOpacity = applied;
    earlierOpacity.imageOpacity = 80;
    earlierOpacity.appIcons.reset();
    const QStringList unnamed = writtenFiles(earlier) + writtenFiles(earlierOpacity);
    QCOMPARE(unnamed.size(), 3);
    const QString stale = QLatin1Char('.') + unnamed.first() + QStringLiteral(".Ab12Cd");
    writeAged(folder + QLatin1Char('/') + stale, 10 * 60);
    const QString running = QLatin1Char('.') + unnamed.last() + QStringLiteral(".x9Y8z7");
    writeAged(folder + QLatin1Char('/') + running, 5);
    // What is not of the folder's naming stays: a catalog and a foreign file.
    const QString catalog =
        QStringLiteral("DockIconCatalog-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    QVERIFY(QDir(folder).mkdir(catalog));
    writeAged(folder + QStringLiteral("/notes.txt"), 3600);
    for (const QString& name : named + unnamed)
        QVERIFY2(QFile::exists(folder + QLatin1Char('/') + name), qPrintable(name));

    DockStartup::pruneArtwork({lookOf(draft), lookOf(profile)});

    QStringList expected = named;
    expected << QStringLiteral(".last-apply") << running << catalog << QStringLiteral("notes.txt");
    expected.sort();
    QCOMPARE(folderEntries(folder), expected);

    // Once no look names the draft's Trash, it goes too; the saved looks' files stay.
    DockStartup::pruneArtwork({lookOf(profile)});
    expected.removeOne(draftFiles.first());
    QCOMPARE(folderEntries(folder), expected);
}

QTEST_MAIN(TestDockArtworkPrune)
#include "tst_DockArtworkPrune.moc"
