#include "DockThemeDetails.h"

#include "DockIconItem.h"
#include "ImageCodec.h"
#include "Json.h"
#include "platform/AtomicFile.h"
#include "platform/BundleLookup.h"
#include "platform/FileIcons.h"
#include "platform/ImageFile.h"
#include "platform/Numbers.h"

#include <QColorSpace>
#include <QJsonArray>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QUrl>
#include <atomic>
#include <utility>

namespace {

std::atomic<bool> classicShelfReady{false};

bool isPercent(double value)
{
    return Numbers::inRange(value, 0, 100);
}

bool hasVisibleEffect(const std::optional<IconTheme>& theme)
{
    return theme && theme->effect != IconTheme::Effect::original;
}

// Files are read whole before decoding; anything larger is no image a user means as artwork.
constexpr qint64 maximumArtworkFileBytes = 256LL * 1024 * 1024;

QColor grey(double level, double alpha)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}

// The shelf drawing as PNG; empty when it could not be drawn or encoded.
QByteArray classicShelfPng()
{
    constexpr int width = 640;
    constexpr int height = 144;
    QImage bitmap(width, height, QImage::Format_RGBA8888_Premultiplied);
    if (bitmap.isNull())
        return {};
    bitmap.setColorSpace(QColorSpace::SRgb);
    bitmap.fill(Qt::transparent);

    QPainter painter(&bitmap);
    if (!painter.isActive())
        return {};
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn with the origin at the bottom left and y upwards.
    painter.setTransform(QTransform(1, 0, 0, -1, 0, height));

    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    outline.moveTo(4, 3);
    outline.lineTo(636, 3);
    outline.lineTo(535, 105);
    outline.lineTo(105, 105);
    outline.closeSubpath();
    painter.setClipPath(outline);

    QLinearGradient gradient(QPointF(0, 2), QPointF(0, 108));
    gradient.setSpread(QGradient::PadSpread);
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    gradient.setColorAt(0, grey(0.12, 0.96));
    gradient.setColorAt(0.23, grey(0.53, 0.82));
    gradient.setColorAt(1, grey(0.85, 0.63));
    painter.fillRect(QRectF(0, 0, width, height), gradient);

    // Still clipped: only the inner half of the line shows, a light rim inside the outline.
    QPen rim(grey(1, 0.63), 4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    rim.setMiterLimit(10);
    painter.strokePath(outline, rim);
    painter.end();

    return ImageCodec::encodePng(bitmap).value_or(QByteArray());
}

bool hasAlpha(const QImage& image)
{
    return image.hasAlphaChannel() && image.format() != QImage::Format_Alpha8;
}

std::optional<QByteArray> encodeJpeg(const QImage& image)
{
    return ImageFile::encode(image, "jpeg", 83);
}

} // namespace

bool DockThemeDetails::isHexColor(const QString& text)
{
    if (text.size() != 6)
        return false;
    for (QChar character : text) {
        const char16_t unit = character.unicode();
        const bool hex =
            (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'F') || (unit >= u'a' && unit <= u'f');
        if (!hex)
            return false;
    }
    return true;
}

DockThemeDetails DockThemeDetails::classicShelf()
{
    static const DockThemeDetails shelf = [] {
        DockThemeDetails drawn = classicShelfAround(classicShelfPng());
        classicShelfReady.store(true, std::memory_order_release);
        return drawn;
    }();
    return shelf;
}

bool DockThemeDetails::classicShelfDrawn()
{
    return classicShelfReady.load(std::memory_order_acquire);
}

DockThemeDetails DockThemeDetails::classicShelfAround(const QByteArray& png)
{
    DockThemeDetails details;
    if (png.isEmpty())
        return details;
    details.opacity = 0;
    details.separator = 45;
    details.iconShadow = true;
    details.artwork = png;
    details.artworkName = QStringLiteral("Classic Shelf");
    return details;
}

Result<QByteArray> DockThemeDetails::readArtwork(const QString& path, int maximumPixelSize)
{
    const Result<QByteArray> file = AtomicFile::read(path, maximumArtworkFileBytes);
    if (!file) {
        if (file.error().code == FileError::Code::ReadTooLarge)
            return FileError::readTooLarge();
        return FileError::readCorruptFile();
    }
    const std::optional<QImage> image =
        ImageCodec::thumbnail(*file, maximumPixelSize, ImageCodec::Orientation::applied);
    if (!image)
        return FileError::readCorruptFile();
    const std::optional<QByteArray> bytes = hasAlpha(*image) ? ImageCodec::encodePng(*image) : encodeJpeg(*image);
    if (!bytes || bytes->size() > DockArtwork::maximumBytes)
        return FileError::readTooLarge();
    return *bytes;
}

