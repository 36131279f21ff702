#include "engine/DockIconCatalog.h"
#include "model/DockAppIcon.h"
#include "model/DockIconItem.h"
#include "model/DockThemeDetails.h"
#include "model/ImageCodec.h"
#include "model/TrashIconState.h"
#include "platform/MacRoot.h"
#include "platform/Sha256.h"
#include "support/Bundles.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

// The appearance helper reads the catalog's files, so their bytes must not change when the catalog is made
// faster. data/DockIconCatalog-sha256.txt holds the digests of the files and Trash artwork that the catalog
// wrote for these apps and looks when every step still went through PNG bytes; it is not to be made anew from
// the current code unless the stored bytes are meant to change.
class TestDockIconCatalogBytes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filesKeepTheirBytes_data();
    void filesKeepTheirBytes();
    void pixelsInMemoryAreThoseTheirBytesDecodeTo();
    void trashFollowsItsInputsFromApplyToApply();

private:
    static QByteArray drawnIcon(int width, int height, const QColor& from, const QColor& to);
    static void makeApps();
    static QList<DockIconItem> dockItems();
    static QList<DockAppIcon> overrides(std::optional<int> radius);
    static QStringList expectedLines(const QString& look);
};

QByteArray TestDockIconCatalogBytes::drawnIcon(int width, int height, const QColor& from, const QColor& to)
{
    // A rounded plate with a gradient and a soft margin, so that shaping, plates and effects all show.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, width, height);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(width * 0.08, height * 0.1, width * 0.84, height * 0.8), width * 0.2,
                                height * 0.2);
        painter.setBrush(QColor(255, 255, 255, 140));
        painter.drawEllipse(QPointF(width * 0.5, height * 0.5), width * 0.18, height * 0.18);
    }
    return encodedImage(image);
}

void TestDockIconCatalogBytes::makeApps()
{
    makeBundle(QStringLiteral("/Applications/Flat.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.Flat")}}, QColor(40, 160, 90));
    const QList<std::tuple<QString, QString, QByteArray>> drawn{
        {QStringLiteral("Large"), QStringLiteral("com.example.large"),
         drawnIcon(1024, 1024, QColor(250, 120, 30), QColor(30, 60, 220))},
        {QStringLiteral("Wide"), QStringLiteral("com.example.wide"),
         drawnIcon(300, 180, QColor(200, 30, 90, 200), QColor(240, 240, 40))},
    };
    for (const auto& [name, identifier, png] : drawn) {
        const QString path = QStringLiteral("/Applications/%1.app").arg(name);
        makeBundle(path, {{QStringLiteral("CFBundleIdentifier"), identifier},
                          {QStringLiteral("CFBundleIconFile"), QStringLiteral("AppIcon.png")}});
        QFile file(MacRoot::path(path + QStringLiteral("/Contents/Resources/AppIcon.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png);
    }
    makeBundle(QStringLiteral("/Applications/Plain.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.plain")}});
}

QList<DockIconItem> TestDockIconCatalogBytes::dockItems()
{
    const auto item = [](const QString& identifier, const QString& path) {
        return DockIconItem{identifier.toLower(), identifier, path, QStringLiteral("Pinned"), identifier};
    };
    return {item(QStringLiteral("com.example.Flat"), QStringLiteral("/Applications/Flat.app")),
            item(QStringLiteral("com.example.large"), QStringLiteral("/Applications/Large.app")),
            item(QStringLiteral("com.example.wide"), QStringLiteral("/Applications/Wide.app")),
            item(QStringLiteral("com.example.plain"), QStringLiteral("/Applications/Plain.app")),
            item(QStringLiteral("com.example.flat"), QStringLiteral("/Applications/Large.app")),
            item(QStringLiteral("com.example.Mine"), QStringLiteral("/Applications/Flat.app"))};
}

