/*
 * Checks how a DockPreview turns style, layout, focused item, inventory, sample widgets and Trash
 * state into tiles, sizes, opacity, shelf geometry and icon render jobs. A test builds a preview
 * on the stack, changes it through its setters and reads the result back, so a getter is expected
 * to reflect the latest setter call. Nothing is rendered here: the tests stop at the jobs and at
 * the request that tells whether icons need new ones. Cases that differ only in numbers are table
 * driven, with a _data function that fills the rows for the test of the same name.
 */
#include "preview/DockPreview.h"
#include "preview/DockPreviewGeometry.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QTest>

namespace {

// A bundle of std::nullopt stands for a Dock item that has no identifier, as the Documents and
// Downloads items below. The parameter is taken by value so that it can be moved into the entry.
DockIconItem item(const QString& id, const QString& name, std::optional<QString> bundle)
{
    DockIconItem entry;
    entry.id = id;
    entry.name = name;
    entry.bundleIdentifier = std::move(bundle);
    return entry;
}

// Reduces the tiles to their ids, so that one comparison covers both their number and their order.
QStringList ids(const QList<DockPreview::Tile>& tiles)
{
    QStringList list;
    for (const DockPreview::Tile& tile : tiles)
        list.append(tile.id);
    return list;
}

// Sets only size and edge; the other fields keep the defaults of DockLayout, so a result can be
// traced to these two values.
DockLayout layout(int size, DockEdge edge)
{
    DockLayout value;
    value.size = size;
    value.edge = edge;
    return value;
}

// A 32 by 32 PNG of a single colour. Giving each artwork its own colour and name keeps the Safari
// and the full Trash pictures distinct when a job's source is compared.
DockArtwork artwork(const QString& name, const QColor& color)
{
    return DockArtwork{name, pngBytes(32, 32, color)};
}

} // namespace

class TestDockPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init and cleanup around each test function, and around each row of a table.
    // Resetting in cleanup destroys the old root before the next one is made; assigning in init
    // alone would build the new one while the old still existed.
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup() { m_root.reset(); }

    void sampleTiles_data();
    void sampleTiles();
    void inventoryTiles();
    void iconSize_data();
    void iconSize();
    void materialOpacity_data();
    void materialOpacity();
    void heightAndRadius_data();
    void heightAndRadius();
    void sampleHoldsWhatItDraws_data();
    void sampleHoldsWhatItDraws();
    void widgetTilesComeBeforeTheTrashSeparator_data();
    void widgetTilesComeBeforeTheTrashSeparator();
    void globalShapeWinsOverPerAppRadius();
    void noThemeNoShapeNoJobs();
    void trashArtworkFollowsTheTrashState();
    void requestFollowsIconSettingsOnly();

private:
    // Empty between tests; while a test body runs it holds that run's root.
    std::unique_ptr<TestRoot> m_root;
};

// QTest checks the type of each cell against its column, so an absent item is written as an empty
// std::optional<DockIconItem> and not as a bare std::nullopt. The same goes for the doubles in the
// tables below: 27.0 fits its column, 27 would not.
void TestDockPreview::sampleTiles_data()
{
    QTest::addColumn<std::optional<DockIconItem>>("focused");
    QTest::addColumn<QStringList>("expected");
    const QStringList samples{QStringLiteral("finder"), QStringLiteral("safari"), QStringLiteral("photos"),
                              QStringLiteral("music"), QStringLiteral("trash")};
    QTest::addRow("no focused item") << std::optional<DockIconItem>() << samples;
    // The match goes by bundle identifier without regard to case, not by id: this item's id is
    // "s", yet the list keeps its own "safari" tile and Photos stays.
    QTest::addRow("Safari's identifier in capitals is already listed")
        << std::optional(item(QStringLiteral("s"), QStringLiteral("Safari"), QStringLiteral("COM.APPLE.SAFARI")))
        << samples;
    QTest::addRow("an unlisted app replaces Photos")
        << std::optional(item(QStringLiteral("notes"), QStringLiteral("Notes"), QStringLiteral("com.apple.Notes")))
        << QStringList{QStringLiteral("finder"), QStringLiteral("safari"), QStringLiteral("notes"),
                       QStringLiteral("music"), QStringLiteral("trash")};
    QTest::addRow("an item without identifier replaces Photos")
        << std::optional(item(QStringLiteral("docs"), QStringLiteral("Documents"), std::nullopt))
        << QStringList{QStringLiteral("finder"), QStringLiteral("safari"), QStringLiteral("docs"),
                       QStringLiteral("music"), QStringLiteral("trash")};
    // Like Documents above, this item has no identifier, but it must not push Photos out, because
    // the Trash already has its own tile at the end.
    QTest::addRow("the Trash is ignored")
        << std::optional(item(QStringLiteral("trash"), QStringLiteral("Trash"), std::nullopt)) << samples;
}

