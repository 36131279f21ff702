/*
 * Passes one icon style between processes through a defaults key and a notification, and applies
 * it to images. The writing and the reading side use the same check, so a style that is out of
 * range or changes nothing counts as none on both. Applying works on PNG bytes, theme first and
 * shape second, and a step that fails leaves the result before it in use.
 */
#include "WidgetIconStyle.h"

#include "ImageCodec.h"
#include "Json.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/UserDefaults.h"

namespace {

bool usable(const WidgetIconStyle& style)
{
    return style.valid() && !style.isOriginal();
}

} // namespace

bool WidgetIconStyle::isOriginal() const
{
    return shape == 0 && (!theme || theme->effect == IconTheme::Effect::original);
}

bool WidgetIconStyle::valid() const
{
    return shape >= -100 && shape <= 100 && (!theme || theme->valid());
}

void WidgetIconStyle::publish(const std::optional<IconTheme>& theme, std::optional<int> shape)
{
    WidgetIconStyle style;
    // An original theme is left out, so with shape 20 just the shape takes effect.
    if (theme && theme->effect != IconTheme::Effect::original)
        style.theme = theme;
    style.shape = shape.value_or(0);

    UserDefaults defaults = UserDefaults::standard();
    if (!usable(style)) {
        defaults.remove(key);
    } else if (const std::optional<QByteArray> bytes = Json::encode(style.toJson())) {
        defaults.set(key, *bytes);
    }
    // The domain is synchronised before the notification goes out, so that a listener reading at
    // once finds the new state.
    defaults.synchronize();
    DistributedNotificationCenter::post(changed);
}

std::optional<WidgetIconStyle> WidgetIconStyle::current()
{
    UserDefaults defaults(UserDefaults::applicationDomain());
    defaults.synchronize();
    const std::optional<QByteArray> bytes = defaults.data(key);
    if (!bytes)
        return std::nullopt;
    const std::optional<QJsonObject> object = Json::parseObject(*bytes);
    if (!object)
        return std::nullopt;
    std::optional<WidgetIconStyle> style = fromJson(*object);
    if (!style || !usable(*style))
        return std::nullopt;
    return style;
}

QImage WidgetIconStyle::apply(const QImage& image) const
{
    const std::optional<QByteArray> png = ImageCodec::encodePng(image);
    if (!png)
        return image;
    DockArtwork artwork{QStringLiteral("Widget"), *png};
    if (theme) {
        // A theme that fails to render leaves the plain artwork for the shape step.
        if (Result<DockArtwork> themed = theme->render(artwork))
            artwork = *themed;
    }
    if (shape != 0) {
        Result<std::optional<QImage>> shaped = artwork.renderedImage(shape);
        // Without a shaped picture the themed artwork is decoded below, unshaped.
        if (shaped && shaped->has_value())
            return **shaped;
    }
    const std::optional<QImage> decoded = ImageCodec::decode(artwork.data, ImageCodec::Orientation::stored);
    return decoded ? *decoded : image;
}

QJsonObject WidgetIconStyle::toJson() const
{
    QJsonObject object;
    if (theme)
        object.insert(QStringLiteral("theme"), theme->toJson());
    object.insert(QStringLiteral("shape"), shape);
    return object;
}

std::optional<WidgetIconStyle> WidgetIconStyle::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    WidgetIconStyle style;
    style.theme = reader.optionalNested<IconTheme>("theme");
    style.shape = reader.integer("shape");
    // One check after both fields covers a failure in either.
    if (!reader.ok())
        return std::nullopt;
    return style;
}
