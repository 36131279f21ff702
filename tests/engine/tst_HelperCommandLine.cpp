/*
 * Checks the exact argument lists that HelperCommandLine builds for the Dock and for Finder's
 * selection. The data-driven tests compare whole lists, so the order of options counts as well as
 * their values. The artwork tests use a temporary root, because turning artwork into an argument
 * writes an image file there. For icons of single apps, the tests lengthen that root to reach the
 * limits on path length and total size, and count icons left out in "skipped" rather than as an
 * error.
 */
#include "engine/HelperCommandLine.h"
#include "model/DockArtwork.h"
#include "model/DockThemeDetails.h"
#include "platform/MacRoot.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// QTest keeps column values by their Qt meta-type, so types used with addColumn() and QFETCH have
// to be known to it.
Q_DECLARE_METATYPE(DockStyle)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestHelperCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dock_data();
    void dock();
    void finderSelection();
    void options_data();
    void options();
    void imagesAreWrittenAndNamed();
    void perAppBudget();
    void perAppPathLimit_data();
    void perAppPathLimit();
    void perAppPathsAreResolved();

private:
    // Points the stand-in root at a folder whose real path is exactly rootLength bytes long.
    static QString paddedRoot(const TestRoot& base, int rootLength);
    // Builds an ASCII identifier of exactly the given number of bytes, kept unique by a two-digit
    // serial. For example, identifier(80, 3) is 77 letters followed by ".03". The size must be at
    // least that of the tail.
    static QString identifier(int bytes, int serial)
    {
        const QString tail = QStringLiteral(".%1").arg(serial, 2, 10, QLatin1Char('0'));
        return QString(bytes - tail.size(), QLatin1Char('a')) + tail;
    }
};

// The first row has no theme details and yields the glass option alone. The second adds a radius,
// a catalog and details, which fixes the order of the three groups.
void TestHelperCommandLine::dock_data()
{
    QTest::addColumn<DockStyle>("style");
    QTest::addColumn<std::optional<QString>>("catalog");
    QTest::addColumn<QStringList>("expected");
    DockStyle clear;
    clear.glass = Glass::clear;
    QTest::addRow("glass alone") << clear << std::optional<QString>()
                                 << QStringList{QStringLiteral("--glass"), QStringLiteral("clear")};
    DockStyle themed;
    themed.radius = 12;
    // The details are created with their defaults, which is why opacity, separator and border
    // appear in the expected list although just hideLabels is set.
    themed.details = DockThemeDetails();
    themed.details->hideLabels = true;
    QTest::addRow("radius and catalog come before the theme's options")
        << themed << std::optional(QStringLiteral("/catalog"))
        << QStringList{QStringLiteral("--glass"),
                       QStringLiteral("system"),
                       QStringLiteral("--radius"),
                       QStringLiteral("12"),
                       QStringLiteral("--dock-icon-directory"),
                       QStringLiteral("/catalog"),
                       QStringLiteral("--opacity"),
                       QStringLiteral("100"),
                       QStringLiteral("--separator"),
                       QStringLiteral("100"),
                       QStringLiteral("--border-width"),
                       QStringLiteral("0.0"),
                       QStringLiteral("--border"),
                       QStringLiteral("E4EFFC"),
                       QStringLiteral("--hide-labels")};
}

// The details are passed separately from the style, although the same ones are used here.
void TestHelperCommandLine::dock()
{
    QFETCH(DockStyle, style);
    QFETCH(std::optional<QString>, catalog);
    QFETCH(QStringList, expected);
    TestRoot root;
    const Result<HelperCommandLine::Arguments> result = HelperCommandLine::dock(style, style.details, catalog);
    QVERIFY(result);
    QCOMPARE(result->arguments, expected);
    QCOMPARE(result->skipped, 0);
}

// The same four arguments that a Finder selection must hand to the helper, with the radius as a
// plain integer.
void TestHelperCommandLine::finderSelection()
{
    QCOMPARE(HelperCommandLine::finderSelection(9), (QStringList{QStringLiteral("--target"), QStringLiteral("finder"),
                                                                 QStringLiteral("--radius"), QStringLiteral("9")}));
}

