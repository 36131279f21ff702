#pragma once

#include <libheif/heif.h>

// libheif, opened the first time a HEIF image is checked or decoded rather than linked into the program, so a
// process that never reads one (the login agent, most editors) maps neither it nor its codecs. Thread-safe.
struct HeifLibrary
{
    decltype(&::heif_check_filetype) checkFiletype = nullptr;
    decltype(&::heif_context_alloc) contextAlloc = nullptr;
    decltype(&::heif_context_free) contextFree = nullptr;
    decltype(&::heif_context_set_maximum_image_size_limit) contextSetMaximumImageSizeLimit = nullptr;
    decltype(&::heif_context_read_from_memory_without_copy) contextReadFromMemoryWithoutCopy = nullptr;
    decltype(&::heif_context_get_primary_image_handle) contextGetPrimaryImageHandle = nullptr;
    decltype(&::heif_image_handle_release) imageHandleRelease = nullptr;
    decltype(&::heif_image_handle_get_width) imageHandleGetWidth = nullptr;
    decltype(&::heif_image_handle_get_height) imageHandleGetHeight = nullptr;
    decltype(&::heif_image_handle_get_ispe_width) imageHandleGetIspeWidth = nullptr;
    decltype(&::heif_image_handle_get_ispe_height) imageHandleGetIspeHeight = nullptr;
    decltype(&::heif_image_handle_has_alpha_channel) imageHandleHasAlphaChannel = nullptr;
    decltype(&::heif_decoding_options_alloc) decodingOptionsAlloc = nullptr;
    decltype(&::heif_decoding_options_free) decodingOptionsFree = nullptr;
    decltype(&::heif_decode_image) decodeImage = nullptr;
    decltype(&::heif_image_release) imageRelease = nullptr;
    decltype(&::heif_image_get_width) imageGetWidth = nullptr;
    decltype(&::heif_image_get_height) imageGetHeight = nullptr;
    decltype(&::heif_image_get_plane_readonly) imageGetPlaneReadonly = nullptr;

    // The library's soname, as the Debian package installs it.
    static constexpr const char* fileName = "libheif.so.1";

    // The opened library with every function found; null when it cannot be opened or lacks one (then no HEIF
    // image can be read, as if each were unreadable).
    static const HeifLibrary* shared();
};
