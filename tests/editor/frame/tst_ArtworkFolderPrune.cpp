#include "DockApplyFixture.h"
#include "engine/HelperCommandLine.h"
#include "model/DockArtwork.h"
#include "model/ProfileLibrary.h"
#include "support/Images.h"
#include "support/Looks.h"

#include <QDir>
#include <QTest>
#include <QThreadPool>

namespace {

DockStyle withBackground(const QColor& colour)
{
    DockThemeDetails details;
    details.artwork = pngBytes(40, 30, colour);
    return Looks::style(std::nullopt, Glass::system, details);
}

DockStyle withFullTrash(const QColor& colour)
{
    DockThemeDetails details;
    details.trashFull = DockArtwork{QStringLiteral("Full"), pngBytes(24, 24, colour)};
    return Looks::style(std::nullopt, Glass::system, details);
}

// Writes the look's artwork files as an apply does and gives their names.
QStringList writeFiles(const DockStyle& style)
{
    const Result<HelperCommandLine::Arguments> options = HelperCommandLine::themeOptions(*style.details);
    if (!options)
        return {};
    QStringList names;
    for (const QString& argument : options->arguments) {
        if (DockArtwork::isFileName(QFileInfo(argument).fileName()))
            names.append(QFileInfo(argument).fileName());
    }
    return names;
}

QStringList artworkFiles()
{
    const QString folder = DockArtwork::artworkDirectory().value();
    return QDir(folder).entryList({QStringLiteral("*.image")}, QDir::Files, QDir::Name);
}

void waitForTheRunner(Varnokit& editor)
{
    QTRY_VERIFY_WITH_TIMEOUT(!editor.busy(), 60000);
    QThreadPool::globalInstance()->waitForDone();
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

// The editor keeps the artwork folder to the files the looks it keeps name: the applied one, its draft, the profiles.
class TestArtworkFolderPrune : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

    void appliesLeaveOnlyNamedFiles();
    void startKeepsWhatProfilesName();
};

void TestArtworkFolderPrune::appliesLeaveOnlyNamedFiles()
{
    DockApplyFixture mac;
    Varnokit& editor = mac.editor();
    const DockStyle red = withBackground(Qt::red);
    editor.loadAppearance(red);
    editor.applyDock();
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    const QStringList redFiles = artworkFiles();
    QCOMPARE(redFiles.size(), 1);

    const DockStyle blue = withBackground(Qt::blue);
    editor.loadAppearance(blue);
    editor.applyDock();
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    const QStringList blueFiles = writeFiles(blue);
    QCOMPARE(artworkFiles(), blueFiles);

    // A draft not applied keeps what it names through the next action; what nothing names goes.
    const DockStyle draft = withFullTrash(Qt::green);
    const QStringList draftFiles = writeFiles(draft);
    const QStringList unnamed = writeFiles(withFullTrash(Qt::gray)) + writeFiles(red);
    QCOMPARE(artworkFiles(), sorted(blueFiles + draftFiles + unnamed));
    editor.loadAppearance(draft);
    editor.reapplySavedLook();
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    QCOMPARE(artworkFiles(), sorted(blueFiles + draftFiles));
}

void TestArtworkFolderPrune::startKeepsWhatProfilesName()
{
    TestRoot root;
    const DockStyle kept = withBackground(Qt::magenta);
    QVERIFY(ProfileLibrary::save({{QUuid::createUuid(), QStringLiteral("Evening"), kept}}));
    const QStringList profileFiles = writeFiles(kept);
    const QStringList unnamed = writeFiles(withBackground(Qt::cyan));
    QCOMPARE(artworkFiles(), sorted(profileFiles + unnamed));

    VarnokitServices services = EditorFixture::services();
    services.pruneArtwork = &DockStartup::pruneArtwork;
    const std::unique_ptr<Varnokit> editor = EditorFixture::editor(services);
    QVERIFY(editor);
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(artworkFiles(), profileFiles);
}

QTEST_MAIN(TestArtworkFolderPrune)
#include "tst_ArtworkFolderPrune.moc"