// Rows start from the four options that are passed even for default details. Further options
// appear when their switch is on.
void TestHelperCommandLine::options_data()
{
    QTest::addColumn<DockThemeDetails>("details");
    QTest::addColumn<QStringList>("expected");
    const QStringList base{QStringLiteral("--opacity"),      QStringLiteral("100"),
                           QStringLiteral("--separator"),    QStringLiteral("100"),
                           QStringLiteral("--border-width"), QStringLiteral("0.0"),
                           QStringLiteral("--border"),       QStringLiteral("E4EFFC")};
    QTest::addRow("defaults") << DockThemeDetails() << base;

    DockThemeDetails hidden;
    // Hiding the glass wins over the opacity: 60 is set, but 0 is passed.
    hidden.hideGlass = true;
    hidden.opacity = 60;
    QStringList hiddenExpected = base;
    // Index 1 is the value that follows "--opacity" in the base list.
    hiddenExpected[1] = QStringLiteral("0");
    QTest::addRow("hidden glass") << hidden << hiddenExpected;

    DockThemeDetails truncated;
    // Opacity and separator lose their fraction instead of being rounded: 99.9 becomes 99, not
    // 100. The border width keeps its 2.5.
    truncated.opacity = 99.9;
    truncated.separator = 45.5;
    truncated.borderWidth = 2.5;
    QTest::addRow("integers truncate, reals keep their fraction")
        << truncated << QStringList{QStringLiteral("--opacity"),      QStringLiteral("99"),
                                    QStringLiteral("--separator"),    QStringLiteral("45"),
                                    QStringLiteral("--border-width"), QStringLiteral("2.5"),
                                    QStringLiteral("--border"),       QStringLiteral("E4EFFC")};

    // Sizes and the badge colour aren't set here, so the expected 4.0 and EB505A are defaults. The
    // shadow opacity is truncated too, from 45.9 to 45.
    DockThemeDetails everything;
    everything.customIndicator = true;
    everything.indicatorColor = QStringLiteral("112233");
    everything.customIndicatorSize = true;
    everything.customBadge = true;
    everything.hideLabels = true;
    everything.iconShadow = true;
    everything.shadowOpacity = 45.9;
    QTest::addRow("every switch") << everything
                                  << base + QStringList{QStringLiteral("--indicator"),
                                                        QStringLiteral("112233"),
                                                        QStringLiteral("--indicator-size"),
                                                        QStringLiteral("4.0"),
                                                        QStringLiteral("--badge"),
                                                        QStringLiteral("EB505A"),
                                                        QStringLiteral("--hide-labels"),
                                                        QStringLiteral("--shadow"),
                                                        QStringLiteral("45"),
                                                        QStringLiteral("--shadow-radius"),
                                                        QStringLiteral("4.0")};

    // A size and a colour are set, but customIndicatorSize and customBadge stay off, so the result
    // must equal the default list.
    DockThemeDetails switchedOff;
    switchedOff.indicatorSize = 7;
    switchedOff.badgeColor = QStringLiteral("000000");
    QTest::addRow("values without their switch are not passed") << switchedOff << base;
}

void TestHelperCommandLine::options()
{
    QFETCH(DockThemeDetails, details);
    QFETCH(QStringList, expected);
    TestRoot root;
    const Result<HelperCommandLine::Arguments> result = HelperCommandLine::themeOptions(details);
    QVERIFY(result);
    QCOMPARE(result->arguments, expected);
    QCOMPARE(result->skipped, 0);
}

