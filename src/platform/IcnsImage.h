#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// The Mac's icon files (.icns), read through Qt's ICNS plugin. Before anything is decoded, each PNG image inside
// must give a size of at most ImageFile::maximumSide in its header; a file holding JPEG 2000 images, whose size
// the stand-in does not check, is refused. The largest image is the icon.
class IcnsImage
{
public:
    static constexpr int maximumEntries = 256;

    static bool isIcns(const QByteArray& bytes);
    // Nothing when the file is damaged, any image is too large, or no image decodes (also without the plugin).
    static std::optional<QImage> decode(const QByteArray& bytes);
};
