/*
 * Exercises the rules behind a page of Dock icons: which apps it lists, which one is selected, how
 * shapes are written into a theme draft, and how icon themes go to and from files. The rules are
 * called as plain functions on a draft and a page state, so no widget is built. Identifiers appear
 * in mixed case throughout, because entries are matched by a lower-case id while the bundle
 * identifier keeps its spelling. A value that equals the default is expected to be stored as no
 * value at all. Refused operations must give a message and leave the draft or the file as it was.
 */
#include "editor/icons/DockIconsRules.h"
#include "editor/icons/IconThemeFile.h"
#include "model/ProfileLibrary.h"
#include "support/Bundles.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The shape column in perAppShapes_data() holds this type, and QTest keeps table cells by
// meta-type.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The id is the lower-case form and the last field keeps the spelling: "com.example.Red" gives the
// id "com.example.red". The item has no URL, so tests that use it need no bundle on disk.
DockIconItem app(const QString& identifier, const QString& name, const QString& kind = QStringLiteral("Pinned"))
{
    return {identifier.toLower(), name, std::nullopt, kind, identifier};
}

// The name is the part after the last dot, so "com.example.Red" is named "Red". With original set
// to false the artwork is called "Mine", which perAppShapes() looks for to see that custom artwork
// survived.
DockAppIcon shaped(const QString& identifier, std::optional<int> shape, bool original = true)
{
    return {identifier, identifier.section(QLatin1Char('.'), -1),
            DockArtwork{original ? DockAppIcon::existingAppIconName() : QStringLiteral("Mine"),
                        pngBytes(16, 16, Qt::green)},
            shape, original};
}

// Numbers the identifiers from app0 upwards, so none of them matches com.example.red and that app
// counts as a new entry beside them.
QList<DockAppIcon> many(int count)
{
    QList<DockAppIcon> list;
    for (int at = 0; at < count; ++at)
        list.append(shaped(QStringLiteral("com.example.app%1").arg(at), 40));
    return list;
}

} // namespace

// QTest runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row.
class TestDockIconsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shapeTexts();
    void globalShapeAndEffectWrites();
    void choicesListEveryAppOnce();
    void search();
    void reconciledSelection();
    void perAppShapes_data();
    void perAppShapes();
    void chosenAppReadsItsBundle_data();
    void chosenAppReadsItsBundle();
    void themeFiles();
    void themeFileRefusals_data();
    void themeFileRefusals();
};

// The sign chooses the word and is not printed: -25 reads "25 percent squarer". Zero has a text of
// its own.
void TestDockIconsRules::shapeTexts()
{
    QCOMPARE(DockIconsRules::shapeValue(0), QStringLiteral("Original"));
    QCOMPARE(DockIconsRules::shapeValue(40), QStringLiteral("40 percent rounder"));
    QCOMPARE(DockIconsRules::shapeValue(-25), QStringLiteral("25 percent squarer"));
    QCOMPARE(DockIconsRules::individualShapeLine(-25), QStringLiteral("Individual shape · 25% squarer"));
    // Outer blanks go, and "/" and ":" become hyphens. A slash left in the name would make
    // themeFiles() write into a subfolder that does not exist.
    QCOMPARE(IconThemeFile::suggestedName(QStringLiteral(" My/Theme:1 ")),
             QStringLiteral("My-Theme-1.dock-vantrel-icon-theme.json"));
}

void TestDockIconsRules::globalShapeAndEffectWrites()
{
    DockThemeDetails draft;
    DockIconsRules::setGlobalShape(draft, 40);
    QCOMPARE(draft.allIconRadiusPercent, std::optional(40));
    // Zero means the original shape and is stored as an empty optional, so a draft set back to 0
    // equals one that was never changed.
    DockIconsRules::setGlobalShape(draft, 0);
    QVERIFY(!draft.allIconRadiusPercent);

    // The draft has no icon theme yet, so effect() has to supply a default one with a name.
    IconTheme theme = DockIconsRules::effect(draft);
    QCOMPARE(theme.name, QStringLiteral("My Dock Icon Theme"));
    theme.effect = IconTheme::Effect::sepia;
    DockIconsRules::setEffect(draft, theme);
    QCOMPARE(draft.iconTheme, std::optional(theme));
    // The original effect follows the same rule as shape 0: choosing it removes the theme from the
    // draft.
    theme.effect = IconTheme::Effect::original;
    DockIconsRules::setEffect(draft, theme);
    QVERIFY(!draft.iconTheme);

    draft.allIconRadiusPercent = -30;
    QCOMPARE(DockIconsRules::sheetTheme(draft).shape, std::optional(-30));
    // Here the default is spelled out: a draft without a global shape gives the sheet an explicit
    // 0, not an empty optional.
    draft.allIconRadiusPercent.reset();
    QCOMPARE(DockIconsRules::sheetTheme(draft).shape, std::optional(0));
}