void TestDockPreview::sampleTiles()
{
    QFETCH(std::optional<DockIconItem>, focused);
    QFETCH(QStringList, expected);
    DockPreview preview(DockStyle(), DockLayout(), true);
    preview.setFocusedItem(focused);
    const QList<DockPreview::Tile> tiles = preview.tiles();
    QCOMPARE(ids(tiles), expected);
    // Index 2 is the slot a focused item may take. For Notes the expected id there equals the
    // focused id, so the tile must carry the item's name and the generic symbol; for "s" or
    // "trash" it does not, and the Photos tile must be untouched. Testing focused first keeps the
    // row without an item from being dereferenced.
    if (focused && expected.at(2) == focused->id) {
        QCOMPARE(tiles.at(2).symbol, QStringLiteral("app"));
        QCOMPARE(tiles.at(2).name, focused->name);
    } else {
        QCOMPARE(tiles.at(2).symbol, QStringLiteral("photo.on.rectangle"));
    }
    QCOMPARE(tiles.at(4).symbol, QStringLiteral("trash.fill"));
    QVERIFY(!tiles.at(4).bundle);
}

void TestDockPreview::inventoryTiles()
{
    DockPreview preview(DockStyle(), DockLayout(), true);
    preview.setInventory({item(QStringLiteral("1"), QStringLiteral("Mail"), QStringLiteral("com.apple.mail")),
                          item(QStringLiteral("2"), QStringLiteral("Finder"), QStringLiteral("com.apple.finder")),
                          item(QStringLiteral("3"), QStringLiteral("Downloads"), std::nullopt)});
    // A focused item matters only for the sample tiles: although "x" is in no list, it neither
    // joins the inventory nor replaces an entry. The Trash is added after the three items without
    // being part of them.
    preview.setFocusedItem(item(QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("x.y")));
    const QList<DockPreview::Tile> tiles = preview.tiles();
    QCOMPARE(ids(tiles),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("trash")}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(tiles.at(i).symbol, QStringLiteral("app"));
    // With a real inventory only the Finder item runs.
    QVERIFY(!preview.showsRunningDot(tiles.at(0)));
    QVERIFY(preview.showsRunningDot(tiles.at(1)));
    QVERIFY(!preview.showsRunningDot(tiles.at(2)));
    // An empty inventory means the sample tiles again, and there the first two show a running dot,
    // not just the Finder.
    preview.setInventory({});
    QVERIFY(preview.showsRunningDot(preview.tiles().at(0)));
    QVERIFY(preview.showsRunningDot(preview.tiles().at(1)));
    QVERIFY(!preview.showsRunningDot(preview.tiles().at(2)));
}

// For a bottom Dock the middle row is 64 × 0.78 = 49.92. The same factor gives 12.48 for 16 and
// 99.84 for 128, which the limits turn into 27 and 60. A Dock at the side has smaller icons, and
// widgets shrink them further, from 21 to 15, while at the bottom widgets change nothing.
void TestDockPreview::iconSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<DockEdge>("edge");
    QTest::addColumn<bool>("widgets");
    QTest::addColumn<bool>("miniature");
    QTest::addColumn<double>("expected");
    QTest::addRow("bottom 16 clamps up") << 16 << DockEdge::bottom << false << false << 27.0;
    QTest::addRow("bottom 64") << 64 << DockEdge::bottom << false << false << 49.92;
    QTest::addRow("bottom 128 clamps down") << 128 << DockEdge::bottom << false << false << 60.0;
    QTest::addRow("left 64") << 64 << DockEdge::left << false << false << 21.0;
    QTest::addRow("left 64 with widgets") << 64 << DockEdge::left << true << false << 15.0;
    QTest::addRow("right 16 clamps up") << 16 << DockEdge::right << false << false << 14.0;
    QTest::addRow("bottom widgets keep their size") << 64 << DockEdge::bottom << true << false << 49.92;
    // Miniature overrides the layout: neither the largest size nor the side edge moves the result
    // from 15.
    QTest::addRow("miniature") << 128 << DockEdge::left << false << true << 15.0;
}

