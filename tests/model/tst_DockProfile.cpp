/*
 * Checks how a DockProfile is written as JSON and which JSON texts it can be read from. Two tests
 * start from a profile value and follow it outwards; the table test starts from raw text. There
 * profileJson joins an id and a body into one object, decoding_data lists the texts with the
 * expected outcome, and decoding parses each and passes the object to DockProfile::fromJson.
 * Writing the ids as text lets the table hold forms that a QUuid could never produce.
 */
#include "model/DockProfile.h"
#include "model/Json.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Must stay in upper case: decoding searches the upper-cased JSON for it, so with a lower-case
// letter here that search would find nothing and the id comparison would be skipped.
const char* const sampleId = "0F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A97";

// The id goes in as it stands, so callers add the JSON quotes themselves; that is how 42 and null
// can be tried as ids.
QByteArray profileJson(const QByteArray& id, const QByteArray& rest = R"("name":"Work","style":{"glass":"clear"})")
{
    return "{\"id\":" + id + ',' + rest + '}';
}

} // namespace

class TestDockProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void idIsWrittenInUpperCase();
    void roundTrip();
    void decoding_data();
    void decoding();
};

void TestDockProfile::idIsWrittenInUpperCase()
{
    const QUuid id = QUuid::fromString(QLatin1String("{0f8e2c4a-9b1d-4e7f-a3c5-6d2b8e1f0a97}"));
    const DockProfile profile{id, QStringLiteral("Work"), DockStyle{}};
    const QJsonObject object = profile.toJson();
    QCOMPARE(object.value(QStringLiteral("id")).toString(), QLatin1String(sampleId));
    QCOMPARE(object.keys(), (QStringList{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("style")}));
    QCOMPARE(object.value(QStringLiteral("style")).toObject(), DockStyle{}.toJson());

    for (int i = 0; i < 20; ++i) {
        const QString text = DockProfile::idText(QUuid::createUuid());
        QCOMPARE(text.size(), 36);
        QCOMPARE(text, text.toUpper());
        QVERIFY(DockProfile::idFromText(text).has_value());
    }
}

void TestDockProfile::roundTrip()
{
    DockStyle style;
    style.radius = 26;
    style.glass = Glass::opaque;
    style.runningIndicators = false;
    const DockProfile profile{QUuid::createUuid(), QStringLiteral("Läufer “quoted” 🚀"), style};
    const std::optional<QByteArray> bytes = Json::encode(profile.toJson());
    QVERIFY(bytes);
    const std::optional<DockProfile> decoded = DockProfile::fromJson(*Json::parseObject(*bytes));
    QVERIFY(decoded);
    // Equality is tested first; the id and name comparisons after it would catch an operator that
    // ignored one of those fields.
    QVERIFY(*decoded == profile);
    QCOMPARE(decoded->id, profile.id);
    QCOMPARE(decoded->name, profile.name);
}

void TestDockProfile::decoding_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");

    const QByteArray id = QByteArray("\"") + sampleId + '"';
    QTest::addRow("complete profile") << profileJson(id) << true;
    QTest::addRow("lower-case id") << profileJson(QByteArray(id).toLower()) << true;
    // QUuid::fromString answers a failed parse with the nil id, so this row shows that a written
    // nil id is told apart from a failure.
    QTest::addRow("nil id") << profileJson(R"("00000000-0000-0000-0000-000000000000")") << true;
    QTest::addRow("unknown keys ignored") << profileJson(id, R"("name":"W","style":{"glass":"system"},"x":1)") << true;
    QTest::addRow("empty name") << profileJson(id, R"("name":"","style":{"glass":"system"})") << true;

    QTest::addRow("id in braces") << profileJson(R"("{0F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A97}")") << false;
    QTest::addRow("id without hyphens") << profileJson(R"("0F8E2C4A9B1D4E7FA3C56D2B8E1F0A97")") << false;
    QTest::addRow("id one digit short") << profileJson(R"("0F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A9")") << false;
    QTest::addRow("id one digit long") << profileJson(R"("0F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A977")") << false;
    // Still 36 characters with four hyphens, so length and hyphen count alone can't refuse it.
    QTest::addRow("id with a hyphen moved") << profileJson(R"("0F8E2C4-A9B1D-4E7F-A3C5-6D2B8E1F0A97")") << false;
    QTest::addRow("id with a non-hex digit") << profileJson(R"("0F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A9G")") << false;
    QTest::addRow("id with a space") << profileJson(R"(" F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A97")") << false;
    // The two bytes are U+0660, a digit to Unicode but not to hexadecimal. The literal is split
    // because the hex escape would otherwise run on into the F and 8 that follow.
    QTest::addRow("id with an Arabic-Indic digit") << profileJson("\"\xD9\xA0"
                                                                  "F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A97\"")
                                                   << false;
    QTest::addRow("id empty") << profileJson(R"("")") << false;
    QTest::addRow("id as a number") << profileJson("42") << false;
    QTest::addRow("id null") << profileJson("null") << false;
    QTest::addRow("id missing") << QByteArray(R"({"name":"Work","style":{"glass":"clear"}})") << false;
    QTest::addRow("name missing") << profileJson(id, R"("style":{"glass":"clear"})") << false;
    QTest::addRow("name as a number") << profileJson(id, R"("name":1,"style":{"glass":"clear"})") << false;
    QTest::addRow("style missing") << profileJson(id, R"("name":"Work")") << false;
    QTest::addRow("style null") << profileJson(id, R"("name":"Work","style":null)") << false;
    QTest::addRow("style without glass") << profileJson(id, R"("name":"Work","style":{"radius":4})") << false;
    QTest::addRow("style with unknown glass")
        << profileJson(id, R"("name":"Work","style":{"glass":"frosted"})") << false;
    QTest::addRow("style with broken layout")
        << profileJson(id, R"("name":"Work","style":{"glass":"clear","layout":{"size":64}})") << false;
}

void TestDockProfile::decoding()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    const std::optional<QJsonObject> object = Json::parseObject(json);
    // A text that isn't a JSON object stops the row here, so a false outcome below comes from
    // fromJson.
    QVERIFY2(object, json.constData());
    const std::optional<DockProfile> profile = DockProfile::fromJson(*object);
    QCOMPARE(profile.has_value(), decodes);
    // Upper-casing the JSON lets the lower-case row match as well; the nil row doesn't contain the
    // sample and is skipped.
    if (profile && json.toUpper().contains(sampleId))
        QCOMPARE(DockProfile::idText(profile->id), QString::fromLatin1(sampleId));
}

QTEST_GUILESS_MAIN(TestDockProfile)
#include "tst_DockProfile.moc"