// Five inputs make three choices. Page items come first, then the additional icon, then the
// draft's saved entries, and an id already listed is not added again.
void TestDockIconsRules::choicesListEveryAppOnce()
{
    TestRoot root;
    DockIconsPageState page;
    page.dockIconItems = {app(QStringLiteral("com.example.Red"), QStringLiteral("Red")),
                          app(QStringLiteral("com.example.Blue"), QStringLiteral("Blue"))};
    // Differs from the Blue item only in case and name; the shared id "com.example.blue" makes it
    // a duplicate.
    page.additionalDockIcon = app(QStringLiteral("com.example.blue"), QStringLiteral("Blue copy"));
    DockThemeDetails draft;
    draft.appIcons = QList<DockAppIcon>{shaped(QStringLiteral("COM.EXAMPLE.RED"), 40),
                                        shaped(QStringLiteral("com.example.Saved"), 100)};
    const QList<DockIconItem> choices = DockIconsRules::choices(page, draft);
    QStringList ids;
    for (const DockIconItem& item : choices)
        ids.append(item.id);
    QCOMPARE(ids, (QStringList{u"com.example.red"_qs, u"com.example.blue"_qs, u"com.example.saved"_qs}));
    QCOMPARE(choices.last().kind, QStringLiteral("Individual settings"));
    QCOMPARE(choices.last().bundleIdentifier, std::optional(u"com.example.Saved"_qs));
    QVERIFY(!choices.last().url); // not installed

    // This id comes from the draft alone, so selected() must search the combined list and not just
    // the page's items.
    page.selectedDockIconID = u"com.example.saved"_qs;
    QCOMPARE(DockIconsRules::selected(page, draft)->name, u"Saved"_qs);
    // The draft spells this identifier in capitals, so entry() must compare without regard to
    // case.
    QCOMPARE(DockIconsRules::entry(draft, u"com.example.red"_qs)->cornerRadiusPercent, std::optional(40));
}

void TestDockIconsRules::search()
{
    // The accent in "Café" is there so that the plain "cafe" below proves accents are ignored as
    // well as case and outer blanks. A search of blanks only filters nothing.
    const QList<DockIconItem> choices{app(u"a.Cafe"_qs, u"Café Menu"_qs), app(u"a.Mail"_qs, u"Mail"_qs)};
    QCOMPARE(DockIconsRules::shown(choices, u"   "_qs).size(), 2);
    // value(0) returns a default item when the list is empty, so a failed search shows up as a
    // wrong name and not as an out-of-range access.
    QCOMPARE(DockIconsRules::shown(choices, u" cafe "_qs).value(0).name, u"Café Menu"_qs);
    QCOMPARE(DockIconsRules::shown(choices, u"MAI"_qs).value(0).name, u"Mail"_qs);
    QVERIFY(DockIconsRules::shown(choices, u"zebra"_qs).isEmpty());
}

// The second argument wins if it is still listed, then the third, then the first app in the list.
void TestDockIconsRules::reconciledSelection()
{
    // Has no bundle identifier and stands first in the list, yet must not be picked as a fallback;
    // alone in the list it leaves no selection.
    DockIconItem trash{u"trash"_qs, u"Trash"_qs, std::nullopt, u"Trash"_qs, std::nullopt};
    const QList<DockIconItem> choices{trash, app(u"a.Red"_qs, u"Red"_qs), app(u"a.Blue"_qs, u"Blue"_qs)};
    QCOMPARE(DockIconsRules::reconciled(choices, u"a.blue"_qs, u"a.red"_qs), std::optional(u"a.blue"_qs));
    QCOMPARE(DockIconsRules::reconciled(choices, u"gone"_qs, u"a.blue"_qs), std::optional(u"a.blue"_qs));
    QCOMPARE(DockIconsRules::reconciled(choices, u"gone"_qs, u"also gone"_qs), std::optional(u"a.red"_qs));
    QCOMPARE(DockIconsRules::reconciled({trash}, std::nullopt, QString()), std::optional<QString>());
}

