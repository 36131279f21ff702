/*
 * Converts between XML property lists and QVariant trees through libplist, and compares the values
 * found in them. Reading goes from fromXml to fromNode, which recurses through arrayValue and
 * dictValue; writing goes from toXml to toNode, which calls itself for children. Both directions
 * are all or nothing: one value that cannot be carried makes the whole result empty instead of
 * leaving a gap. The number helpers and equal work on the finished QVariants and never touch
 * libplist.
 */
#include "PropertyList.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <plist/plist.h>

namespace {

// Property-list dates count seconds from 2001-01-01 00:00 UTC.
const QDateTime& referenceDate()
{
    // Built on the first call and then shared; dateValue adds to it and toNode measures from it,
    // so both directions use the same zero point.
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return date;
}

// A string read with its length. libplist asserts when one holds a NUL, and no property-list text can carry one, so
// such a string reads as nothing. (Keys cannot hold one: fromXml refuses every raw NUL byte, and libplist decodes no
// character reference to it.)
std::optional<QString> stringValue(plist_t node)
{
    uint64_t length = 0;
    const char* bytes = plist_get_string_ptr(node, &length);
    // A node without bytes reads as an empty string, not as a failure, so the rest of the document
    // survives.
    if (!bytes)
        return QString();
    // The size is tested first because the length is then narrowed to the signed qsizetype that
    // QString takes.
    if (length > uint64_t(std::numeric_limits<qsizetype>::max()) || std::memchr(bytes, 0, size_t(length)))
        return std::nullopt;
    return QString::fromUtf8(bytes, qsizetype(length));
}

// A C string for libplist; nothing when a NUL would cut it short.
std::optional<QByteArray> cString(const QString& text)
{
    // The C string ends at the first NUL, so a text of "a", NUL, "b" would be stored as just "a".
    // The callers turn this empty result into a failed conversion.
    if (text.contains(QChar(0)))
        return std::nullopt;
    return text.toUtf8();
}

// Declared ahead because arrayValue and dictValue call it for their children while it calls them
// for containers.
std::optional<QVariant> fromNode(plist_t node, int depth);

QVariant keyValue(plist_t node)
{
    char* text = nullptr;
    plist_get_key_val(node, &text);
    QString value = QString::fromUtf8(text ? text : "");
    // libplist hands over an allocated copy of the text, so it is freed here once QString has its
    // own; free accepts the null left when there was no text.
    std::free(text);
    return QVariant(value);
}

QVariant dataValue(plist_t node)
{
    char* bytes = nullptr;
    uint64_t length = 0;
    plist_get_data_val(node, &bytes, &length);
    // QByteArray copies the bytes, which lets the buffer from libplist be freed right after.
    QByteArray value(bytes, static_cast<qsizetype>(length));
    std::free(bytes);
    return QVariant(value);
}

QVariant dateValue(plist_t node)
{
    int32_t seconds = 0;
    int32_t micro = 0;
    plist_get_date_val(node, &seconds, &micro);
    // Seconds are widened to 64 bits before the multiplication, which would overflow 32 bits after
    // about 24 days. Microseconds are cut to whole milliseconds: 1 s and 2500 µs give 1002 ms.
    return QVariant(referenceDate().addMSecs(qint64(seconds) * 1000 + micro / 1000));
}

std::optional<QVariant> arrayValue(plist_t node, int depth)
{
    QVariantList list;
    const uint32_t count = plist_array_get_size(node);
    for (uint32_t i = 0; i < count; ++i) {
        // The item still belongs to the array, so it is not freed here; one unreadable item gives
        // up the whole array.
        std::optional<QVariant> item = fromNode(plist_array_get_item(node, i), depth + 1);
        if (!item)
            return std::nullopt;
        list.append(*item);
    }
    return QVariant(list);
}

std::optional<QVariant> dictValue(plist_t node, int depth)
{
    QVariantMap map;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    char* key = nullptr;
    plist_t item = nullptr;
    bool ok = true;
    // A null item marks the end. Each round receives a newly allocated key, but the item stays
    // owned by the dictionary.
    for (plist_dict_next_item(node, it, &key, &item); item; plist_dict_next_item(node, it, &key, &item)) {
        std::optional<QVariant> value = fromNode(item, depth + 1);
        if (value)
            map.insert(QString::fromUtf8(key ? key : ""), *value);
        else
            ok = false;
        // The key is released before the loop can break, so a failed value does not leak it.
        // Failure is only noted in ok, because the iterator must be freed as well before
        // returning.
        std::free(key);
        key = nullptr;
        if (!ok)
            break;
    }
    std::free(it);
    if (!ok)
        return std::nullopt;
    return QVariant(map);
}

std::optional<QVariant> fromNode(plist_t node, int depth)
{
    // The root has depth 0 and each container adds 1, so values down to depth 64 are read and one
    // at depth 65 fails the document. The limit bounds the recursion on deeply nested input.
    if (!node || depth > 64)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return QVariant(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // The 64 bits are taken over as a signed number, so 2^64 - 1 becomes -1, the reverse of
        // the cast toNode applies to signed integers.
        return QVariant(static_cast<qlonglong>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QVariant(value);
    }
    case PLIST_STRING: {
        std::optional<QString> value = stringValue(node);
        if (!value)
            return std::nullopt;
        return QVariant(*value);
    }
    case PLIST_KEY:
        return keyValue(node);
    case PLIST_DATA:
        return dataValue(node);
    case PLIST_DATE:
        return dateValue(node);
    case PLIST_ARRAY:
        return arrayValue(node, depth);
    case PLIST_DICT:
        return dictValue(node, depth);
    // Node types without a QVariant counterpart here fail the whole read.
    default:
        return std::nullopt;
    }
}

// Builds a node that the caller owns, or returns null when the value or anything inside it cannot
// be carried. The depth limit matches fromNode's, so nesting accepted here is also accepted on
// reading.
plist_t toNode(const QVariant& value, int depth)
{
    if (depth > 64)
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return plist_new_uint(static_cast<uint64_t>(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return plist_new_uint(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QString: {
        const std::optional<QByteArray> text = cString(value.toString());
        return text ? plist_new_string(text->constData()) : nullptr;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size()));
    }
    case QMetaType::QDateTime: {
        const qint64 ms = referenceDate().msecsTo(value.toDateTime());
        // Division and remainder both round towards zero, so the two parts share a sign: -1500 ms
        // becomes -1 s and -500000 µs, which dateValue adds up to -1500 ms again.
        return plist_new_date(static_cast<int32_t>(ms / 1000), static_cast<int32_t>((ms % 1000) * 1000));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        for (const QVariant& item : value.toList()) {
            plist_t child = toNode(item, depth + 1);
            if (!child) {
                // Children already appended belong to the array, so freeing it releases them too;
                // the failed child is null and needs nothing.
                plist_free(array);
                return nullptr;
            }
            plist_array_append_item(array, child);
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            const std::optional<QByteArray> key = cString(it.key());
            // A key that holds a NUL leaves child null, so a bad key and a bad value share the
            // cleanup below.
            plist_t child = key ? toNode(it.value(), depth + 1) : nullptr;
            if (!child) {
                plist_free(dict);
                return nullptr;
            }
            plist_dict_set_item(dict, key->constData(), child);
        }
        return dict;
    }
    default:
        return nullptr;
    }
}

} // namespace

