#include "HeifImage.h"

#include <algorithm>
#include <libheif/heif.h>
#include <memory>

namespace {

struct ContextFree
{
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease
{
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease
{
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree
{
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

// The opened file and its primary image; libheif reads the bytes in place, so they must outlive this.
struct Primary
{
    std::unique_ptr<heif_context, ContextFree> context;
    std::unique_ptr<heif_image_handle, HandleRelease> handle;
};

std::optional<Primary> openPrimary(const QByteArray& bytes, int maximumSide)
{
    if (!HeifImage::isHeif(bytes))
        return std::nullopt;
    Primary primary;
    primary.context.reset(heif_context_alloc());
    if (!primary.context)
        return std::nullopt;
    // libheif refuses larger images itself while it reads the header.
    heif_context_set_maximum_image_size_limit(primary.context.get(), maximumSide);
    if (heif_context_read_from_memory_without_copy(primary.context.get(), bytes.constData(), size_t(bytes.size()),
                                                   nullptr)
            .code != heif_error_Ok)
        return std::nullopt;
    heif_image_handle* handle = nullptr;
    if (heif_context_get_primary_image_handle(primary.context.get(), &handle).code != heif_error_Ok || !handle)
        return std::nullopt;
    primary.handle.reset(handle);
    return primary;
}

QSize handleSize(const heif_image_handle* handle, bool applyOrientation)
{
    if (applyOrientation)
        return QSize(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
    return QSize(heif_image_handle_get_ispe_width(handle), heif_image_handle_get_ispe_height(handle));
}

} // namespace

bool HeifImage::isHeif(const QByteArray& bytes)
{
    if (bytes.size() < 12)
        return false;
    const heif_filetype_result type = heif_check_filetype(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                          int(std::min<qsizetype>(bytes.size(), 64)));
    return type == heif_filetype_yes_supported || type == heif_filetype_yes_unsupported;
}

std::optional<QSize> HeifImage::size(const QByteArray& bytes, bool applyOrientation)
{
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
    heif_image_handle* handle = primary->handle.get();
    const QSize stored = handleSize(handle, false);
    const QSize shown = handleSize(handle, true);
    for (const QSize& side : {stored, shown}) {
        if (side.width() < 1 || side.height() < 1 || side.width() > maximumSide || side.height() > maximumSide)
            return std::nullopt;
    }
    const qint64 pixels = qint64(stored.width()) * stored.height();
    const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
    const int bytesPerPixel = alpha ? 4 : 3;
    if (pixels > maximumPixels || pixels * bytesPerPixel > qint64(allocationLimitMegabytes) * 1024 * 1024)
        return std::nullopt;

    std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    if (!options)
        return std::nullopt;
    options->ignore_transformations = applyOrientation ? 0 : 1;
    heif_image* decoded = nullptr;
    if (heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get())
                .code != heif_error_Ok ||
        !decoded)
        return std::nullopt;
    const std::unique_ptr<heif_image, ImageRelease> image(decoded);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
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