// An empty refused text means the change is accepted. The count is the number of entries
// afterwards, and shape is what the entry for com.example.red then holds, empty also when there is
// no such entry.
void TestDockIconsRules::perAppShapes_data()
{
    QTest::addColumn<QList<DockAppIcon>>("icons");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<int>("count");
    QTest::addColumn<std::optional<int>>("shape");

    const QString limit = QStringLiteral("The theme supports up to 16 individual Dock icons.");
    QTest::addRow("a sixteenth app is accepted") << many(15) << 40 << QString() << 16 << std::optional(40);
    QTest::addRow("a seventeenth app is refused") << many(16) << 40 << limit << 16 << std::optional<int>();
    // Fifteen other apps plus Red already fill the limit of 16. Changing Red adds no entry, so it
    // must still be accepted.
    QList<DockAppIcon> sixteen = many(15);
    sixteen.append(shaped(u"com.example.Red"_qs, 40));
    QTest::addRow("one of sixteen takes a new shape") << sixteen << -20 << QString() << 16 << std::optional(-20);
    // With the original artwork and no shape the entry would hold nothing of its own, so it is
    // dropped. The capitals again test the match by id.
    QTest::addRow("restoring an entry of this pane removes it")
        << QList<DockAppIcon>{shaped(u"com.example.RED"_qs, 40)} << 0 << QString() << 0 << std::optional<int>();
    // The custom artwork is still worth keeping, so only the shape is cleared and the count stays
    // 1.
    QTest::addRow("restoring keeps App Icons artwork without a shape")
        << QList<DockAppIcon>{shaped(u"com.example.red"_qs, 40, false)} << 0 << QString() << 1 << std::optional<int>();
    QTest::addRow("a shape on App Icons artwork keeps the artwork")
        << QList<DockAppIcon>{shaped(u"com.example.red"_qs, std::nullopt, false)} << 100 << QString() << 1
        << std::optional(100);
    QTest::addRow("original shape for an app without an entry changes nothing")
        << QList<DockAppIcon>() << 0 << QString() << 0 << std::optional<int>();
}

void TestDockIconsRules::perAppShapes()
{
    QFETCH(QList<DockAppIcon>, icons);
    QFETCH(int, percent);
    QFETCH(QString, refused);
    QFETCH(int, count);
    QFETCH(std::optional<int>, shape);

    TestRoot root;
    makeBundle(u"/Applications/Red.app"_qs, {{u"CFBundleIdentifier"_qs, u"com.example.Red"_qs}}, Qt::red);
    const DockIconItem red{u"com.example.red"_qs, u"Red"_qs, u"/Applications/Red.app"_qs, u"Pinned"_qs,
                           u"com.example.Red"_qs};
    DockThemeDetails draft;
    draft.appIcons = icons;
    // Copied before the call so that a refusal can be shown to change nothing in the draft.
    const DockThemeDetails before = draft;
    const std::optional<QString> message = DockIconsRules::setShape(draft, percent, red, u"com.example.Red"_qs);
    QCOMPARE(message.value_or(QString()), refused);
    if (message)
        QVERIFY(draft == before);
    QCOMPARE(draft.appIcons->size(), count);
    const std::optional<DockAppIcon> entry = DockIconsRules::entry(draft, u"com.example.red"_qs);
    // A missing entry and an entry without a shape both give an empty optional here; the count
    // above tells the two apart.
    QCOMPARE(entry ? entry->cornerRadiusPercent : std::nullopt, shape);
    if (entry && entry->usesOriginalArtwork == false)
        QCOMPARE(entry->artwork.name, u"Mine"_qs);
}

void TestDockIconsRules::chosenAppReadsItsBundle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("chosen");
    QTest::addRow("an app") << u"/Applications/Red.app"_qs << true;
    // The slash must not reach the result: the item's URL is compared below without it.
    QTest::addRow("an app as a folder URL with a slash at the end") << u"/Applications/Red.app/"_qs << true;
    QTest::addRow("a bundle without an identifier") << u"/Applications/Plain.app"_qs << false;
    QTest::addRow("nothing there") << u"/Applications/Gone.app"_qs << false;
}