bool DockThemeDetails::valid() const
{
    if (!isPercent(opacity) || !isPercent(tintOpacity) || !isPercent(separator) || !isPercent(shadowOpacity) ||
        !isPercent(effectiveImageOpacity()))
        return false;
    if (!isHexColor(tint) || !isHexColor(borderColor) || !isHexColor(indicatorColor) || !isHexColor(badgeColor))
        return false;
    if (!Numbers::inRange(borderWidth, 0, 8) || !Numbers::inRange(indicatorSize, 1, 10) ||
        !Numbers::inRange(shadowRadius, 0, 12))
        return false;
    if (artwork && !DockArtwork{artworkName.value_or(QString()), *artwork}.valid())
        return false;
    if ((trashEmpty && !trashEmpty->valid()) || (trashFull && !trashFull->valid()))
        return false;
    if (!validAppIcons())
        return false;
    if (allIconRadiusPercent && (*allIconRadiusPercent < DockAppIcon::minimumRadiusPercent ||
                                 *allIconRadiusPercent > DockAppIcon::maximumRadiusPercent))
        return false;
    return !iconTheme || iconTheme->valid();
}

bool DockThemeDetails::validAppIcons() const
{
    if (!appIcons)
        return true;
    if (appIcons->size() > DockAppIcon::limit)
        return false;
    QSet<QString> identifiers;
    for (const DockAppIcon& icon : *appIcons) {
        const QString key = icon.bundleIdentifier.toLower();
        if (identifiers.contains(key))
            return false;
        identifiers.insert(key);
    }
    for (const DockAppIcon& icon : *appIcons) {
        if (!icon.valid())
            return false;
    }
    return true;
}

bool DockThemeDetails::requiresPatch() const
{
    return hideGlass.value_or(false) || opacity != 100 || separator != 100 || useTint || borderWidth > 0 ||
           customIndicator || customIndicatorSize || customBadge || hideLabels || iconShadow || artwork.has_value() ||
           trashEmpty.has_value() || trashFull.has_value() || (appIcons && !appIcons->isEmpty()) ||
           hasGlobalIconStyle();
}

double DockThemeDetails::effectiveGlassOpacity() const
{
    return hideGlass.value_or(false) ? 0 : opacity;
}

double DockThemeDetails::effectiveImageOpacity() const
{
    return imageOpacity.value_or(100);
}

bool DockThemeDetails::hasGlobalIconStyle() const
{
    return (allIconRadiusPercent && *allIconRadiusPercent != 0) || hasVisibleEffect(iconTheme);
}

void DockThemeDetails::restoreDockAppearance()
{
    copyBackground(DockThemeDetails());
}

void DockThemeDetails::copyBackground(const DockThemeDetails& other)
{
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
    for (const DockAppIcon& icon : std::as_const(*appIcons)) {
        if (!icon.hasCustomArtwork())
            continue;
        DockAppIcon replacement = icon;
        replacement.cornerRadiusPercent.reset();
        kept.append(replacement);
    }
    appIcons = kept;
}

QJsonObject DockThemeDetails::toJson() const
{
    QJsonObject object;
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
    if (!reader.ok())
        return std::nullopt;
    return details;
}

void DockThemeDetails::restoreIconArtwork()
{
    trashEmpty.reset();
    trashFull.reset();
    if (!appIcons || appIcons->isEmpty())
        return;
    QList<DockAppIcon> kept;
    for (const DockAppIcon& icon : *appIcons) {
        if (!icon.cornerRadiusPercent)
            continue;
        std::optional<DockArtwork> installed;
        if (const std::optional<QUrl> app = BundleLookup::urlForApplication(icon.bundleIdentifier)) {
            const QImage image = FileIcons::icon(app->toLocalFile());
            if (!image.isNull())
                installed = DockIconItem::artwork(image, DockAppIcon::existingAppIconName());
        }
        if (installed) {
            const DockAppIcon restored{icon.bundleIdentifier, icon.appName, *installed, icon.cornerRadiusPercent, true};
            if (restored.valid())
                kept.append(restored);
        } else if (!icon.hasCustomArtwork()) {
            kept.append(icon);
        }
    }
    appIcons = kept;
}

const std::optional<DockArtwork>& DockThemeDetails::trashArtwork(TrashIconState state) const
{
    return state == TrashIconState::empty ? trashEmpty : trashFull;
}

void DockThemeDetails::setTrashArtwork(TrashIconState state, const std::optional<DockArtwork>& replacement)
{
    (state == TrashIconState::empty ? trashEmpty : trashFull) = replacement;
}
