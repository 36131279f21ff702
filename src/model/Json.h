#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// The one JSON form of the look records: keys are field names, required keys must be present with the right
// type, optional keys may be missing or null, unknown keys are ignored and nothing is range-tested: a whole number
// too large for an int is held at the nearest end of the int range, which the records' valid tests refuse.
// A JsonReader collects the first failure; a record's decoder returns nothing once ok() is false.
class JsonReader
{
public:
    explicit JsonReader(const QJsonValue& value);

    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }

    double real(const char* key);
    std::optional<double> optionalReal(const char* key);
    int integer(const char* key);
    std::optional<int> optionalInteger(const char* key);
    // A whole number that must fit an int exactly, for identifiers that no clamped value may stand for.
    std::optional<int> optionalExactInteger(const char* key);
    bool boolean(const char* key);
    std::optional<bool> optionalBoolean(const char* key);
    QString string(const char* key);
    std::optional<QString> optionalString(const char* key);
    QByteArray base64(const char* key);
    std::optional<QByteArray> optionalBase64(const char* key);
    // The raw value of a nested record; an undefined value (and a failure) when missing.
    QJsonValue required(const char* key);
    std::optional<QJsonValue> optional(const char* key);

    // Decodes a nested record through its fromJson; a failure there fails this reader.
    template <class T> T nested(const char* key)
    {
        std::optional<T> value = T::fromJson(required(key));
        if (!value) {
            fail();
            return T();
        }
        return *value;
    }
    template <class T> std::optional<T> optionalNested(const char* key)
    {
        std::optional<QJsonValue> raw = optional(key);
        if (!raw)
            return std::nullopt;
        std::optional<T> value = T::fromJson(*raw);
        if (!value)
            fail();
        return value;
    }

private:
    QJsonObject m_object;
    bool m_ok = true;
};

namespace Json {

// A JSON integer as the records hold them: a finite whole number, clamped to the int range.
std::optional<int> toInteger(const QJsonValue& value);
// A finite whole number inside the int range; nothing for one outside it.
std::optional<int> toExactInteger(const QJsonValue& value);

// True when the tree holds no infinite or NaN number (those have no JSON form).
bool finite(const QJsonValue& value);

// Compact output; nothing when the tree holds a non-finite number.
std::optional<QByteArray> encode(const QJsonObject& object);
std::optional<QByteArray> encode(const QJsonArray& array);

// Parses bytes that must hold one object or one array; nothing for anything else.
std::optional<QJsonObject> parseObject(const QByteArray& bytes);
std::optional<QJsonArray> parseArray(const QByteArray& bytes);

inline void insertOptional(QJsonObject& object, const char* key, const std::optional<double>& value)
{
    if (value)
        object.insert(QLatin1String(key), *value);
}
inline void insertOptional(QJsonObject& object, const char* key, const std::optional<int>& value)
{
    if (value)
        object.insert(QLatin1String(key), *value);
}
inline void insertOptional(QJsonObject& object, const char* key, const std::optional<bool>& value)
{
    if (value)
        object.insert(QLatin1String(key), *value);
}
inline void insertOptional(QJsonObject& object, const char* key, const std::optional<QString>& value)
{
    if (value)
        object.insert(QLatin1String(key), *value);
}
inline QJsonValue base64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace Json
