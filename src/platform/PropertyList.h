#pragma once

#include <QByteArray>
#include <QVariant>
#include <optional>

// XML property lists as QVariant trees: bool, qlonglong, double, QString, QByteArray (data), QDateTime (date),
// QVariantList (array) and QVariantMap (dictionary).
namespace PropertyList {

std::optional<QVariant> fromXml(const QByteArray& xml);
// Returns nothing when the value holds a type a property list cannot carry.
std::optional<QByteArray> toXml(const QVariant& value);

// A number as property lists see it: Booleans, integers and reals; nothing for other types.
std::optional<double> number(const QVariant& value);
bool isNumber(const QVariant& value);
// The finite integer or real under key; nothing for a Boolean, another type, infinity or NaN.
std::optional<double> finiteNumber(const QVariantMap& map, const QString& key);

enum class Booleans
{
    Apart,     // a Boolean equals only a Boolean
    AreNumbers // a Boolean equals the number 0 or 1, as object equality on the Mac has it
};
// Equality by property-list type: 1 and 1.0 are equal numbers; arrays and dictionaries element by element.
bool equal(const QVariant& a, const QVariant& b, Booleans booleans = Booleans::Apart);

} // namespace PropertyList