// Parses, converts and frees in one go; the result keeps nothing of libplist's. The size limit
// keeps the length within the 32 bits that the parser takes.
std::optional<QVariant> PropertyList::fromXml(const QByteArray& xml)
{
    // A raw NUL is never well-formed XML; inside a key libplist would keep it but compare only the part before it.
    if (xml.isEmpty() || xml.size() > 0x7fffffff || xml.contains('\0'))
        return std::nullopt;
    plist_t node = nullptr;
    plist_from_xml(xml.constData(), static_cast<uint32_t>(xml.size()), &node);
    if (!node)
        return std::nullopt;
    std::optional<QVariant> value = fromNode(node, 0);
    // fromNode has copied each text and data block into Qt types, so the tree can go whether or
    // not the conversion worked.
    plist_free(node);
    return value;
}

// Also returns nothing for a text or key that holds a NUL and for nesting deeper than 64.
std::optional<QByteArray> PropertyList::toXml(const QVariant& value)
{
    plist_t node = toNode(value, 0);
    if (!node)
        return std::nullopt;
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    // Freed before the result is tested, so the failing path releases the tree as well.
    plist_free(node);
    if (!xml)
        return std::nullopt;
    QByteArray bytes(xml, static_cast<qsizetype>(length));
    std::free(xml);
    return bytes;
}

