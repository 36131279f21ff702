/*
 * Derives one Dock look from another by copying the value and clearing or replacing parts, and
 * turns a look into JSON and back. requiresPatch separates looks that need native changes from
 * those that do not, and runtimeAppearance and appearanceWithoutTint rest on its answer. The
 * derivations are const and return new values. Reading is all or nothing: decode passes its object
 * to fromJson, which gives no look when a part cannot be read.
 */
#include "DockStyle.h"

#include "Json.h"

DockStyle DockStyle::apple()
{
    return DockStyle{};
}

DockStyle DockStyle::tahoe()
{
    DockStyle style;
    style.radius = 26;
    return style;
}

DockStyle DockStyle::sharp()
{
    DockStyle style;
    style.radius = 0;
    style.glass = Glass::clear;
    return style;
}

bool DockStyle::requiresPatch() const
{
    // Details that are present but hold no effective change do not count, so their mere presence
    // never asks for a patch. Layout and runningIndicators are left out on purpose of the test:
    // they are standard settings.
    return radius.has_value() || glass != Glass::system || (details && details->requiresPatch());
}

DockStyle DockStyle::standardSettingsOnly() const
{
    DockStyle style;
    style.layout = layout;
    style.runningIndicators = runningIndicators;
    return style;
}

DockStyle DockStyle::replacingTint(const DockStyle& source) const
{
    // Absent details stand for the defaults on both sides, so a source without details switches
    // the tint off and puts its colour and opacity back to 294C67 and 40.
    DockThemeDetails merged = details.value_or(DockThemeDetails());
    const DockThemeDetails from = source.details.value_or(DockThemeDetails());
    merged.useTint = from.useTint;
    merged.tint = from.tint;
    merged.tintOpacity = from.tintOpacity;

    DockStyle style = *this;
    // Absent and all-default details mean the same but compare unequal, so the default form is
    // folded into the absent one.
    if (merged == DockThemeDetails())
        style.details.reset();
    else
        style.details = merged;
    return style;
}

DockStyle DockStyle::withoutNativeTheme() const
{
    // The first step drops radius, glass and details; the second brings back the tint alone, taken
    // from this look.
    return standardSettingsOnly().replacingTint(*this);
}

DockStyle DockStyle::savedAppearance() const
{
    DockStyle style = *this;
    style.layout.reset();
    style.runningIndicators.reset();
    return style;
}

std::optional<DockStyle> DockStyle::runtimeAppearance() const
{
    if (!requiresPatch())
        return std::nullopt;
    return savedAppearance();
}

DockStyle DockStyle::appliedPreview(bool tintActive, bool customAppearanceAvailable) const
{
    DockStyle style = customAppearanceAvailable ? *this : withoutNativeTheme();
    // Only the switch is cleared; tint colour and opacity stay in the details.
    if (!tintActive && style.details)
        style.details->useTint = false;
    return style;
}

DockStyle DockStyle::previewingBackground(const DockStyle& source) const
{
    DockStyle style = *this;
    style.radius = source.radius;
    style.glass = source.glass;
    DockThemeDetails merged = details.value_or(DockThemeDetails());
    merged.copyBackground(source.details.value_or(DockThemeDetails()));
    style.details = merged;
    return style;
}

std::optional<DockStyle> DockStyle::appearanceWithoutTint() const
{
    DockStyle style = *this;
    if (style.details) {
        style.details->useTint = false;
        // Details with nothing but useTint changed become absent here. If the tint colour was
        // changed too, they stay, but requiresPatch ignores a colour that is switched off, so the
        // result is still nothing.
        if (*style.details == DockThemeDetails())
            style.details.reset();
    }
    return style.runtimeAppearance();
}

QJsonObject DockStyle::toJson() const
{
    QJsonObject object;
    Json::insertOptional(object, "radius", radius);
    object.insert(QLatin1String("glass"), Glasses::rawValue(glass));
    if (layout)
        object.insert(QLatin1String("layout"), layout->toJson());
    if (details)
        object.insert(QLatin1String("details"), details->toJson());
    Json::insertOptional(object, "runningIndicators", runningIndicators);
    return object;
}

std::optional<DockStyle> DockStyle::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    DockStyle style;
    style.radius = reader.optionalInteger("radius");
    // Glass is the one field that must be present and name a known case; without it there is no
    // look, whatever the other fields hold.
    const std::optional<Glass> glass = Glasses::fromRawValue(reader.string("glass"));
    if (!glass)
        return std::nullopt;
    style.glass = *glass;
    style.layout = reader.optionalNested<DockLayout>("layout");
    style.details = reader.optionalNested<DockThemeDetails>("details");
    style.runningIndicators = reader.optionalBoolean("runningIndicators");
    if (!reader.ok())
        return std::nullopt;
    return style;
}

std::optional<QByteArray> DockStyle::encoded() const
{
    return Json::encode(toJson());
}

std::optional<DockStyle> DockStyle::decode(const QByteArray& bytes)
{
    const std::optional<QJsonObject> object = Json::parseObject(bytes);
    if (!object)
        return std::nullopt;
    return fromJson(*object);
}