QList<DockAppIcon> TestDockIconCatalogBytes::overrides(std::optional<int> radius)
{
    return {DockAppIcon{QStringLiteral("com.example.Mine"), QStringLiteral("Mine"),
                        DockArtwork{QStringLiteral("Mine"), drawnIcon(700, 700, QColor(20, 200, 200), Qt::black)},
                        radius},
            DockAppIcon{QStringLiteral("com.example.Away"), QStringLiteral("Away"),
                        DockArtwork{QStringLiteral("Away"), drawnIcon(200, 200, Qt::magenta, QColor(0, 0, 0, 60))}}};
}

QStringList TestDockIconCatalogBytes::expectedLines(const QString& look)
{
    QFile file(QFINDTESTDATA("engine/data/DockIconCatalog-sha256.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    const QString prefix = look + QLatin1Char('\t');
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(prefix.toUtf8()))
            lines.append(QString::fromUtf8(line));
    }
    return lines;
}

void TestDockIconCatalogBytes::filesKeepTheirBytes_data()
{
    QTest::addColumn<std::optional<IconTheme::Effect>>("effect");
    QTest::addColumn<int>("radius");
    QTest::addColumn<std::optional<int>>("ownRadius");
    QTest::addColumn<bool>("customTrash");
    QTest::addRow("sepia icons with rounded corners")
        << std::optional(IconTheme::Effect::sepia) << 40 << std::optional<int>() << false;
    QTest::addRow("hue-shifted icons on a plate under a negative radius")
        << std::optional(IconTheme::Effect::hue) << -30 << std::optional<int>() << true;
    QTest::addRow("black and white icons in circles")
        << std::optional(IconTheme::Effect::grayscale) << 100 << std::optional<int>() << false;
    QTest::addRow("tinted icons with the override's own radius")
        << std::optional(IconTheme::Effect::tint) << 0 << std::optional(-70) << false;
    QTest::addRow("saturated icons without shaping")
        << std::optional(IconTheme::Effect::saturation) << 0 << std::optional<int>() << true;
    QTest::addRow("original colours with rounded corners")
        << std::optional(IconTheme::Effect::original) << 25 << std::optional<int>() << false;
    QTest::addRow("no theme, shaped by the override alone")
        << std::optional<IconTheme::Effect>() << 0 << std::optional(60) << true;
}

