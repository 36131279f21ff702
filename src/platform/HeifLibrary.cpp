/*
 * Loads libheif at run time and fills a table of its function pointers, which callers reach
 * through one pointer shared by the whole process. The first call to shared() opens the library
 * and looks the symbols up; later calls return the same result, a failure included. The table is
 * handed out only when complete, so a caller with a non-null pointer need not test single
 * functions.
 */
#include "HeifLibrary.h"

#include <dlfcn.h>
#include <optional>

namespace {

// Only the name string ties a symbol to its member: the compiler cannot check that the two agree.
template <typename Function> bool find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

std::optional<HeifLibrary> open()
{
    // Kept open for the rest of the process: decoded images and their codecs may still be in use anywhere.
    void* library = ::dlopen(HeifLibrary::fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    HeifLibrary heif;
    // The chain stops at the first missing symbol. A member added to the struct needs its own line
    // here, or it stays null in a table that passes as complete.
    const bool complete =
        find(library, "heif_check_filetype", heif.checkFiletype) &&
        find(library, "heif_context_alloc", heif.contextAlloc) &&
        find(library, "heif_context_free", heif.contextFree) &&
        find(library, "heif_context_set_maximum_image_size_limit", heif.contextSetMaximumImageSizeLimit) &&
        find(library, "heif_context_read_from_memory_without_copy", heif.contextReadFromMemoryWithoutCopy) &&
        find(library, "heif_context_get_primary_image_handle", heif.contextGetPrimaryImageHandle) &&
        find(library, "heif_image_handle_release", heif.imageHandleRelease) &&
        find(library, "heif_image_handle_get_width", heif.imageHandleGetWidth) &&
        find(library, "heif_image_handle_get_height", heif.imageHandleGetHeight) &&
        find(library, "heif_image_handle_get_ispe_width", heif.imageHandleGetIspeWidth) &&
        find(library, "heif_image_handle_get_ispe_height", heif.imageHandleGetIspeHeight) &&
        find(library, "heif_image_handle_has_alpha_channel", heif.imageHandleHasAlphaChannel) &&
        find(library, "heif_decoding_options_alloc", heif.decodingOptionsAlloc) &&
        find(library, "heif_decoding_options_free", heif.decodingOptionsFree) &&
        find(library, "heif_decode_image", heif.decodeImage) &&
        find(library, "heif_image_release", heif.imageRelease) &&
        find(library, "heif_image_get_width", heif.imageGetWidth) &&
        find(library, "heif_image_get_height", heif.imageGetHeight) &&
        find(library, "heif_image_get_plane_readonly", heif.imageGetPlaneReadonly);
    if (!complete)
        return std::nullopt;
    return heif;
}

} // namespace

const HeifLibrary* HeifLibrary::shared()
{
    // A local static is initialised once even when several threads arrive together.
    static const std::optional<HeifLibrary> library = open();
    return library ? &*library : nullptr;
}
