/*
 * Keeps the native-theme values of a look: answers whether they have an effect, resets or copies
 * them in groups, and maps them to JSON. The background group is defined by copyBackground, which
 * restoreDockAppearance reuses with default details; the icon group is reset by
 * restoreDockIconStyle. toJson and fromJson must name the same keys, since a record is written by
 * one and read by the other. Range checks are not part of reading; they belong to valid.
 */
#include "DockThemeDetails.h"

#include "Json.h"

#include <QJsonArray>
#include <utility>

namespace {

// A theme whose effect is original counts the same as no theme.
bool hasVisibleEffect(const std::optional<IconTheme>& theme)
{
    return theme && theme->effect != IconTheme::Effect::original;
}

} // namespace

bool DockThemeDetails::isHexColor(const QString& text)
{
    // The length is checked first, so "#294C67" fails with its 7 characters before a digit is
    // looked at.
    if (text.size() != 6)
        return false;
    for (QChar character : text) {
        const char16_t unit = character.unicode();
        // The ranges are spelled out because QChar's own digit test also accepts digits of other
        // scripts.
        const bool hex =
            (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'F') || (unit >= u'a' && unit <= u'f');
        if (!hex)
            return false;
    }
    return true;
}

bool DockThemeDetails::requiresPatch() const
{
    // Values that matter only beside another setting are not tested: an indicatorSize of 8 without
    // customIndicatorSize, or an imageOpacity of 50 without artwork, leaves the answer false. An
    // empty appIcons list counts as none.
    return hideGlass.value_or(false) || opacity != 100 || separator != 100 || useTint || borderWidth > 0 ||
           customIndicator || customIndicatorSize || customBadge || hideLabels || iconShadow || artwork.has_value() ||
           trashEmpty.has_value() || trashFull.has_value() || (appIcons && !appIcons->isEmpty()) ||
           hasGlobalIconStyle();
}

double DockThemeDetails::effectiveGlassOpacity() const
{
    // hideGlass wins over the stored opacity without changing it: with opacity 80 the result is 0
    // while the glass is hidden and 80 again once hideGlass is false or absent.
    return hideGlass.value_or(false) ? 0 : opacity;
}

double DockThemeDetails::effectiveImageOpacity() const
{
    // Absent means a fully opaque image. valid checks this result too, so an absent value passes
    // as 100.
    return imageOpacity.value_or(100);
}

bool DockThemeDetails::hasGlobalIconStyle() const
{
    // A radius of 0 is the same as no radius here, though the two compare unequal as stored
    // values.
    return (allIconRadiusPercent && *allIconRadiusPercent != 0) || hasVisibleEffect(iconTheme);
}

void DockThemeDetails::restoreDockAppearance()
{
    // Using default-constructed details as the source keeps the default values in one place, the
    // member initialisers.
    copyBackground(DockThemeDetails());
}

void DockThemeDetails::copyBackground(const DockThemeDetails& other)
{
    // A new background setting must be added to this list; otherwise
    // DockStyle::previewingBackground would show the old value and restoreDockAppearance would not
    // reset it.
    opacity = other.opacity;
    hideGlass = other.hideGlass;
    useTint = other.useTint;
    tint = other.tint;
    tintOpacity = other.tintOpacity;
    borderWidth = other.borderWidth;
    borderColor = other.borderColor;
    separator = other.separator;
    customIndicator = other.customIndicator;
    indicatorColor = other.indicatorColor;
    customIndicatorSize = other.customIndicatorSize;
    indicatorSize = other.indicatorSize;
    artwork = other.artwork;
    artworkName = other.artworkName;
    imageOpacity = other.imageOpacity;
}

void DockThemeDetails::restoreDockIconStyle()
{
    // Takes the defaults from a fresh object for the members that have one; the optional ones go
    // back to absent. Background settings and Trash artwork are not touched.
    const DockThemeDetails defaults;
    allIconRadiusPercent.reset();
    iconTheme.reset();
    customBadge = defaults.customBadge;
    badgeColor = defaults.badgeColor;
    hideLabels = defaults.hideLabels;
    iconShadow = defaults.iconShadow;
    shadowOpacity = defaults.shadowOpacity;
    shadowRadius = defaults.shadowRadius;
    if (!appIcons)
        return;
    QList<DockAppIcon> kept;
    // The const view keeps the loop from detaching the implicitly shared list; changes go to a
    // copy of the entry instead.
    for (const DockAppIcon& icon : std::as_const(*appIcons)) {
        if (!icon.hasCustomArtwork())
            continue;
        DockAppIcon replacement = icon;
        replacement.cornerRadiusPercent.reset();
        kept.append(replacement);
    }
    // The list stays present even when nothing was kept. requiresPatch treats that like an absent
    // list, but operator== tells the two apart.
    appIcons = kept;
}