void TestDockIconCatalogBytes::filesKeepTheirBytes()
{
    QFETCH(std::optional<IconTheme::Effect>, effect);
    QFETCH(int, radius);
    QFETCH(std::optional<int>, ownRadius);
    QFETCH(bool, customTrash);
    TestRoot root;
    makeApps();
    DockThemeDetails details;
    details.allIconRadiusPercent = radius;
    if (effect) {
        details.iconTheme = IconTheme{};
        details.iconTheme->effect = *effect;
        details.iconTheme->hue = 120;
    }
    details.appIcons = overrides(ownRadius);
    if (customTrash)
        details.trashFull = DockArtwork{QStringLiteral("Bin"), drawnIcon(256, 256, Qt::yellow, Qt::darkGreen)};
    QTemporaryDir catalog;
    const Result<DockIconCatalog::Prepared> result = DockIconCatalog::write(details, dockItems(), catalog.path());
    QVERIFY(result);

    const QString look = QString::fromUtf8(QTest::currentDataTag());
    QStringList lines;
    for (const QString& name : QDir(catalog.path()).entryList(QDir::Files, QDir::Name)) {
        QFile file(catalog.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        lines.append(look + QLatin1Char('\t') + name + QLatin1Char('\t') + Sha256::hex(file.readAll()));
    }
    for (const std::optional<DockArtwork>& trash : {result->details.trashEmpty, result->details.trashFull}) {
        QVERIFY(trash);
        lines.append(look + QLatin1Char('\t') + trash->name + QLatin1Char('\t') + Sha256::hex(trash->data));
    }
    lines.append(look + QStringLiteral("\tskipped\t") + QString::number(result->skipped));
    if (qEnvironmentVariableIsSet("DV_PRINT_CATALOG_DIGESTS")) {
        for (const QString& line : lines)
            std::printf("%s\n", qPrintable(line));
    }
    QCOMPARE(lines, expectedLines(look));
}

// The catalog keeps each icon in memory from step to step where it once encoded and decoded it; for every pixel
// value, the conversion it makes in place of the round trip gives the same pixels.
void TestDockIconCatalogBytes::pixelsInMemoryAreThoseTheirBytesDecodeTo()
{
    // Each colour value against each alpha; 384 wide, as the catalog's bitmaps, with the pairs spread over rows.
    QImage premultiplied(384, 256 * 256 / 384 + 1, QImage::Format_RGBA8888_Premultiplied);
    QImage straight(premultiplied.size(), QImage::Format_RGBA8888);
    premultiplied.fill(Qt::transparent);
    straight.fill(Qt::transparent);
    for (int pair = 0; pair < 256 * 256; ++pair) {
        const int value = pair % 256;
        const int alpha = pair / 256;
        uchar* p = premultiplied.scanLine(pair / 384) + 4 * (pair % 384);
        p[0] = uchar(std::min(value, alpha));
        p[1] = uchar(std::min(255 - value, alpha));
        p[2] = uchar(value * alpha / 255);
        p[3] = uchar(alpha);
        uchar* s = straight.scanLine(pair / 384) + 4 * (pair % 384);
        s[0] = uchar(value);
        s[1] = uchar(255 - value);
        s[2] = uchar((value * 7) % 256);
        s[3] = uchar(alpha);
    }
    // The drawn bitmap, as the theme and the shaping read it.
    const std::optional<QImage> drawn =
        ImageCodec::decode(ImageCodec::encodePng(premultiplied).value(), ImageCodec::Orientation::stored);
    QVERIFY(drawn);
    QCOMPARE(*drawn, premultiplied.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(drawn->format(), QImage::Format_ARGB32);
    // A theme's output, as the shaping premultiplies it.
    const std::optional<QImage> themed =
        ImageCodec::thumbnail(ImageCodec::encodePng(straight).value(), 512, ImageCodec::Orientation::stored);
    QVERIFY(themed);
    QCOMPARE(themed->convertToFormat(QImage::Format_RGBA8888_Premultiplied),
             straight.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
}

void TestDockIconCatalogBytes::trashFollowsItsInputsFromApplyToApply()
{
    TestRoot root;
    const QString resources = QStringLiteral("/System/Library/CoreServices/Dock.app/Contents/Resources/");
    QVERIFY(QDir().mkpath(MacRoot::path(resources)));
    const auto systemTrash = [&](const QColor& colour) {
        QFile file(MacRoot::path(resources + QStringLiteral("s-trashempty@2x.png")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(drawnIcon(256, 256, colour, Qt::white));
    };
    const auto apply = [](const DockThemeDetails& details) {
        QTemporaryDir catalog;
        const Result<DockIconCatalog::Prepared> result = DockIconCatalog::write(details, {}, catalog.path());
        return result ? result->details.trashEmpty : std::nullopt;
    };
    // What the Trash comes to without the catalog: the artwork of the system's image, themed and shaped.
    const auto expected = [](const DockThemeDetails& details) {
        const DockArtwork source =
            DockIconItem::artwork(TrashIconStates::image(TrashIconState::empty, false), QStringLiteral("Empty Trash"))
                .value();
        const DockArtwork themed = details.iconTheme ? details.iconTheme->render(source).value() : source;
        return themed.shaped(details.allIconRadiusPercent.value_or(0)).value();
    };

    systemTrash(Qt::red);
    DockThemeDetails details;
    details.allIconRadiusPercent = 30;
    details.iconTheme = IconTheme{};
    details.iconTheme->effect = IconTheme::Effect::sepia;
    QCOMPARE(apply(details), expected(details));
    QCOMPARE(apply(details), expected(details));
    details.iconTheme->intensity = 0.2;
    QCOMPARE(apply(details), expected(details));
    details.allIconRadiusPercent = -40;
    QCOMPARE(apply(details), expected(details));
    systemTrash(Qt::blue);
    QCOMPARE(apply(details), expected(details));
    details.iconTheme.reset();
    QCOMPARE(apply(details), expected(details));
}

QTEST_GUILESS_MAIN(TestDockIconCatalogBytes)
#include "tst_DockIconCatalogBytes.moc"