bool PropertyList::isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

std::optional<double> PropertyList::number(const QVariant& value)
{
    if (!isNumber(value))
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1.0 : 0.0;
    return value.toDouble();
}

std::optional<double> PropertyList::finiteNumber(const QVariantMap& map, const QString& key)
{
    const QVariant raw = map.value(key);
    // Booleans are refused before number() would turn them into 1 or 0. A missing key gives an
    // invalid QVariant, which number() refuses.
    if (raw.typeId() == QMetaType::Bool)
        return std::nullopt;
    const std::optional<double> value = number(raw);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

bool PropertyList::equal(const QVariant& a, const QVariant& b, Booleans booleans)
{
    const bool aBool = a.typeId() == QMetaType::Bool;
    const bool bBool = b.typeId() == QMetaType::Bool;
    // With Apart, true against 1 ends here as unequal. With AreNumbers it goes on to the number
    // comparison, where true counts as 1.0 and matches 1.
    if ((aBool || bBool) && booleans == Booleans::Apart)
        return aBool && bBool && a.toBool() == b.toBool();
    // Numbers compare as doubles whatever their stored type. A number against a text or a
    // container is unequal, and NaN does not equal itself.
    if (isNumber(a) || isNumber(b))
        return isNumber(a) && isNumber(b) && *number(a) == *number(b);
    // Both list types count as arrays, as they do in toNode, so a QStringList of "a" equals a
    // QVariantList holding the text "a".
    const bool aList = a.typeId() == QMetaType::QVariantList || a.typeId() == QMetaType::QStringList;
    const bool bList = b.typeId() == QMetaType::QVariantList || b.typeId() == QMetaType::QStringList;
    if (aList || bList) {
        if (!aList || !bList)
            return false;
        const QVariantList left = a.toList();
        const QVariantList right = b.toList();
        // Equal sizes are needed before the loop, which indexes right by the positions of left.
        if (left.size() != right.size())
            return false;
        for (qsizetype i = 0; i < left.size(); ++i) {
            if (!equal(left[i], right[i], booleans))
                return false;
        }
        return true;
    }
    if (a.typeId() == QMetaType::QVariantMap || b.typeId() == QMetaType::QVariantMap) {
        // At least one side is a dictionary here, so equal types mean that both are.
        if (a.typeId() != b.typeId())
            return false;
        const QVariantMap left = a.toMap();
        const QVariantMap right = b.toMap();
        // QVariantMap keeps its keys sorted, so insertion order does not matter. Once the keys
        // match, the lookup in right below always finds an entry.
        if (left.keys() != right.keys())
            return false;
        for (auto it = left.begin(); it != left.end(); ++it) {
            if (!equal(it.value(), right.value(it.key()), booleans))
                return false;
        }
        return true;
    }
    // Texts, data, dates and other remaining types must have the same type and value: the text "1"
    // is not the data "1".
    return a.typeId() == b.typeId() && a == b;
}
