#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QRect>
#include <QString>
#include <QStringView>
#include <optional>

// A named image: the bytes of an image file (PNG whenever the program makes them) and a display name that
// never enters a file name.
struct DockArtwork
{
    QString name;
    QByteArray data;

    static constexpr qsizetype maximumBytes = 1'250'000;
    static constexpr int maximumPixels = 1100;

    // Non-empty, at most 1,250,000 bytes, decodable, 1...1100 pixels each way.
    bool valid() const;

    // <temporary folder>/VarnokitArtwork, created with mode 0700 when missing. An existing folder is accepted
    // only when it is a real directory owned by the user with no group or other permission bits. A refusal, and a
    // folder that cannot be made, fail with a description that names the folder and the reason.
    static Result<QString> artworkDirectory();
    // <artworkDirectory>/<sha256 of data>.image, written atomically when no file exists there yet. The new files
    // of writes stopped before their rename are swept from the folder first.
    Result<QString> fileURL() const;
    // "<64 lower-case hexadecimal digits>.image", the name fileURL gives.
    static bool isFileName(QStringView name);

    Result<DockArtwork> withOpacity(double percent) const;
    // Nothing (and no error) for radius 0.
    Result<std::optional<QImage>> renderedImage(int radius) const;
    // The shaping of renderedImage() for an image in memory, brought down to 512 pixels on its longer side
    // when larger as the thumbnail decode does it; what shaped() encodes when the image is its decoded data.
    static Result<std::optional<QImage>> shapedImage(const QImage& image, int radius);
    Result<DockArtwork> shaped(int radius) const;

    QJsonObject toJson() const;
    static std::optional<DockArtwork> fromJson(const QJsonValue& value);

    bool operator==(const DockArtwork&) const = default;

private:
    // The 2 x 2 plate coloured after the corners of the content box of a shaping bitmap; nothing without one.
    static std::optional<QImage> backingImage(const QImage& bitmap, const QRect& bounds);
};
