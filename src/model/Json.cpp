/*
 * Reads typed fields out of JSON objects, and parses, checks and writes whole JSON documents. A
 * JsonReader takes one object, and its getters look keys up through required() or optional(), then
 * test the type. A failure clears one shared flag that no later call sets again, so a decoder can
 * read its fields in any order and test ok() once at the end. Until then the values returned after
 * a failure are only placeholders. The functions in Json know nothing of the reader; it borrows
 * their integer conversions.
 */
#include "Json.h"

#include "platform/Numbers.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <climits>
#include <cmath>

JsonReader::JsonReader(const QJsonValue& value)
{
    // A value that is not an object leaves m_object empty, so later lookups find nothing and the
    // reader stays failed even if only optional keys are asked for.
    if (value.isObject())
        m_object = value.toObject();
    else
        m_ok = false;
}

QJsonValue JsonReader::required(const char* key)
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    // A null counts as missing. The value is still returned, so callers test its type as well and
    // hand back a default of their own.
    if (value.isUndefined() || value.isNull())
        m_ok = false;
    return value;
}

std::optional<QJsonValue> JsonReader::optional(const char* key)
{
    // Missing and null look alike to the caller, and neither is a failure.
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

double JsonReader::real(const char* key)
{
    const QJsonValue value = required(key);
    if (!value.isDouble()) {
        m_ok = false;
        return 0;
    }
    return value.toDouble();
}

std::optional<double> JsonReader::optionalReal(const char* key)
{
    std::optional<QJsonValue> value = optional(key);
    if (!value)
        return std::nullopt;
    // A key that is present with the wrong type fails the whole reader; it is not treated as
    // absent.
    if (!value->isDouble()) {
        m_ok = false;
        return std::nullopt;
    }
    return value->toDouble();
}

int JsonReader::integer(const char* key)
{
    // A missing key arrives as an undefined value, which toInteger() refuses because it is not a
    // number.
    std::optional<int> value = Json::toInteger(required(key));
    if (!value) {
        m_ok = false;
        return 0;
    }
    return *value;
}

std::optional<int> JsonReader::optionalInteger(const char* key)
{
    std::optional<QJsonValue> raw = optional(key);
    if (!raw)
        return std::nullopt;
    std::optional<int> value = Json::toInteger(*raw);
    if (!value)
        m_ok = false;
    return value;
}

std::optional<int> JsonReader::optionalExactInteger(const char* key)
{
    std::optional<QJsonValue> raw = optional(key);
    if (!raw)
        return std::nullopt;
    // Unlike optionalInteger(), 3000000000 fails the reader here instead of becoming 2147483647.
    std::optional<int> value = Json::toExactInteger(*raw);
    if (!value)
        m_ok = false;
    return value;
}

bool JsonReader::boolean(const char* key)
{
    const QJsonValue value = required(key);
    if (!value.isBool()) {
        m_ok = false;
        return false;
    }
    return value.toBool();
}

std::optional<bool> JsonReader::optionalBoolean(const char* key)
{
    std::optional<QJsonValue> value = optional(key);
    if (!value)
        return std::nullopt;
    if (!value->isBool()) {
        m_ok = false;
        return std::nullopt;
    }
    return value->toBool();
}

QString JsonReader::string(const char* key)
{
    const QJsonValue value = required(key);
    if (!value.isString()) {
        m_ok = false;
        return {};
    }
    return value.toString();
}

std::optional<QString> JsonReader::optionalString(const char* key)
{
    std::optional<QJsonValue> value = optional(key);
    if (!value)
        return std::nullopt;
    if (!value->isString()) {
        m_ok = false;
        return std::nullopt;
    }
    return value->toString();
}

static std::optional<QByteArray> decodeBase64(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QByteArray text = value.toString().toLatin1();
    // Without the abort flag, Qt skips characters outside the Base64 alphabet and decodes the
    // rest, so damaged text would pass as shorter data.
    QByteArray::FromBase64Result result =
        QByteArray::fromBase64Encoding(text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

QByteArray JsonReader::base64(const char* key)
{
    std::optional<QByteArray> bytes = decodeBase64(required(key));
    if (!bytes) {
        m_ok = false;
        return {};
    }
    return *bytes;
}

std::optional<QByteArray> JsonReader::optionalBase64(const char* key)
{
    std::optional<QJsonValue> raw = optional(key);
    if (!raw)
        return std::nullopt;
    std::optional<QByteArray> bytes = decodeBase64(*raw);
    // Only text that is present and does not decode counts as a failure; a missing key has already
    // returned above.
    if (!bytes)
        m_ok = false;
    return bytes;
}

std::optional<int> Json::toInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Infinity equals its own truncation, so the finiteness test is what keeps it out. 3.0 passes
    // as 3 and 2.5 gives nothing.
    if (!std::isfinite(number) || std::trunc(number) != number)
        return std::nullopt;
    // Clamping keeps the number's sign and size visible to a later range test: 3000000000 becomes
    // 2147483647.
    return Numbers::clampedInt(number, INT_MIN, INT_MAX);
}

std::optional<int> Json::toExactInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    std::optional<std::int64_t> whole = Numbers::exactInteger(value.toDouble(), INT_MIN, INT_MAX);
    if (!whole)
        return std::nullopt;
    // The cast loses nothing, since exactInteger() was given the int range as its bounds.
    return static_cast<int>(*whole);
}

// Walks the tree depth first and stops at the first bad number. Strings, booleans, null and empty
// containers count as finite.
bool Json::finite(const QJsonValue& value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble());
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            if (!finite(item))
                return false;
        }
    } else if (value.isObject()) {
        // Kept in a local so that begin() and end() belong to the same object; two toObject()
        // calls would give iterators of different temporaries.
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!finite(it.value()))
                return false;
        }
    }
    return true;
}

std::optional<QByteArray> Json::encode(const QJsonObject& object)
{
    // Tested first because Qt writes infinity and NaN as null, which a reader would later take for
    // a missing key.
    if (!finite(object))
        return std::nullopt;
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<QByteArray> Json::encode(const QJsonArray& array)
{
    if (!finite(array))
        return std::nullopt;
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QJsonObject> Json::parseObject(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // The parse error and the top-level type are separate tests: "[1]" parses without error but is
    // no object, so it gives nothing here and succeeds in parseArray().
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QJsonArray> Json::parseArray(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}
