/*
 * Recognises HEIF bytes, reads the primary image's size and decodes it to a QImage through
 * libheif. Both size and decode go through openPrimary, which refuses bytes that isHeif does not
 * accept; that check also proves the library is there, so the code after it uses
 * HeifLibrary::shared() without testing it. Smart pointers hold the libheif objects, so an early
 * return frees what was made so far.
 */
#include "HeifImage.h"

#include "HeifLibrary.h"

#include <algorithm>
#include <memory>

namespace {

struct ContextFree
{
    void operator()(heif_context* context) const { HeifLibrary::shared()->contextFree(context); }
};
struct HandleRelease
{
    void operator()(heif_image_handle* handle) const { HeifLibrary::shared()->imageHandleRelease(handle); }
};
struct ImageRelease
{
    void operator()(heif_image* image) const { HeifLibrary::shared()->imageRelease(image); }
};
struct OptionsFree
{
    void operator()(heif_decoding_options* options) const { HeifLibrary::shared()->decodingOptionsFree(options); }
};

// The opened file and its primary image; libheif reads the bytes in place, so they must outlive this.
struct Primary
{
    // Members are destroyed in reverse order, so the handle is released before the context it came
    // from.
    std::unique_ptr<heif_context, ContextFree> context;
    std::unique_ptr<heif_image_handle, HandleRelease> handle;
};

std::optional<Primary> openPrimary(const QByteArray& bytes, int maximumSide)
{
    if (!HeifImage::isHeif(bytes))
        return std::nullopt;
    // isHeif found the library.
    const HeifLibrary& heif = *HeifLibrary::shared();
    Primary primary;
    primary.context.reset(heif.contextAlloc());
    if (!primary.context)
        return std::nullopt;
    // libheif refuses larger images itself while it reads the header.
    heif.contextSetMaximumImageSizeLimit(primary.context.get(), maximumSide);
    if (heif.contextReadFromMemoryWithoutCopy(primary.context.get(), bytes.constData(), size_t(bytes.size()), nullptr)
            .code != heif_error_Ok)
        return std::nullopt;
    heif_image_handle* handle = nullptr;
    if (heif.contextGetPrimaryImageHandle(primary.context.get(), &handle).code != heif_error_Ok || !handle)
        return std::nullopt;
    primary.handle.reset(handle);
    return primary;
}

// The ispe size is the one stored before rotation, mirroring or cropping: with a quarter turn, a
// stored 4000 × 3000 is shown as 3000 × 4000.
QSize handleSize(const heif_image_handle* handle, bool applyOrientation)
{
    const HeifLibrary& heif = *HeifLibrary::shared();
    if (applyOrientation)
        return QSize(heif.imageHandleGetWidth(handle), heif.imageHandleGetHeight(handle));
    return QSize(heif.imageHandleGetIspeWidth(handle), heif.imageHandleGetIspeHeight(handle));
}

} // namespace

bool HeifImage::isHeif(const QByteArray& bytes)
{
    // A HEIF file starts with its file-type box; other images are told apart without opening libheif.
    if (bytes.size() < 12 || QByteArrayView(bytes).sliced(4, 4) != "ftyp")
        return false;
    const HeifLibrary* heif = HeifLibrary::shared();
    if (!heif)
        return false;
    // The file type stands at the start, so 64 bytes are enough, and the cap keeps the length
    // within int. An unsupported type still counts as HEIF here, so a file can pass this test and
    // fail later.
    const heif_filetype_result type = heif->checkFiletype(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                          int(std::min<qsizetype>(bytes.size(), 64)));
    return type == heif_filetype_yes_supported || type == heif_filetype_yes_unsupported;
}

std::optional<QSize> HeifImage::size(const QByteArray& bytes, bool applyOrientation)
{
    // Up to 65536 pixels a side are accepted, since only the size is read and no pixels are
    // decoded.
    const std::optional<Primary> primary = openPrimary(bytes, 1 << 16);
    if (!primary)
        return std::nullopt;
    const QSize result = handleSize(primary->handle.get(), applyOrientation);
    if (result.width() < 1 || result.height() < 1)
        return std::nullopt;
    return result;
}

std::optional<QImage> HeifImage::decode(const QByteArray& bytes, int maximumSide, qint64 maximumPixels,
                                        int allocationLimitMegabytes, bool applyOrientation)
{
    const std::optional<Primary> primary = openPrimary(bytes, maximumSide);
    if (!primary)
        return std::nullopt;
    const HeifLibrary& heif = *HeifLibrary::shared();
    heif_image_handle* handle = primary->handle.get();
    const QSize stored = handleSize(handle, false);
    const QSize shown = handleSize(handle, true);
    // Both sizes must fit, because cropping can make the shown size small while the stored one is
    // far larger.
    for (const QSize& side : {stored, shown}) {
        if (side.width() < 1 || side.height() < 1 || side.width() > maximumSide || side.height() > maximumSide)
            return std::nullopt;
    }
    // Widened before multiplying: 50000 × 50000 is 2,500,000,000, too large for a 32-bit int.
    const qint64 pixels = qint64(stored.width()) * stored.height();
    const bool alpha = heif.imageHandleHasAlphaChannel(handle) != 0;
    const int bytesPerPixel = alpha ? 4 : 3;
    // For example, 8000 × 6000 with alpha is 48,000,000 pixels and 192,000,000 bytes, which fits a
    // limit of 256 megabytes (268,435,456 bytes) but not one of 128 (134,217,728).
    if (pixels > maximumPixels || pixels * bytesPerPixel > qint64(allocationLimitMegabytes) * 1024 * 1024)
        return std::nullopt;

    std::unique_ptr<heif_decoding_options, OptionsFree> options(heif.decodingOptionsAlloc());
    if (!options)
        return std::nullopt;
    // Without applyOrientation the decoder skips the file's rotation, mirroring and cropping, so
    // the picture keeps its stored layout.
    options->ignore_transformations = applyOrientation ? 0 : 1;
    heif_image* decoded = nullptr;
    if (heif.decodeImage(handle, &decoded, heif_colorspace_RGB,
                         alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get())
                .code != heif_error_Ok ||
        !decoded)
        return std::nullopt;
    const std::unique_ptr<heif_image, ImageRelease> image(decoded);
    // The size is taken again from the decoded image, and the stride must cover a whole row,
    // because QImage reads the plane by these numbers.
    const int width = heif.imageGetWidth(decoded, heif_channel_interleaved);
    const int height = heif.imageGetHeight(decoded, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* plane = heif.imageGetPlaneReadonly(decoded, heif_channel_interleaved, &stride);
    if (!plane || width < 1 || height < 1 || width > maximumSide || height > maximumSide ||
        stride < width * bytesPerPixel)
        return std::nullopt;
    // A copy: the wrapped image would point into libheif's buffer, which goes with the decoded image.
    QImage result =
        QImage(plane, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888).copy();
    if (result.isNull())
        return std::nullopt;
    return result;
}
