#include "model/ImageCodec.h"
#include "model/WidgetIconStyle.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<IconTheme>)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

IconTheme themed(IconTheme::Effect effect)
{
    IconTheme theme;
    theme.effect = effect;
    return theme;
}

QImage tile(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(30, 120, 220));
    return image;
}

} // namespace

class TestWidgetIconStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup() { m_root.reset(); }

    void publish_data();
    void publish();
    void everyPublishNotifies();
    void unusableStoredValues_data();
    void unusableStoredValues();
    void applyShapesAndThemes();
    void goneObserversAreForgotten();

private:
    std::unique_ptr<TestRoot> m_root;
};

void TestWidgetIconStyle::publish_data()
{
    QTest::addColumn<std::optional<IconTheme>>("theme");
    QTest::addColumn<std::optional<int>>("shape");
    QTest::addColumn<QByteArray>("stored"); // empty: the key is removed

    const std::optional<IconTheme> none;
    QTest::addRow("no theme, shape 0") << none << std::optional<int>(0) << QByteArray();
    QTest::addRow("nothing at all") << none << std::optional<int>() << QByteArray();
    QTest::addRow("original theme, shape 0")
        << std::optional<IconTheme>(themed(IconTheme::Effect::original)) << std::optional<int>(0) << QByteArray();
    QTest::addRow("shape 150") << none << std::optional<int>(150) << QByteArray();
    IconTheme future = themed(IconTheme::Effect::sepia);
    future.formatVersion = 2;
    QTest::addRow("invalid theme") << std::optional<IconTheme>(future) << std::optional<int>(20) << QByteArray();
    const IconTheme sepia = themed(IconTheme::Effect::sepia);
    QTest::addRow("sepia, shape 0") << std::optional<IconTheme>(sepia) << std::optional<int>(0)
                                    << QJsonDocument(QJsonObject{{QStringLiteral("theme"), sepia.toJson()},
                                                                 {QStringLiteral("shape"), 0}})
                                           .toJson(QJsonDocument::Compact);
    QTest::addRow("original theme, shape 40") << std::optional<IconTheme>(themed(IconTheme::Effect::original))
                                              << std::optional<int>(40) << QByteArray(R"({"shape":40})");
    QTest::addRow("shape -100") << none << std::optional<int>(-100) << QByteArray(R"({"shape":-100})");
}

void TestWidgetIconStyle::publish()
{
    QFETCH(std::optional<IconTheme>, theme);
    QFETCH(std::optional<int>, shape);
    QFETCH(QByteArray, stored);

    UserDefaults defaults = UserDefaults::standard();
    QVERIFY(defaults.set(WidgetIconStyle::key, QByteArray(R"({"shape":5})")).ok());
    WidgetIconStyle::publish(theme, shape);

    // Read back as another process would: from the file.
    UserDefaults reader(UserDefaults::applicationDomain());
    QVERIFY(reader.synchronize().ok());
    const std::optional<QByteArray> data = reader.data(WidgetIconStyle::key);
    if (stored.isEmpty()) {
        QVERIFY(!reader.contains(WidgetIconStyle::key));
        QVERIFY(!WidgetIconStyle::current().has_value());
        return;
    }
    QVERIFY(data.has_value());
    QCOMPARE(QJsonDocument::fromJson(*data), QJsonDocument::fromJson(stored));
    const std::optional<WidgetIconStyle> current = WidgetIconStyle::current();
    QVERIFY(current.has_value());
    QCOMPARE(current->shape, shape.value_or(0));
    QCOMPARE(current->theme.has_value(), theme && theme->effect != IconTheme::Effect::original);
}

void TestWidgetIconStyle::everyPublishNotifies()
{
    DistributedNotificationCenter center;
    QVERIFY(center.observe(WidgetIconStyle::changed));
    QSignalSpy spy(&center, &DistributedNotificationCenter::notified);

    WidgetIconStyle::publish(themed(IconTheme::Effect::grayscale), 10); // stores
    QTRY_COMPARE(spy.count(), 1);
    WidgetIconStyle::publish(themed(IconTheme::Effect::grayscale), 10); // the same again
    QTRY_COMPARE(spy.count(), 2);
    WidgetIconStyle::publish(std::nullopt, 0); // removes
    QTRY_COMPARE(spy.count(), 3);
    QCOMPARE(spy.at(2).at(0).toString(), QStringLiteral("local.varnokit.widget-icon-style"));

    // Other names are not delivered to this observer.
    DistributedNotificationCenter::post(QStringLiteral("local.varnokit.other"));
    WidgetIconStyle::publish(std::nullopt, 0);
    QTRY_COMPARE(spy.count(), 4);
    QCOMPARE(spy.at(3).at(0).toString(), WidgetIconStyle::changed);
}