void TestDockPreview::iconSize()
{
    QFETCH(int, size);
    QFETCH(DockEdge, edge);
    QFETCH(bool, widgets);
    QFETCH(bool, miniature);
    QFETCH(double, expected);
    DockPreview preview(DockStyle(), layout(size, edge), false);
    preview.setMiniature(miniature);
    // One default widget is enough, since the rows only tell apart having widgets and having none.
    if (widgets)
        preview.setSampleWidgets({DockPreview::WidgetTile()});
    QCOMPARE(preview.iconSize(), expected);
}

void TestDockPreview::materialOpacity_data()
{
    QTest::addColumn<Glass>("glass");
    QTest::addColumn<std::optional<DockThemeDetails>>("details");
    QTest::addColumn<double>("expected");
    DockThemeDetails half;
    half.opacity = 50;
    DockThemeDetails hidden;
    hidden.hideGlass = true;
    QTest::addRow("opaque without details") << Glass::opaque << std::optional<DockThemeDetails>() << 0.94;
    QTest::addRow("clear without details") << Glass::clear << std::optional<DockThemeDetails>() << 0.43;
    // The opacity setting is a percentage that scales the glass's own value: 0.34 is 50 percent of
    // 0.68.
    QTest::addRow("system at 50") << Glass::system << std::optional(half) << 0.34;
    // Hiding wins over the glass kind, which would give 0.94 here. The fuzzy comparison of doubles
    // leaves no tolerance around 0.0, so the result must be exactly zero.
    QTest::addRow("hidden glass") << Glass::opaque << std::optional(hidden) << 0.0;
}

void TestDockPreview::materialOpacity()
{
    QFETCH(Glass, glass);
    QFETCH(std::optional<DockThemeDetails>, details);
    QFETCH(double, expected);
    DockStyle style;
    style.glass = glass;
    style.details = details;
    QCOMPARE(DockPreview(style, DockLayout(), false).materialOpacity(), expected);
}

// The radius is capped at half the shelf's thickness, which is the icon size plus 16. At the
// bottom that is (49.92 + 16) / 2 = 32.96, so 40 is cut and 8 is kept; at the left with widgets
// (15 + 16) / 2 = 15.5; at the right without them (21 + 16) / 2 = 18.5. The sample window adds 75
// to the height, from 136 to 211.
void TestDockPreview::heightAndRadius_data()
{
    QTest::addColumn<DockEdge>("edge");
    QTest::addColumn<std::optional<int>>("radius");
    QTest::addColumn<int>("widgets");
    QTest::addColumn<bool>("window");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("shelfRadius");
    QTest::addRow("bottom, no radius") << DockEdge::bottom << std::optional<int>() << 0 << false << 136.0 << 24.0;
    QTest::addRow("bottom, radius 40 capped") << DockEdge::bottom << std::optional(40) << 0 << false << 136.0 << 32.96;
    QTest::addRow("bottom with window") << DockEdge::bottom << std::optional(8) << 0 << true << 211.0 << 8.0;
    QTest::addRow("left with two widgets") << DockEdge::left << std::optional(20) << 2 << false << 180.0 << 15.5;
    // Five tiles of 21 points, the separator and the paddings: a 140-point column and 8 points either side.
    QTest::addRow("right without widgets, raised to hold its column")
        << DockEdge::right << std::optional(20) << 0 << false << 156.0 << 18.5;
}

void TestDockPreview::heightAndRadius()
{
    QFETCH(DockEdge, edge);
    QFETCH(std::optional<int>, radius);
    QFETCH(int, widgets);
    QFETCH(bool, window);
    QFETCH(double, height);
    QFETCH(double, shelfRadius);
    DockStyle style;
    style.radius = radius;
    DockPreview preview(style, layout(64, edge), false);
    preview.setShowsWindow(window);
    // The parentheses make a list of that many default widgets; 0 gives an empty list, the same as
    // having no widgets.
    preview.setSampleWidgets(QList<DockPreview::WidgetTile>(widgets));
    QCOMPARE(preview.previewHeight(), height);
    QCOMPARE(preview.shelfRadius(), shelfRadius);
}