void TestDockIconsRules::chosenAppReadsItsBundle()
{
    QFETCH(QString, path);
    QFETCH(bool, chosen);
    TestRoot root;
    makeBundle(u"/Applications/Red.app"_qs, {{u"CFBundleIdentifier"_qs, u"com.example.Red"_qs}}, Qt::red);
    makeBundle(u"/Applications/Plain.app"_qs, {}, Qt::red);
    const std::optional<DockIconItem> item = DockIconsRules::chosenApp(path);
    QCOMPARE(item.has_value(), chosen);
    // A refused bundle has no item, so the field checks below would read an empty optional.
    if (!chosen)
        return;
    QCOMPARE(item->id, u"com.example.red"_qs);
    QCOMPARE(item->name, u"Red"_qs);
    QCOMPARE(item->kind, u"Selected app"_qs);
    QCOMPARE(item->bundleIdentifier, std::optional(u"com.example.Red"_qs));
    QCOMPARE(item->url, std::optional(u"/Applications/Red.app"_qs));
}

void TestDockIconsRules::themeFiles()
{
    QTemporaryDir folder;
    IconTheme theme;
    // The name contains quotation marks itself, so the messages below show nested quotes, and the
    // name must survive the round trip unchanged.
    theme.name = u"Warm “Sepia”"_qs;
    theme.effect = IconTheme::Effect::sepia;
    theme.intensity = 0.4;
    theme.shape = -40;
    const QString path = folder.filePath(IconThemeFile::suggestedName(theme.name));
    QCOMPARE(IconThemeFile::write(theme, path), u"Exported “Warm “Sepia””."_qs);
    // The 12 is the shape to use if the file has none. This file carries -40, so 12 must not
    // appear in the result.
    IconThemeFile::Imported imported = IconThemeFile::read(path, 12);
    QCOMPARE(imported.message, u"Imported “Warm “Sepia””."_qs);
    QCOMPARE(imported.theme, std::optional(theme)); // the same theme, its own shape kept

    theme.shape.reset();
    // Writes over the file from the first export, so replacing an existing theme has to succeed.
    QVERIFY(IconThemeFile::write(theme, path).startsWith(u"Exported"_qs));
    imported = IconThemeFile::read(path, 12);
    QCOMPARE(imported.theme->shape, std::optional(12)); // a file without a shape keeps the slider's

    // The folder "missing" does not exist; write() must report that and not claim an export.
    QCOMPARE(IconThemeFile::write(theme, folder.filePath(u"missing/theme.json"_qs)),
             u"The theme couldn’t be saved."_qs);

    // A theme chosen to replace the profile file would leave every profile unreadable: it is refused.
    TestRoot root;
    const QList<DockProfile> profiles{{QUuid::createUuid(), u"Evening"_qs, DockStyle()}};
    // The library has to exist first, so that there are bytes to compare after the refused write.
    QVERIFY(ProfileLibrary::save(profiles));
    QFile library(ProfileLibrary::libraryURL().value());
    QVERIFY(library.open(QIODevice::ReadOnly));
    const QByteArray saved = library.readAll();
    library.close();
    QCOMPARE(IconThemeFile::write(theme, library.fileName()), u"The theme couldn’t be saved."_qs);
    QVERIFY(library.open(QIODevice::ReadOnly));
    QCOMPARE(library.readAll(), saved);
}

void TestDockIconsRules::themeFileRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A default theme encodes to valid JSON. The padding goes in before its last brace, so the
    // text stays well-formed JSON; it has as many bytes as the limit by itself, which puts the
    // whole file over it.
    const IconTheme theme;
    QByteArray large = theme.encoded().value();
    large.insert(large.lastIndexOf('}'),
                 QByteArray(",\"padding\":\"") + QByteArray(IconTheme::maximumFileBytes, 'x') + "\"");
    QTest::addRow("one past the size limit") << large;
    QTest::addRow("not JSON") << QByteArray("{ this is not");
    QTest::addRow("empty") << QByteArray();
    // Valid JSON of another kind, so parsing alone is not enough to accept a file.
    QTest::addRow("a profile, not a theme") << QByteArray(R"({"name":"Mine","style":{"glass":"clear"}})");
}

void TestDockIconsRules::themeFileRefusals()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"theme.json"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes to disk before read() opens the same path.
    file.close();
    const IconThemeFile::Imported imported = IconThemeFile::read(path, 40);
    QVERIFY(!imported.theme);
    QCOMPARE(imported.message, u"This file isn’t a supported Dock Vantrel icon theme."_qs);
}

// The class is declared in a .cpp file, so the code moc generates for it is included below;
// without it the program would not link.
QTEST_MAIN(TestDockIconsRules)
#include "tst_DockIconsRules.moc"