void TestWidgetIconStyle::unusableStoredValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addRow("not JSON") << QVariant(QByteArray("{shape"));
    QTest::addRow("shape edited to 101") << QVariant(QByteArray(R"({"shape":101})"));
    QTest::addRow("no shape") << QVariant(QByteArray(R"({"theme":null})"));
    QTest::addRow("original style") << QVariant(QByteArray(R"({"shape":0})"));
    QTest::addRow("a string instead of data") << QVariant(QStringLiteral(R"({"shape":30})"));
}

void TestWidgetIconStyle::unusableStoredValues()
{
    QFETCH(QVariant, value);
    QVERIFY(UserDefaults::standard().set(WidgetIconStyle::key, value).ok());
    QVERIFY(!WidgetIconStyle::current().has_value());
}

void TestWidgetIconStyle::applyShapesAndThemes()
{
    // A negative shape puts the tile on a backing plate: the corners are filled.
    const QImage plain = tile(64);
    const QImage plated = WidgetIconStyle{std::nullopt, -30}.apply(plain);
    QVERIFY(!plated.isNull());
    QVERIFY(plated != plain);

    // A positive shape rounds the corners off.
    const QImage rounded = WidgetIconStyle{std::nullopt, 40}.apply(plain);
    QCOMPARE(rounded.pixelColor(0, 0).alpha(), 0);

    // A tile too large for theming keeps its pixels when the theme cannot render it.
    const QImage large = tile(1200);
    const QImage unthemed = WidgetIconStyle{themed(IconTheme::Effect::grayscale), 0}.apply(large);
    QCOMPARE(unthemed.size(), large.size());
    QCOMPARE(unthemed.pixelColor(600, 600), QColor(30, 120, 220));

    // Sepia without shaping changes the colours and keeps the size.
    const QImage sepia = WidgetIconStyle{themed(IconTheme::Effect::sepia), 0}.apply(plain);
    QCOMPARE(sepia.size(), plain.size());
    QVERIFY(sepia.pixelColor(32, 32) != QColor(30, 120, 220));
    const DockArtwork rendered = themed(IconTheme::Effect::sepia)
                                     .render(DockArtwork{QStringLiteral("Widget"), *ImageCodec::encodePng(plain)})
                                     .value();
    QCOMPARE(sepia.pixelColor(32, 32),
             ImageCodec::decode(rendered.data, ImageCodec::Orientation::stored)->pixelColor(32, 32));

    // No image to encode: the input comes back.
    const WidgetIconStyle shaped{std::nullopt, 40};
    QVERIFY(shaped.apply(QImage()).isNull());
}

void TestWidgetIconStyle::goneObserversAreForgotten()
{
    // A socket left behind by a process that is gone (bound, nobody listening) is removed by the next post.
    DistributedNotificationCenter live;
    QVERIFY(live.observe(WidgetIconStyle::changed));
    QSignalSpy spy(&live, &DistributedNotificationCenter::notified);
    const QString stale = DistributedNotificationCenter::folder() + QStringLiteral("/1-gone.socket");
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])"), stale});
    QVERIFY(python.waitForFinished(10000));
    QCOMPARE(python.exitCode(), 0);
    QVERIFY(QFileInfo(stale).exists());
    DistributedNotificationCenter::post(WidgetIconStyle::changed);
    QVERIFY(!QFileInfo(stale).exists());
    QTRY_COMPARE(spy.count(), 1);

    // A folder that others may enter is not used.
    QFile::setPermissions(DistributedNotificationCenter::folder(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    DistributedNotificationCenter refused;
    QVERIFY(!refused.observe(WidgetIconStyle::changed));
    DistributedNotificationCenter::post(WidgetIconStyle::changed);
    QTest::qWait(50);
    QCOMPARE(spy.count(), 1);
}

QTEST_GUILESS_MAIN(TestWidgetIconStyle)
#include "tst_WidgetIconStyle.moc"