void TestDockPreview::sampleHoldsWhatItDraws_data()
{
    QTest::addColumn<DockEdge>("edge");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("widgets");
    QTest::addColumn<bool>("window");
    QTest::addColumn<int>("apps");
    // Reading the size from a default DockLayout keeps these rows on the default even when its
    // value changes.
    QTest::addRow("left Dock at the default size") << DockEdge::left << DockLayout().size << 0 << false << 0;
    QTest::addRow("right Dock at the default size") << DockEdge::right << DockLayout().size << 0 << false << 0;
    QTest::addRow("right Dock at the largest size") << DockEdge::right << 128 << 0 << false << 0;
    QTest::addRow("left Dock with two widgets") << DockEdge::left << DockLayout().size << 2 << false << 0;
    QTest::addRow("left Dock with four widgets") << DockEdge::left << DockLayout().size << 4 << false << 0;
    QTest::addRow("right Dock of eight apps") << DockEdge::right << DockLayout().size << 0 << false << 8;
    QTest::addRow("bottom Dock with the sample window") << DockEdge::bottom << DockLayout().size << 0 << true << 0;
}

void TestDockPreview::sampleHoldsWhatItDraws()
{
    QFETCH(DockEdge, edge);
    QFETCH(int, size);
    QFETCH(int, widgets);
    QFETCH(bool, window);
    QFETCH(int, apps);
    DockPreview preview(DockStyle(), layout(size, edge), false);
    preview.setShowsWindow(window);
    preview.setSampleWidgets(QList<DockPreview::WidgetTile>(widgets));
    QList<DockIconItem> inventory;
    for (int i = 0; i < apps; ++i)
        inventory.append(item(QStringLiteral("app%1").arg(i), QStringLiteral("App %1").arg(i), std::nullopt));
    // With no apps the list is empty and the preview falls back to its sample tiles. Eight apps
    // make nine tiles with the Trash, the longest column of this table.
    preview.setInventory(inventory);
    // The height comes from the preview itself, so the test fails if previewHeight() promises less
    // room than the computed geometry takes up. QRectF::contains accepts touching edges but
    // rejects a frame without width or height, so a collapsed tile fails too.
    const QRectF bounds(0, 0, 480, preview.previewHeight());
    const DockPreviewGeometry geometry = DockPreviewGeometry::compute(preview, bounds);
    QVERIFY2(bounds.contains(geometry.shelf), qPrintable(QStringLiteral("shelf %1…%2 in a sample %3 high")
                                                             .arg(geometry.shelf.top())
                                                             .arg(geometry.shelf.bottom())
                                                             .arg(bounds.height())));
    for (const QRectF& tile : geometry.tiles + geometry.widgets)
        QVERIFY(geometry.shelf.contains(tile));
    // QVERIFY leaves the function when it fails, so the optional window is dereferenced only once
    // it is known to be there.
    if (window) {
        QVERIFY(geometry.window);
        QVERIFY(bounds.contains(*geometry.window));
    }
}

void TestDockPreview::widgetTilesComeBeforeTheTrashSeparator_data()
{
    QTest::addColumn<DockEdge>("edge");
    QTest::addColumn<int>("widgets");
    QTest::addColumn<int>("apps"); // of the Dock's own items; 0: the sample apps

    QTest::addRow("bottom Dock of the sample apps with one widget") << DockEdge::bottom << 1 << 0;
    QTest::addRow("bottom Dock of the sample apps with four widgets") << DockEdge::bottom << 4 << 0;
    QTest::addRow("left Dock with two widgets") << DockEdge::left << 2 << 0;
    QTest::addRow("right Dock with three widgets") << DockEdge::right << 3 << 0;
    QTest::addRow("bottom Dock of three of the Dock's items with two widgets") << DockEdge::bottom << 2 << 3;
}

