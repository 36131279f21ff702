/*
 * Finds the picture to show for a path and stores or removes a directory's custom icon. The lookup
 * goes from the custom-icon file to the icon a bundle names and ends at a drawn generic one.
 * Writing starts in setIcon, which turns an image into PNG bytes, and ends in setIconData, which
 * replaces or unlinks the file. Mac paths are mapped through MacRoot just before a file is read,
 * written or removed.
 */
#include "FileIcons.h"

#include "AtomicFile.h"
#include "BundleInfo.h"
#include "IcnsImage.h"
#include "ImageFile.h"
#include "MacPath.h"
#include "MacRoot.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Generic
{
    Application,
    Folder,
    Document,
};

// Shapes are drawn in fractions of the side, so they scale with genericIconSide: at 256 the
// application's rounded square starts at 25.6 and is 204.8 wide.
QImage genericIcon(Generic kind)
{
    const int side = FileIcons::genericIconSide;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    switch (kind) {
    case Generic::Application: {
        painter.setBrush(QColor(0x8e, 0x8e, 0x93));
        painter.drawRoundedRect(QRectF(side * 0.1, side * 0.1, side * 0.8, side * 0.8), side * 0.18, side * 0.18);
        painter.setBrush(QColor(0xf2, 0xf2, 0xf7));
        painter.drawEllipse(QPointF(side / 2.0, side / 2.0), side * 0.22, side * 0.22);
        break;
    }
    case Generic::Folder: {
        painter.setBrush(QColor(0x4a, 0x9b, 0xe8));
        // The tab goes first: it spans 0.2 to 0.4 of the height, and the body drawn next from 0.27
        // covers its lower part.
        painter.drawRoundedRect(QRectF(side * 0.08, side * 0.2, side * 0.38, side * 0.2), side * 0.04, side * 0.04);
        painter.setBrush(QColor(0x6c, 0xb4, 0xf5));
        painter.drawRoundedRect(QRectF(side * 0.08, side * 0.27, side * 0.84, side * 0.56), side * 0.05, side * 0.05);
        break;
    }
    case Generic::Document: {
        QPainterPath page;
        page.moveTo(side * 0.2, side * 0.08);
        page.lineTo(side * 0.62, side * 0.08);
        page.lineTo(side * 0.8, side * 0.26);
        page.lineTo(side * 0.8, side * 0.92);
        page.lineTo(side * 0.2, side * 0.92);
        page.closeSubpath();
        painter.setBrush(QColor(0xfa, 0xfa, 0xfa));
        painter.setPen(QPen(QColor(0xc7, 0xc7, 0xcc), side * 0.01));
        painter.drawPath(page);
        break;
    }
    }
    return image;
}

// The bytes choose the decoder, not the extension, so a PNG named .icns still goes to ImageFile. A
// file that cannot be read gives nothing.
std::optional<QImage> iconFile(const QString& realPath)
{
    const Result<QByteArray> bytes = AtomicFile::read(realPath, ImageFile::maximumFileSize);
    if (!bytes)
        return std::nullopt;
    return IcnsImage::isIcns(*bytes) ? IcnsImage::decode(*bytes) : ImageFile::decode(*bytes);
}

std::optional<QImage> bundleIcon(const QString& macPath)
{
    const std::optional<BundleInfo> bundle = BundleInfo::open(macPath);
    if (!bundle)
        return std::nullopt;
    std::optional<QString> name = bundle->string(QStringLiteral("CFBundleIconFile"));
    // A file name only: the value must not lead out of the bundle's resources.
    if (!name || name->contains(QLatin1Char('/')) || *name == QStringLiteral(".") || *name == QStringLiteral(".."))
        return std::nullopt;
    const QString resources = macPath + QStringLiteral("/Contents/Resources/");
    // A name that has an extension is tried as it stands and gets no second try with .icns or
    // .png.
    if (!MacPath::extension(*name).isEmpty())
        return iconFile(MacRoot::path(resources + *name));
    // As the Mac, a name without extension is an .icns file; the stand-in also takes a .png file.
    for (const QString& extension : {QStringLiteral(".icns"), QStringLiteral(".png")}) {
        // A file that does not decode counts as missing here, so a broken .icns still lets the
        // .png be tried.
        if (std::optional<QImage> icon = iconFile(MacRoot::path(resources + *name + extension)))
            return icon;
    }
    return std::nullopt;
}

} // namespace

QString FileIcons::customIconPath(const QString& macPath)
{
    return MacPath::standardized(macPath) + QLatin1Char('/') + customIconFileName();
}

bool FileIcons::hasCustomIconFile(const QString& macPath)
{
    return MacPath::exists(customIconPath(macPath));
}

std::optional<QByteArray> FileIcons::customIconData(const QString& macPath)
{
    const Result<QByteArray> bytes = AtomicFile::read(MacRoot::path(customIconPath(macPath)), maximumCustomIconSize);
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    return *bytes;
}

QImage FileIcons::icon(const QString& macPath)
{
    // Custom bytes that do not decode are passed over, and the search goes on as if no custom icon
    // were set.
    if (const std::optional<QByteArray> data = customIconData(macPath)) {
        if (std::optional<QImage> custom = ImageFile::decode(*data))
            return *custom;
    }
    const bool directory = MacPath::isDirectory(macPath);
    const bool application = MacPath::hasApplicationExtension(macPath);
    if (directory && application) {
        if (std::optional<QImage> own = bundleIcon(macPath))
            return *own;
    }
    // Also reached by a plain file with an application extension and by a bundle whose own icon
    // could not be loaded.
    if (application)
        return genericIcon(Generic::Application);
    return genericIcon(directory ? Generic::Folder : Generic::Document);
}

bool FileIcons::setIcon(const std::optional<QImage>& image, const QString& macPath)
{
    if (!MacPath::isDirectory(macPath))
        return false;
    if (!image)
        return setIconData(std::nullopt, macPath);
    if (image->isNull())
        return false;
    // Only an image with a side over the limit is scaled, with its proportions kept: 2048 × 1024
    // is stored as 1024 × 512.
    QImage stored = *image;
    if (stored.width() > maximumStoredSide || stored.height() > maximumStoredSide)
        stored = stored.scaled(maximumStoredSide, maximumStoredSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const std::optional<QByteArray> png = ImageFile::encodePng(stored);
    if (!png)
        return false;
    return setIconData(png, macPath);
}

bool FileIcons::setIconData(const std::optional<QByteArray>& bytes, const QString& macPath)
{
    if (!MacPath::isDirectory(macPath))
        return false;
    const QString file = MacRoot::path(customIconPath(macPath));
    if (!bytes) {
        const int removed = ::unlink(QFile::encodeName(file).constData());
        // A file already gone counts as removed, so clearing an icon twice succeeds.
        return removed == 0 || errno == ENOENT;
    }
    return AtomicFile::write(file, *bytes, 0644).ok();
}