// Artwork is passed to the helper as the path of a written file. Calls the same function with
// three image opacities: the default, 0, which drops the image option, and 50, which needs a
// different file.
void TestHelperCommandLine::imagesAreWrittenAndNamed()
{
    TestRoot root;
    DockThemeDetails details;
    details.artwork = pngBytes(20, 10, Qt::red);
    details.trashFull = DockArtwork{QStringLiteral("Full"), pngBytes(8, 8, Qt::blue)};
    Result<HelperCommandLine::Arguments> result = HelperCommandLine::themeOptions(details);
    QVERIFY(result);
    // Refers into result, so it must not be used after result is assigned again below.
    const QStringList& list = result->arguments;
    const qsizetype image = list.indexOf(QStringLiteral("--image"));
    QVERIFY(image > 0);
    // Has the same bytes but no name. Its path must still match, so the file's path can't depend
    // on a name.
    const DockArtwork background{QString(), *details.artwork};
    QCOMPARE(list[image + 1], background.fileURL().value());
    QVERIFY(QFile::exists(list[image + 1]));
    const qsizetype trash = list.indexOf(QStringLiteral("--trash-full"));
    // One option and one path come before it, so the full trash image directly follows the
    // background.
    QCOMPARE(trash, image + 2);
    QCOMPARE(list[trash + 1], details.trashFull->fileURL().value());
    // No empty trash image was set, so its option must be absent.
    QVERIFY(!list.contains(QStringLiteral("--trash-empty")));

    details.imageOpacity = 0;
    result = HelperCommandLine::themeOptions(details);
    QVERIFY(result);
    QVERIFY(!result->arguments.contains(QStringLiteral("--image")));

    details.imageOpacity = 50;
    result = HelperCommandLine::themeOptions(details);
    QVERIFY(result);
    const QString faded = result->arguments[result->arguments.indexOf(QStringLiteral("--image")) + 1];
    // The faded image must not reuse the path of the unfaded one, or one would stand in for the
    // other.
    QVERIFY(faded != background.fileURL().value());
}

// Adds folders until the path has the wanted length. With a base of 60 and a target of 268, the
// first round adds a slash and 200 letters, giving 261, and the second adds a slash and 6 letters.
// The base must be shorter than the target.
QString TestHelperCommandLine::paddedRoot(const TestRoot& base, int rootLength)
{
    // Starts from the real path, since per-app paths are resolved and a symbolic link in the base
    // would change their length.
    QString path = QFileInfo(base.root()).canonicalFilePath();
    while (path.size() < rootLength) {
        // The 1 is for the slash added in front of the name.
        const int left = rootLength - static_cast<int>(path.size()) - 1;
        // Names are capped at 200 characters because file systems commonly allow no more than 255
        // bytes in one.
        path += QLatin1Char('/') + QString(std::min(left, 200), QLatin1Char('p'));
    }
    QDir().mkpath(path);
    // Redirects MacRoot to the long folder. This must come before temporaryDirectory() is asked
    // for, or the folder would be created under the old root.
    qputenv("DOCK_VANTREL_ROOT", QFile::encodeName(path));
    QDir().mkpath(MacRoot::temporaryDirectory());
    return path;
}

// The icons of all apps share a budget of 4096 bytes. An icon that doesn't fit is skipped and
// counted, and later, smaller ones are still tried.
void TestHelperCommandLine::perAppBudget()
{
    TestRoot base;
    // An artwork file's real path is the root, "/private/tmp/VarnokitArtwork/", 64 digits and ".image": 367 bytes.
    paddedRoot(base, 367 - 99);
    const DockArtwork artwork{QStringLiteral("Icon"), pngBytes(16, 16, Qt::green)};
    // Guards the arithmetic below: if the artwork folder or file name changes length, this fails
    // first and points to the cause.
    QCOMPARE(artwork.fileURL().value().toUtf8().size(), 367);

    DockThemeDetails details;
    QList<DockAppIcon> icons;
    for (int i = 0; i < 8; ++i) // cost 80 + 367 + 9, rounded up: 456 each; budget 8 + 3648 = 3656
        icons.append(DockAppIcon{identifier(80, i), QStringLiteral("App"), artwork});
    // The order matters. This one is skipped at 3656 + 504, and the next must then fit at 3656 +
    // 440, which also shows that a total equal to the limit is allowed.
    icons.append(DockAppIcon{identifier(128, 8), QStringLiteral("Big"), artwork});  // 504: 4160 is too much
    icons.append(DockAppIcon{identifier(64, 9), QStringLiteral("Small"), artwork}); // 440: exactly 4096
    details.appIcons = icons;

    const Result<HelperCommandLine::Arguments> result = HelperCommandLine::themeOptions(details);
    QVERIFY(result);
    QCOMPARE(result->skipped, 1);
    // The eight equal icons and the small one.
    QCOMPARE(result->arguments.count(QStringLiteral("--dock-icon")), 9);
    QVERIFY(!result->arguments.contains(identifier(128, 8)));
    const qsizetype last = result->arguments.lastIndexOf(QStringLiteral("--dock-icon"));
    QCOMPARE(result->arguments.mid(last),
             (QStringList{QStringLiteral("--dock-icon"), identifier(64, 9), artwork.fileURL().value()}));
}