void TestDockPreview::widgetTilesComeBeforeTheTrashSeparator()
{
    QFETCH(DockEdge, edge);
    QFETCH(int, widgets);
    QFETCH(int, apps);
    DockPreview preview(DockStyle(), layout(DockLayout().size, edge), false);
    preview.setSampleWidgets(QList<DockPreview::WidgetTile>(widgets));
    QList<DockIconItem> inventory;
    for (int i = 0; i < apps; ++i)
        inventory.append(item(QStringLiteral("app%1").arg(i), QStringLiteral("App %1").arg(i), std::nullopt));
    preview.setInventory(inventory);
    const DockPreviewGeometry geometry =
        DockPreviewGeometry::compute(preview, QRectF(0, 0, 480, preview.previewHeight()));
    const QList<DockPreview::Tile> tiles = preview.tiles();
    // The geometry carries frames without ids. This check is what allows the last tile frame to be
    // taken as the Trash below.
    QCOMPARE(tiles.last().id, u"trash"_qs);
    QCOMPARE(geometry.widgets.size(), widgets);

    // Along the shelf: the app tiles, the widget tiles, the separator, the Trash, each wholly after the one before.
    const bool row = edge == DockEdge::bottom;
    // Position along the shelf is horizontal for a bottom Dock and vertical for one at the side;
    // these two let the same checks serve both.
    const auto start = [row](const QRectF& frame) {
        return row ? frame.left() : frame.top();
    };
    const auto end = [row](const QRectF& frame) {
        return row ? frame.right() : frame.bottom();
    };
    // Drops the Trash from the app tiles and puts it back after the separator. Three apps with two
    // widgets give 3 + 2 + 1 + 1 = 7 frames, hence six pairs of neighbours, and the strict
    // comparison demands a gap between the two frames of each pair.
    QList<QRectF> along = geometry.tiles.first(geometry.tiles.size() - 1);
    along += geometry.widgets;
    along += QList<QRectF>{geometry.separator, geometry.tiles.last()};
    for (qsizetype i = 1; i < along.size(); ++i)
        QVERIFY2(end(along.at(i - 1)) < start(along.at(i)), qPrintable(QStringLiteral("item %1").arg(i)));
    // The Trash ends the shelf, as without widgets.
    const double padding = 7;
    // Holds the same distance of 7 in all rows, so widgets may not push the Trash inwards or out
    // of the shelf.
    QCOMPARE(end(geometry.tiles.last()) + padding, end(geometry.shelf));
}

void TestDockPreview::globalShapeWinsOverPerAppRadius()
{
    DockThemeDetails details;
    details.allIconRadiusPercent = 30;
    DockAppIcon safari;
    safari.bundleIdentifier = QStringLiteral("com.apple.safari");
    safari.artwork = artwork(QStringLiteral("Safari"), Qt::red);
    safari.cornerRadiusPercent = 10;
    details.appIcons = QList<DockAppIcon>{safari};
    DockStyle style;
    style.details = details;
    DockPreview preview(style, DockLayout(), false);
    // The Trash counts among the five jobs expected next, so its state is set here and not left to
    // the default.
    preview.setTrashAppearance(DockTrashAppearance{TrashIconState::empty, false});
    const QList<DockPreview::RenderJob> jobs = preview.renderJobs();
    QCOMPARE(jobs.size(), 5);
    const auto safariJob = std::find_if(jobs.cbegin(), jobs.cend(), [](const DockPreview::RenderJob& job) {
        return job.id == QStringLiteral("safari");
    });
    // std::find_if returns the end iterator when nothing matches, so this has to come before the
    // job is read.
    QVERIFY(safariJob != jobs.cend());
    QCOMPARE(safariJob->shape, 30);
    // The per-app artwork (matched without regard to case) is the source.
    QCOMPARE(safariJob->artwork, safari.artwork);

    // Without the shape for all icons the per-app radius counts, and only Safari has one.
    details.allIconRadiusPercent.reset();
    // The style holds its own copy of the details, so a change to them has to be assigned to the
    // style and passed to the preview again.
    style.details = details;
    preview.setStyle(style);
    const QList<DockPreview::RenderJob> perApp = preview.renderJobs();
    QCOMPARE(perApp.size(), 1);
    QCOMPARE(perApp.first().shape, 10);
}

