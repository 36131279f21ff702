// The members of DockThemeDetails that decode or draw images, which need Qt Gui: the checks of its artwork, the
// classic shelf, reading artwork files and giving apps back their installed icons. The rest is in
// DockThemeDetails.cpp.
#include "DockIconItem.h"
#include "ClassicShelfPng.h"
#include "DockThemeDetails.h"
#include "ImageCodec.h"
#include "platform/AtomicFile.h"
#include "platform/BundleLookup.h"
#include "platform/FileIcons.h"
#include "platform/ImageFile.h"
#include "platform/Numbers.h"

#include <QColorSpace>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QUrl>
#include <atomic>

namespace {

// A separate flag, because asking the static inside classicShelf whether it exists would itself
// create it.
std::atomic<bool> classicShelfReady{false};

bool isPercent(double value)
{
    return Numbers::inRange(value, 0, 100);
}

// Files are read whole before decoding; anything larger is no image a user means as artwork.
constexpr qint64 maximumArtworkFileBytes = 256LL * 1024 * 1024;

// Level and alpha run from 0 to 1, not 0 to 255.
QColor grey(double level, double alpha)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}

} // namespace

QImage DockThemeDetails::classicShelfDrawing()
{
    constexpr int width = 640;
    constexpr int height = 144;
    QImage bitmap(width, height, QImage::Format_RGBA8888_Premultiplied);
    // QImage is null when its memory cannot be had; the null image is then the result.
    if (bitmap.isNull())
        return bitmap;
    bitmap.setColorSpace(QColorSpace::SRgb);
    bitmap.fill(Qt::transparent);

    QPainter painter(&bitmap);
    if (!painter.isActive())
        return QImage();
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn with the origin at the bottom left and y upwards.
    painter.setTransform(QTransform(1, 0, 0, -1, 0, height));

    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    // With y mapped to 144 - y, the edge at y 3 lands 141 pixels below the top and is 632 wide,
    // while the edge at y 105 lands at 39 and is 430 wide: a shelf that narrows towards the back.
    outline.moveTo(4, 3);
    outline.lineTo(636, 3);
    outline.lineTo(535, 105);
    outline.lineTo(105, 105);
    outline.closeSubpath();
    // Must be set before the fill and the rim: the fill covers the whole bitmap and relies on the
    // clip for its shape.
    painter.setClipPath(outline);

    // Runs from y 2 to y 108, slightly past the outline's 3 and 105. The stop at 0.23 falls near y
    // 26 (2 + 0.23 × 106), so the dark front edge brightens quickly and the rest changes slowly.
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
    // Ended by hand because the painter's destructor runs only after the return value is made,
    // when the bitmap must no longer be painted on.
    painter.end();
    return bitmap;
}

namespace {

bool hasAlpha(const QImage& image)
{
    // Alpha8 reports an alpha channel but counts as having none here, so readArtwork sends it to
    // JPEG.
    return image.hasAlphaChannel() && image.format() != QImage::Format_Alpha8;
}

std::optional<QByteArray> encodeJpeg(const QImage& image)
{
    return ImageFile::encode(image, "jpeg", 83);
}

} // namespace

DockThemeDetails DockThemeDetails::classicShelf()
{
    static const DockThemeDetails shelf = [] {
        DockThemeDetails drawn = classicShelfAround(QByteArray(classicShelfPngBytes, sizeof classicShelfPngBytes));
        // The release pairs with the acquire in classicShelfDrawn: a thread that reads true there
        // also sees the work done before this store.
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
    // Opacity 0 takes the glass away so that the image alone forms the background. This must come
    // after the check for an empty PNG, or the Dock would have neither.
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
        // Only the size error keeps its meaning; other read failures, such as a missing file, are
        // reported as a corrupt file.
        if (file.error().code == FileError::Code::ReadTooLarge)
            return FileError::readTooLarge();
        return FileError::readCorruptFile();
    }
    const std::optional<QImage> image =
        ImageCodec::thumbnail(*file, maximumPixelSize, ImageCodec::Orientation::applied);
    if (!image)
        return FileError::readCorruptFile();
    const std::optional<QByteArray> bytes = hasAlpha(*image) ? ImageCodec::encodePng(*image) : encodeJpeg(*image);
    // An encoder failure is reported in the same way as a result that is too large.
    if (!bytes || bytes->size() > DockArtwork::maximumBytes)
        return FileError::readTooLarge();
    return *bytes;
}

bool DockThemeDetails::valid() const
{
    if (!isPercent(opacity) || !isPercent(tintOpacity) || !isPercent(separator) || !isPercent(shadowOpacity) ||
        !isPercent(effectiveImageOpacity()))
        return false;
    // Colours are checked even while their switch is off: a malformed indicatorColor makes the
    // details invalid although customIndicator is false.
    if (!isHexColor(tint) || !isHexColor(borderColor) || !isHexColor(indicatorColor) || !isHexColor(badgeColor))
        return false;
    if (!Numbers::inRange(borderWidth, 0, 8) || !Numbers::inRange(indicatorSize, 1, 10) ||
        !Numbers::inRange(shadowRadius, 0, 12))
        return false;
    // The background image has to meet the same rule as other artwork, so it is wrapped in a
    // DockArtwork for the check. An artworkName without artwork is not checked.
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
    // Tested first, so an overlong list is turned down without walking through it.
    if (appIcons->size() > DockAppIcon::limit)
        return false;
    QSet<QString> identifiers;
    for (const DockAppIcon& icon : *appIcons) {
        // Lower case makes the comparison ignore case: "com.example.App" and "com.example.app"
        // give one key, and the second entry fails. This pass finishes before the entries' own
        // checks begin.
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

// Rebuilds the app list around the entries that carry a radius, since without custom artwork the
// shape is what remains worth keeping. The installed icon is looked up afresh for each of these
// and stored as the entry's artwork.
void DockThemeDetails::restoreIconArtwork()
{
    trashEmpty.reset();
    trashFull.reset();
    // Returning here leaves an absent list absent instead of turning it into an empty one.
    if (!appIcons || appIcons->isEmpty())
        return;
    QList<DockAppIcon> kept;
    for (const DockAppIcon& icon : *appIcons) {
        // An entry without a radius holds no shape, so leaving it out gives the app its own icon
        // back.
        if (!icon.cornerRadiusPercent)
            continue;
        std::optional<DockArtwork> installed;
        // Stays absent when the app is not found or its icon is null; the entry is then handled by
        // the fallback below.
        if (const std::optional<QUrl> app = BundleLookup::urlForApplication(icon.bundleIdentifier)) {
            const QImage image = FileIcons::icon(app->toLocalFile());
            if (!image.isNull())
                installed = DockIconItem::artwork(image, DockAppIcon::existingAppIconName());
        }
        if (installed) {
            const DockAppIcon restored{icon.bundleIdentifier, icon.appName, *installed, icon.cornerRadiusPercent, true};
            // A rebuilt entry that breaks the entry rules is left out, so it cannot make the whole
            // record fail valid.
            if (restored.valid())
                kept.append(restored);
        } else if (!icon.hasCustomArtwork()) {
            // No installed icon could be had, but this entry replaces no artwork and can stay as
            // it is. One with custom artwork is dropped, as keeping it would keep the replacement.
            kept.append(icon);
        }
    }
    appIcons = kept;
}