QJsonObject DockThemeDetails::toJson() const
{
    QJsonObject object;
    // Plain members are written even at their defaults, because fromJson reads them with the
    // non-optional reader calls. Optional members leave their key out when absent, which keeps
    // absent distinct from a stored 0 or false.
    object.insert(QLatin1String("opacity"), opacity);
    Json::insertOptional(object, "hideGlass", hideGlass);
    object.insert(QLatin1String("useTint"), useTint);
    object.insert(QLatin1String("tint"), tint);
    object.insert(QLatin1String("tintOpacity"), tintOpacity);
    object.insert(QLatin1String("borderWidth"), borderWidth);
    object.insert(QLatin1String("borderColor"), borderColor);
    object.insert(QLatin1String("separator"), separator);
    object.insert(QLatin1String("customIndicator"), customIndicator);
    object.insert(QLatin1String("indicatorColor"), indicatorColor);
    object.insert(QLatin1String("customIndicatorSize"), customIndicatorSize);
    object.insert(QLatin1String("indicatorSize"), indicatorSize);
    object.insert(QLatin1String("customBadge"), customBadge);
    object.insert(QLatin1String("badgeColor"), badgeColor);
    object.insert(QLatin1String("hideLabels"), hideLabels);
    object.insert(QLatin1String("iconShadow"), iconShadow);
    object.insert(QLatin1String("shadowOpacity"), shadowOpacity);
    object.insert(QLatin1String("shadowRadius"), shadowRadius);
    if (artwork)
        object.insert(QLatin1String("artwork"), Json::base64(*artwork));
    Json::insertOptional(object, "artworkName", artworkName);
    Json::insertOptional(object, "imageOpacity", imageOpacity);
    if (trashEmpty)
        object.insert(QLatin1String("trashEmpty"), trashEmpty->toJson());
    if (trashFull)
        object.insert(QLatin1String("trashFull"), trashFull->toJson());
    // An empty list is written as an empty array, not left out, so that reading gives an empty
    // list back and the record compares equal.
    if (appIcons) {
        QJsonArray icons;
        for (const DockAppIcon& icon : *appIcons)
            icons.append(icon.toJson());
        object.insert(QLatin1String("appIcons"), icons);
    }
    Json::insertOptional(object, "allIconRadiusPercent", allIconRadiusPercent);
    if (iconTheme)
        object.insert(QLatin1String("iconTheme"), iconTheme->toJson());
    return object;
}

std::optional<DockThemeDetails> DockThemeDetails::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    DockThemeDetails details;
    details.opacity = reader.real("opacity");
    details.hideGlass = reader.optionalBoolean("hideGlass");
    details.useTint = reader.boolean("useTint");
    details.tint = reader.string("tint");
    details.tintOpacity = reader.real("tintOpacity");
    details.borderWidth = reader.real("borderWidth");
    details.borderColor = reader.string("borderColor");
    details.separator = reader.real("separator");
    details.customIndicator = reader.boolean("customIndicator");
    details.indicatorColor = reader.string("indicatorColor");
    details.customIndicatorSize = reader.boolean("customIndicatorSize");
    details.indicatorSize = reader.real("indicatorSize");
    details.customBadge = reader.boolean("customBadge");
    details.badgeColor = reader.string("badgeColor");
    details.hideLabels = reader.boolean("hideLabels");
    details.iconShadow = reader.boolean("iconShadow");
    details.shadowOpacity = reader.real("shadowOpacity");
    details.shadowRadius = reader.real("shadowRadius");
    details.artwork = reader.optionalBase64("artwork");
    details.artworkName = reader.optionalString("artworkName");
    details.imageOpacity = reader.optionalReal("imageOpacity");
    details.trashEmpty = reader.optionalNested<DockArtwork>("trashEmpty");
    details.trashFull = reader.optionalNested<DockArtwork>("trashFull");
    // A missing key leaves appIcons absent. One unreadable entry rejects the whole record rather
    // than dropping that icon silently.
    if (std::optional<QJsonValue> icons = reader.optional("appIcons")) {
        if (!icons->isArray())
            return std::nullopt;
        QList<DockAppIcon> list;
        for (const QJsonValue& item : icons->toArray()) {
            std::optional<DockAppIcon> icon = DockAppIcon::fromJson(item);
            if (!icon)
                return std::nullopt;
            list.append(*icon);
        }
        details.appIcons = list;
    }
    details.allIconRadiusPercent = reader.optionalInteger("allIconRadiusPercent");
    details.iconTheme = reader.optionalNested<IconTheme>("iconTheme");
    // Asked after the last field has been read, so the answer covers the whole record. Success
    // says nothing about ranges: an opacity of 250 is a readable number, and it is valid that
    // turns it down.
    if (!reader.ok())
        return std::nullopt;
    return details;
}

const std::optional<DockArtwork>& DockThemeDetails::trashArtwork(TrashIconState state) const
{
    // The result refers to the member itself, so it must not outlive these details and it changes
    // when setTrashArtwork sets the same state.
    return state == TrashIconState::empty ? trashEmpty : trashFull;
}

// An absent replacement clears the artwork of that state; the other state keeps its own.
void DockThemeDetails::setTrashArtwork(TrashIconState state, const std::optional<DockArtwork>& replacement)
{
    (state == TrashIconState::empty ? trashEmpty : trashFull) = replacement;
}