void TestDockPreview::noThemeNoShapeNoJobs()
{
    DockPreview preview(DockStyle(), DockLayout(), false);
    QVERIFY(preview.renderJobs().isEmpty());
    DockThemeDetails details;
    // A default IconTheme still counts as a theme: what matters is that the optional is set, not
    // what the theme contains.
    details.iconTheme = IconTheme();
    DockStyle style;
    style.details = details;
    preview.setStyle(style);
    // A theme alone gives every tile with a source image a job of shape 0.
    const QList<DockPreview::RenderJob> jobs = preview.renderJobs();
    // Without this check an empty list would pass, as the loop would then compare nothing.
    QVERIFY(!jobs.isEmpty());
    for (const DockPreview::RenderJob& job : jobs)
        QCOMPARE(job.shape, 0);
}

void TestDockPreview::trashArtworkFollowsTheTrashState()
{
    DockThemeDetails details;
    // Only the full Trash gets custom artwork, so any use of it in the empty state shows up as a
    // wrong picture.
    details.trashFull = artwork(QStringLiteral("Full"), Qt::green);
    DockStyle style;
    style.details = details;
    DockPreview preview(style, DockLayout(), false);
    // Taken once and used again after the state and style change; the tile only says which icon is
    // meant, and the preview's current settings decide the picture.
    const DockPreview::Tile trash = preview.tiles().last();

    preview.setTrashAppearance(DockTrashAppearance{TrashIconState::empty, false});
    QVERIFY(!preview.activeTrashArtwork());
    QVERIFY(!preview.customArtwork(trash));
    // The Dock's own empty Trash, and no job without a theme or shape.
    QVERIFY(preview.originalImage(trash));
    QVERIFY(preview.renderJobs().isEmpty());

    // With a shape the Trash gets a job, made from the Dock's own empty Trash, not from the full Trash artwork.
    details.allIconRadiusPercent = 20;
    style.details = details;
    preview.setStyle(style);
    const QList<DockPreview::RenderJob> jobs = preview.renderJobs();
    const auto trashJob = std::find_if(jobs.cbegin(), jobs.cend(), [](const DockPreview::RenderJob& job) {
        return job.id == QStringLiteral("trash");
    });
    QVERIFY(trashJob != jobs.cend());
    QVERIFY(trashJob->artwork != *details.trashFull);
    QCOMPARE(trashJob->artwork.name, QStringLiteral("Trash"));
    QCOMPARE(trashJob->source, preview.originalImage(trash));

    preview.setTrashAppearance(DockTrashAppearance{TrashIconState::full, false});
    QCOMPARE(preview.activeTrashArtwork(), details.trashFull);
    const QList<DockPreview::RenderJob> fullJobs = preview.renderJobs();
    QCOMPARE(std::find_if(fullJobs.cbegin(), fullJobs.cend(),
                          [](const DockPreview::RenderJob& job) { return job.id == QStringLiteral("trash"); })
                 ->artwork,
             *details.trashFull);
    // An unknown state selects no custom artwork, even though one for the full Trash is set.
    preview.setTrashAppearance(DockTrashAppearance{std::nullopt, false});
    QVERIFY(!preview.activeTrashArtwork());
}

void TestDockPreview::requestFollowsIconSettingsOnly()
{
    DockPreview preview(DockStyle(), DockLayout(), false);
    // The request is the yardstick for new rendering: while it compares equal, finished icons can
    // stay. Glass, radius, tint, opacity, Dock size and edge must therefore leave it unchanged.
    const DockPreview::RenderRequest before = preview.request();
    DockStyle style;
    style.glass = Glass::opaque;
    style.radius = 4;
    DockThemeDetails details;
    details.useTint = true;
    details.opacity = 20;
    style.details = details;
    preview.setStyle(style);
    preview.setLayout(layout(90, DockEdge::left));
    QCOMPARE(preview.request(), before);

    // A radius of 0 is a set value and differs from an unset one, so even this changes the
    // request.
    details.allIconRadiusPercent = 0;
    style.details = details;
    preview.setStyle(style);
    QVERIFY(preview.request() != before);
    // Takes the icon radius away again, so that the last check rests on the focused item alone:
    // Notes takes the place of Photos, and the set of icons changes.
    preview.setStyle(DockStyle());
    preview.setFocusedItem(item(QStringLiteral("n"), QStringLiteral("Notes"), QStringLiteral("com.apple.Notes")));
    QVERIFY(preview.request() != before);
}

QTEST_MAIN(TestDockPreview)
#include "tst_DockPreview.moc"