// The two rows lie on either side of the limit for a single path, which is well below the shared
// budget.
void TestHelperCommandLine::perAppPathLimit_data()
{
    QTest::addColumn<int>("pathBytes");
    QTest::addColumn<int>("given");
    QTest::addRow("511 bytes is given") << 511 << 1;
    QTest::addRow("512 bytes is skipped") << 512 << 0;
}

void TestHelperCommandLine::perAppPathLimit()
{
    QFETCH(int, pathBytes);
    QFETCH(int, given);
    TestRoot base;
    // The artwork file adds 99 bytes to the root, so the root is 412 or 413 bytes long here.
    paddedRoot(base, pathBytes - 99);
    DockThemeDetails details;
    const DockArtwork artwork{QStringLiteral("Icon"), pngBytes(16, 16, Qt::green)};
    details.appIcons = QList<DockAppIcon>{DockAppIcon{QStringLiteral("a"), QStringLiteral("A"), artwork}};
    const Result<HelperCommandLine::Arguments> result = HelperCommandLine::themeOptions(details);
    QVERIFY(result);
    QCOMPARE(result->arguments.count(QStringLiteral("--dock-icon")), given);
    // An icon is either given or skipped, so the two counts add up to 1. An overlong path still
    // leaves the result valid.
    QCOMPARE(result->skipped, 1 - given);
}

// The temporary folder is made a symbolic link to tell the two kinds of path apart: the background
// keeps the path through the link, while a per-app icon gets the real path behind it.
void TestHelperCommandLine::perAppPathsAreResolved()
{
    TestRoot root;
    const QString elsewhere = root.path(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    // The link takes this folder's name, and QFile::link() fails if the name is still in use.
    QDir(MacRoot::temporaryDirectory()).removeRecursively();
    QVERIFY(QFile::link(elsewhere, MacRoot::temporaryDirectory()));

    DockThemeDetails details;
    details.artwork = pngBytes(10, 10, Qt::red);
    const DockArtwork artwork{QStringLiteral("Icon"), pngBytes(16, 16, Qt::green)};
    details.appIcons =
        QList<DockAppIcon>{DockAppIcon{QStringLiteral("com.example.App"), QStringLiteral("App"), artwork, 50}};
    const Result<HelperCommandLine::Arguments> result = HelperCommandLine::themeOptions(details);
    QVERIFY(result);
    const QStringList& list = result->arguments;
    QVERIFY(
        list[list.indexOf(QStringLiteral("--image")) + 1].startsWith(MacRoot::temporaryDirectory() + QLatin1Char('/')));
    // An identifier stands between "--dock-icon" and the path, hence the 2.
    const QString perApp = list[list.indexOf(QStringLiteral("--dock-icon")) + 2];
    QVERIFY(perApp.startsWith(QFileInfo(elsewhere).canonicalFilePath() + QStringLiteral("/VarnokitArtwork/")));
    // The file holds the shaped artwork, not the original.
    QCOMPARE(QFileInfo(perApp).fileName(), QFileInfo(artwork.shaped(50).value().fileURL().value()).fileName());
}

QTEST_GUILESS_MAIN(TestHelperCommandLine)
#include "tst_HelperCommandLine.moc"
