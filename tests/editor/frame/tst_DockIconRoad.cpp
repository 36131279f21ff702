/*
 * Drives Dock icon edits through an apply and checks what comes out at the far end. A test
 * prepares a DockApplyFixture, changes the draft or calls one of the editor's apply methods, and
 * waits until the editor is no longer busy. It then looks at the helper's arguments, the image
 * files they name, the saved look, and the two looks in the editor's state: the applied one and
 * the draft. Refused requests are checked without waiting, since they never make the editor busy.
 * Staging a theme changes the draft alone.
 */
#include "DockApplyFixture.h"
#include "editor/state/DockIconStyle.h"
#include "icons/AppIconEntry.h"
#include "model/DockAppIcon.h"
#include "model/ImageCodec.h"
#include "support/Bundles.h"
#include "support/Images.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

// The data tables below use these as column types, which QTest stores and hands back through Qt's
// meta-type system.
Q_DECLARE_METATYPE(QList<DockAppIcon>)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Both texts are compared with the editor's status character for character, including the single
// ellipsis character.
const QString progress = QStringLiteral("Updating Dock icon appearance…");
const QString limit = QStringLiteral("The theme supports up to 16 individual Dock icons.");

// Keeps the event loop running while it polls, so the result of the apply can be delivered, and
// gives up after 60000 ms, one minute. A timeout returns from this function and not from the
// calling test, which is why callers go on to check succeeded themselves.
void waitForTheRunner(Varnokit& editor)
{
    QTRY_VERIFY_WITH_TIMEOUT(!editor.busy(), 60000);
}

// A red app in /Applications and in the Dock.
void putRedAppInTheDock(TestRoot& root)
{
    // The identifier has a capital R on purpose: later checks depend on where that spelling is
    // kept and where it is lowered.
    makeBundle(QStringLiteral("/Applications/Red.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.Red")}}, Qt::red);
    root.writePreferences(
        DockLayout::domain(),
        {{QStringLiteral("tilesize"), 48.0},
         {QStringLiteral("persistent-apps"),
          QVariantList{dockTile(QStringLiteral("/Applications/Red.app"), QStringLiteral("com.example.Red"))}}});
}

// Returns the word that stands offset places after the first occurrence of name. With a run of
// "--dock-icon", "com.example.Red", "/a.png", offset 1 gives the identifier and offset 2 the path.
// A missing flag, or an offset past the end, gives an empty string, so "absent" and "present but
// empty" look the same to the caller.
QString option(const QStringList& run, const QString& name, int offset = 1)
{
    const qsizetype at = run.indexOf(name);
    return at < 0 ? QString() : run.value(at + offset);
}

// Pure blue at full intensity, so that a red icon changes enough for a plain comparison of colour
// channels to show it.
IconTheme tintTheme()
{
    IconTheme theme;
    theme.name = QStringLiteral("Blue");
    theme.effect = IconTheme::Effect::tint;
    theme.tint = {0, 0, 1};
    theme.intensity = 1;
    return theme;
}

// The display name is the last dotted part of the identifier, so com.example.red becomes "red".
// The artwork's name follows the original flag, which keeps the two consistent within an entry.
DockAppIcon entry(const QString& identifier, std::optional<int> shape, bool original)
{
    return {identifier, identifier.section(QLatin1Char('.'), -1),
            DockArtwork{original ? DockAppIcon::existingAppIconName() : QStringLiteral("Mine"),
                        pngBytes(32, 32, Qt::green)},
            shape, original};
}

// Identifiers run from com.example.app0 upwards and never equal com.example.red, so the red app is
// always an addition to this list.
QList<DockAppIcon> entries(int count)
{
    QList<DockAppIcon> list;
    for (int at = 0; at < count; ++at)
        list.append(entry(QStringLiteral("com.example.app%1").arg(at), std::nullopt, false));
    return list;
}

} // namespace

class TestDockIconRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Lets work still queued on the global pool finish, so that it can't run on into the next
    // test.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }
    void shapedTintedIconsReachTheHelper();
    void perAppShapeReachesTheHelperAsItsOwnIcon();
    void draftChangedDuringTheApplyKeepsItsChanges();
    void blockedThemingOpensTheRequirements();
    void galleryArtwork_data();
    void galleryArtwork();
    void appWithoutIdentifierSaysWhy();
    void trashStatesAreApartAndFailureChangesNothing();
    void stagingATheme_data();
    void stagingATheme();
};

