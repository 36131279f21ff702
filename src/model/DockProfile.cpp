/*
 * Converts a saved Dock look to and from JSON, with strict checks on the text form of its id.
 */
#include "DockProfile.h"

#include "Json.h"

QString DockProfile::idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> DockProfile::idFromText(const QString& text)
{
    // The form is checked by hand because QUuid::fromString() also accepts braces and reports bad
    // text only as a null id. The length comes first, so hyphens can be expected at positions 8,
    // 13, 18 and 23.
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
        if (hyphen ? c != u'-' : !hex)
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

QJsonObject DockProfile::toJson() const
{
    return {
        {QStringLiteral("id"), idText(id)},
        {QStringLiteral("name"), name},
        {QStringLiteral("style"), style.toJson()},
    };
}

std::optional<DockProfile> DockProfile::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    DockProfile profile;
    const std::optional<QUuid> id = idFromText(reader.string("id"));
    if (!id)
        reader.fail();
    // The null id is only a filler; the failed reader rejects the profile below.
    profile.id = id.value_or(QUuid());
    profile.name = reader.string("name");
    profile.style = reader.nested<DockStyle>("style");
    if (!reader.ok())
        return std::nullopt;
    return profile;
}