void TestDockIconRoad::shapedTintedIconsReachTheHelper()
{
    DockApplyFixture mac;
    putRedAppInTheDock(mac.root());
    Varnokit& editor = mac.editor();
    editor.editDraftDetails([](DockThemeDetails& details) {
        // A radius for all icons, together with the theme, is sent as a directory of finished
        // icons and not as single --dock-icon arguments.
        details.allIconRadiusPercent = 40;
        details.iconTheme = tintTheme();
        details.useTint = true; // a background edit, which stays a draft
    });

    editor.applyDockIconStyle();
    // The apply returns while its work is still going on, so busy and the progress text have to be
    // checked before waiting.
    QVERIFY(editor.busy());
    QCOMPARE(editor.state().status, progress);
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));

    const QList<QStringList> runs = mac.helperRuns();
    QCOMPARE(runs.size(), 1);
    const QString catalog = option(runs[0], QStringLiteral("--dock-icon-directory"));
    QVERIFY(!catalog.isEmpty());
    // The catalogue names its files by the lower-case identifier: com.example.Red is found as
    // icon-com.example.red.
    QFile file(QDir(catalog).filePath(QStringLiteral("icon-com.example.red")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const std::optional<QImage> icon = ImageCodec::decode(file.readAll(), ImageCodec::Orientation::stored);
    QVERIFY(icon);
    // Squircle: the corner is cut away; the tint turned the red centre blue.
    QCOMPARE(icon->pixelColor(1, 1).alpha(), 0);
    const QColor centre = icon->pixelColor(icon->width() / 2, icon->height() / 2);
    QVERIFY2(centre.blue() > centre.red(), qPrintable(centre.name()));

    // Only the icon style may be saved. The radius and theme arrive there, while the tint switched
    // on in the same draft stays out of the saved look and remains pending in the draft.
    const std::optional<DockStyle> saved = mac.savedLook();
    QVERIFY(saved && saved->details);
    QCOMPARE(saved->details->allIconRadiusPercent, std::optional(40));
    QCOMPARE(saved->details->iconTheme, std::optional(tintTheme()));
    QVERIFY(!saved->details->useTint);
    QVERIFY(editor.state().dock.details.useTint);
    QVERIFY(!editor.dockIconDraftChanged());
    // Applying icons must not bring a Dock layout into the applied look.
    QVERIFY(!editor.state().dock.appliedDockAppearance->layout);
}

void TestDockIconRoad::perAppShapeReachesTheHelperAsItsOwnIcon()
{
    DockApplyFixture mac;
    putRedAppInTheDock(mac.root());
    Varnokit& editor = mac.editor();
    const QImage image =
        AppIconEntry(QUrl::fromLocalFile(QStringLiteral("/Applications/Red.app")), QStringLiteral("Red"), false)
            .image();
    // Checked first because the artwork made from this image is dereferenced below without a test
    // of its own.
    QVERIFY(!image.isNull());
    // The shape sits on the app's own entry, and no radius is set for all icons. The artwork is
    // the app's existing icon, flagged as original.
    editor.editDraftDetails([&image](DockThemeDetails& details) {
        details.appIcons =
            QList<DockAppIcon>{{QStringLiteral("com.example.Red"), QStringLiteral("Red"),
                                *DockIconItem::artwork(image, DockAppIcon::existingAppIconName()), 100, true}};
    });
    editor.applyDockIconStyle();
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    const QStringList run = mac.helperRuns().value(0);
    QCOMPARE(option(run, QStringLiteral("--dock-icon")), QStringLiteral("com.example.Red"));
    // This flag is followed by two words, the identifier and then the path of the image, hence
    // offset 2.
    const QString path = option(run, QStringLiteral("--dock-icon"), 2);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const std::optional<QImage> icon = ImageCodec::decode(file.readAll(), ImageCodec::Orientation::stored);
    QVERIFY(icon);
    // One eighth in from both edges tells a circle from a lightly rounded square. In a 100 pixel
    // icon the point is about 38 pixels from the centre each way, or some 53 in a straight line,
    // which lies outside a radius of 50.
    QCOMPARE(icon->pixelColor(icon->width() / 8, icon->height() / 8).alpha(), 0); // a circle
    QCOMPARE(mac.savedLook()->details->appIcons->value(0).cornerRadiusPercent, std::optional(100));
}

void TestDockIconRoad::draftChangedDuringTheApplyKeepsItsChanges()
{
    DockApplyFixture mac;
    Varnokit& editor = mac.editor();
    // The radius of 40 is what the apply starts with. The profile loaded later asks for 100, so
    // the two values show which look ended up where.
    editor.editDraftDetails([](DockThemeDetails& details) { details.allIconRadiusPercent = 40; });
    editor.applyDockIconStyle();
    QVERIFY(editor.busy());
    // A profile loaded while the apply runs.
    DockStyle profile;
    profile.details = DockThemeDetails();
    profile.details->hideLabels = true;
    profile.details->allIconRadiusPercent = 100;
    profile.details->useTint = true;
    // Has to happen before the wait, while the apply is still running; otherwise the test would
    // not cover an overlap.
    editor.loadAppearance(profile);
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    // The applied look records what was sent, 40, and not what the draft holds by the time the run
    // ends.
    QCOMPARE(editor.state().dock.appliedDockAppearance->details->allIconRadiusPercent, std::optional(40));
    const DockThemeDetails& draft = editor.state().dock.details;
    QVERIFY(draft.hideLabels);
    QVERIFY(draft.useTint);
    QCOMPARE(draft.allIconRadiusPercent, std::optional(100));
    // With 40 applied and 100 drafted, the icon style still counts as changed, so the user can
    // apply again.
    QVERIFY(editor.dockIconDraftChanged());
}

void TestDockIconRoad::blockedThemingOpensTheRequirements()
{
    // Built with true, the fixture makes the editor open the setup page when icons are applied,
    // and no helper run starts.
    DockApplyFixture mac(true);
    Varnokit& editor = mac.editor();
    editor.editDraftDetails([](DockThemeDetails& details) { details.allIconRadiusPercent = 40; });
    // A copy, not a reference, because it is compared with the live state after each refused call.
    const DockPageState before = editor.state().dock;
    editor.applyDockIconStyle();
    QVERIFY(!editor.busy());
    QVERIFY(editor.state().showSetup);
    QVERIFY(editor.state().dock == before);
    QVERIFY(mac.helperRuns().isEmpty());

    // Staging is refused as well, although it would change nothing but the draft.
    editor.stageIconTheme(tintTheme());
    QVERIFY(editor.state().dock == before);
}

void TestDockIconRoad::galleryArtwork_data()
{
    // The icons in the first column serve as both the applied look and the draft. An empty status
    // means the request is accepted; otherwise it is the refusal to expect. The shape and original
    // columns describe the last entry and are not looked at when the request is refused or the
    // count is 0.
    QTest::addColumn<QList<DockAppIcon>>("appliedIcons");
    QTest::addColumn<bool>("withArtwork");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("count");
    QTest::addColumn<std::optional<int>>("shape");
    QTest::addColumn<bool>("original");

    const QString red = QStringLiteral("com.example.red");
    QTest::addRow("new artwork is appended")
        << QList<DockAppIcon>() << true << QString() << 1 << std::optional<int>() << false;
    // The table writes com.example.red while the bundle says com.example.Red. The count stays 1,
    // so entries have to be matched without regard to case.
    QTest::addRow("new artwork keeps the entry's shape")
        << QList<DockAppIcon>{entry(red, 40, true)} << true << QString() << 1 << std::optional(40) << false;
    // Without artwork the app gets its own icon back, but the 40 still has to be stored somewhere,
    // so the entry survives and is marked original.
    QTest::addRow("the own icon back keeps the shape, flagged original")
        << QList<DockAppIcon>{entry(red, 40, false)} << false << QString() << 1 << std::optional(40) << true;
    // With neither artwork nor a shape left, the entry has nothing to record and is dropped, which
    // takes the count from 1 to 0.
    QTest::addRow("the own icon back without a shape removes the entry")
        << QList<DockAppIcon>{entry(red, std::nullopt, false)} << false << QString() << 0 << std::optional<int>()
        << false;
    // All sixteen places belong to other apps, so the red app would be number 17.
    QTest::addRow("a seventeenth entry is refused")
        << entries(16) << true << limit << 16 << std::optional<int>() << false;
    // Fifteen other apps plus the red one also make 16, but here the red entry is replaced and the
    // list doesn't grow.
    QList<DockAppIcon> sixteen = entries(15);
    sixteen.append(entry(red, std::nullopt, false));
    QTest::addRow("replacing one of sixteen is accepted")
        << sixteen << true << QString() << 16 << std::optional<int>() << false;
}

void TestDockIconRoad::galleryArtwork()
{
    QFETCH(QList<DockAppIcon>, appliedIcons);
    QFETCH(bool, withArtwork);
    QFETCH(QString, status);
    QFETCH(int, count);
    QFETCH(std::optional<int>, shape);
    QFETCH(bool, original);

    DockApplyFixture mac;
    putRedAppInTheDock(mac.root());
    Varnokit& editor = mac.editor();
    DockStyle look;
    look.details = DockThemeDetails();
    look.details->appIcons = appliedIcons;
    editor.state().dock.appliedDockAppearance = look;
    editor.loadAppearance(look);
    // Set after the look is loaded, so that whether it is still there later depends on the gallery
    // call alone.
    editor.state().dock.stagedPreset = DockStyle::sharp();

    const AppIconEntry app(QUrl::fromLocalFile(QStringLiteral("/Applications/Red.app")), QStringLiteral("Red"), false);
    const std::optional<DockArtwork> artwork =
        withArtwork ? std::optional(DockArtwork{QStringLiteral("Blue"), pngBytes(64, 64, Qt::blue)}) : std::nullopt;
    bool completed = false;
    // The callback writes to a local variable, so that variable has to live until the run is over.
    editor.applyGalleryDockIcon(app, artwork, [&completed] { completed = true; });
    // A refusal is settled within the call. The staged preset and the icon list stay as they were,
    // and the helper is not started.
    if (!status.isEmpty()) {
        QVERIFY(!editor.busy());
        QCOMPARE(editor.state().status, status);
        QVERIFY(!editor.state().succeeded);
        QVERIFY(editor.state().dock.stagedPreset);
        QCOMPARE(editor.state().dock.details.appIcons->size(), count);
        QVERIFY(mac.helperRuns().isEmpty());
        return;
    }
    QCOMPARE(editor.state().status, QStringLiteral("Updating Dock artwork…"));
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    QVERIFY(completed);
    QVERIFY(!editor.state().dock.stagedPreset);
    // An accepted request must reach the applied look and the draft alike, so the same checks run
    // over a copy of both.
    for (const DockThemeDetails& details :
         {*editor.state().dock.appliedDockAppearance->details, editor.state().dock.details}) {
        QCOMPARE(details.appIcons->size(), count);
        // The list is empty in this case and last() needs an element.
        if (count == 0)
            continue;
        // The red entry is last in every accepted row, whether it was appended to the list or was
        // already at its end.
        const DockAppIcon& made = details.appIcons->last();
        QCOMPARE(made.bundleIdentifier, QStringLiteral("com.example.Red")); // as the bundle spells it
        QCOMPARE(made.cornerRadiusPercent, shape);
        QCOMPARE(made.usesOriginalArtwork, std::optional(original));
        QCOMPARE(made.artwork.name, original ? DockAppIcon::existingAppIconName() : QStringLiteral("Blue"));
    }
}

void TestDockIconRoad::appWithoutIdentifierSaysWhy()
{
    DockApplyFixture mac;
    // The empty property list leaves this bundle without a CFBundleIdentifier, which is what the
    // first refusal is about.
    makeBundle(QStringLiteral("/Applications/Plain.app"), {}, Qt::red);
    QDir().mkpath(mac.root().path(QStringLiteral("Users/Shared/Stuff")));
    Varnokit& editor = mac.editor();
    editor.applyGalleryDockIcon(
        AppIconEntry(QUrl::fromLocalFile(QStringLiteral("/Applications/Plain.app")), QStringLiteral("Plain"), false),
        std::nullopt);
    // Compared without a wait, because the reason is set before the call returns.
    QCOMPARE(editor.state().status, QStringLiteral("Couldn’t read that application’s bundle identifier."));
    QVERIFY(!editor.state().succeeded);
    editor.applyGalleryDockIcon(
        AppIconEntry(QUrl::fromLocalFile(QStringLiteral("/Users/Shared/Stuff")), QStringLiteral("Stuff"), true),
        std::nullopt);
    QCOMPARE(editor.state().status, QStringLiteral("Dock artwork is available for apps only."));
    QVERIFY(!editor.busy());
    QVERIFY(mac.helperRuns().isEmpty());
}

void TestDockIconRoad::trashStatesAreApartAndFailureChangesNothing()
{
    DockApplyFixture mac;
    Varnokit& editor = mac.editor();
    // The two states differ in name and colour, so one can't be mistaken for the other when
    // compared.
    const DockArtwork empty{QStringLiteral("Empty"), pngBytes(64, 64, Qt::blue)};
    const DockArtwork full{QStringLiteral("Full"), pngBytes(64, 64, Qt::green)};
    DockStyle look;
    look.details = DockThemeDetails();
    look.details->trashEmpty = empty;
    look.details->trashFull = full;
    editor.state().dock.appliedDockAppearance = look;
    editor.loadAppearance(look);

    // Passing no artwork takes the picture for the full Trash away. The one for the empty Trash
    // must still be sent along, or changing one state would lose the other.
    editor.applyTrashIcon(TrashIconState::full, std::nullopt);
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    QVERIFY(option(mac.helperRuns().value(0), QStringLiteral("--trash-full")).isEmpty());
    QVERIFY(!option(mac.helperRuns().value(0), QStringLiteral("--trash-empty")).isEmpty());
    for (const DockThemeDetails& details :
         {*editor.state().dock.appliedDockAppearance->details, editor.state().dock.details}) {
        QCOMPARE(details.trashEmpty, std::optional(empty));
        QVERIFY(!details.trashFull);
    }

    // From here on the helper prints a message to standard error and exits with 3. The message,
    // without the line break that echo adds, becomes the status.
    AppearanceHelper::replace(u"echo 'The Dock could not be patched.' >&2; exit 3"_qs);
    // Taken after the first apply, which has itself changed the state; an earlier copy would not
    // match.
    const DockPageState before = editor.state().dock;
    editor.applyTrashIcon(TrashIconState::full, full);
    waitForTheRunner(editor);
    QVERIFY(!editor.state().succeeded);
    QCOMPARE(editor.state().status, u"The Dock could not be patched."_qs);
    QVERIFY(editor.state().dock == before);
}

void TestDockIconRoad::stagingATheme_data()
{
    QTest::addColumn<std::optional<int>>("draftShape");
    QTest::addColumn<IconTheme::Effect>("effect");
    QTest::addColumn<std::optional<int>>("themeShape");
    QTest::addColumn<std::optional<int>>("shape");
    QTest::addColumn<bool>("themed");

    // A shape of 0 is not the same as no shape: 0 resets the drafted 40 to unset, while a theme
    // without a shape leaves it alone, as in the next row.
    QTest::addRow("Original with shape 0 clears both")
        << std::optional(40) << IconTheme::Effect::original << std::optional(0) << std::optional<int>() << false;
    QTest::addRow("a theme without a shape keeps the global shape")
        << std::optional(40) << IconTheme::Effect::sepia << std::optional<int>() << std::optional(40) << true;
    // Negative values are valid shapes and must arrive unchanged, without being clamped to 0.
    QTest::addRow("a theme's shape becomes the global shape")
        << std::optional<int>() << IconTheme::Effect::hue << std::optional(-30) << std::optional(-30) << true;
}

void TestDockIconRoad::stagingATheme()
{
    QFETCH(std::optional<int>, draftShape);
    QFETCH(IconTheme::Effect, effect);
    QFETCH(std::optional<int>, themeShape);
    QFETCH(std::optional<int>, shape);
    QFETCH(bool, themed);

    DockApplyFixture mac;
    Varnokit* editor = &mac.editor();
    editor->editDraftDetails([&](DockThemeDetails& details) {
        details.allIconRadiusPercent = draftShape;
        // The draft already has a theme, so the Original row has something to clear and the other
        // rows something to replace.
        details.iconTheme = tintTheme();
    });
    editor->state().dock.stagedPreset = DockStyle::sharp();
    IconTheme theme = tintTheme();
    theme.effect = effect;
    theme.shape = themeShape;
    editor->stageIconTheme(theme);
    const DockThemeDetails& draft = editor->state().dock.details;
    QCOMPARE(draft.allIconRadiusPercent, shape);
    QCOMPARE(draft.iconTheme.has_value(), themed);
    if (themed) {
        QCOMPARE(draft.iconTheme->effect, effect);
        // The staged theme carries no shape: -30 in the last row moves to the radius for all
        // icons, so the value is kept in one place.
        QVERIFY(!draft.iconTheme->shape);
    }
    // Staging a theme drops a staged preset, whichever effect the theme has.
    QVERIFY(!editor->state().dock.stagedPreset);
    QCOMPARE(editor->state().status, QStringLiteral("Choose Apply to Dock to use the icon theme."));
    QVERIFY(editor->state().succeeded);
    // Nothing has been sent to the Dock at this point, which is why the status asks for a separate
    // apply.
    QVERIFY(!editor->busy());
}

QTEST_MAIN(TestDockIconRoad)
#include "tst_DockIconRoad.moc"
