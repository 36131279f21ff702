// The members of IconTheme that change an icon's pixels, which need Qt Gui; the rest is in IconTheme.cpp.
#include "IconTheme.h"
#include "ImageCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

struct Color
{
    float red;
    float green;
    float blue;
};

constexpr float lumaRed = 0.2125f;
constexpr float lumaGreen = 0.7154f;
constexpr float lumaBlue = 0.0721f;

float luma(const Color& c)
{
    return lumaRed * c.red + lumaGreen * c.green + lumaBlue * c.blue;
}

float mix(float from, float to, float amount)
{
    return from + (to - from) * amount;
}

Color mix(const Color& from, const Color& to, float amount)
{
    return {mix(from.red, to.red, amount), mix(from.green, to.green, amount), mix(from.blue, to.blue, amount)};
}

// Rotation of the colour around the grey axis by angle radians; greys stay where they are.
class HueRotation
{
public:
    explicit HueRotation(float angle)
    {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        m_matrix = {{
            {0.213f + c * 0.787f - s * 0.213f, 0.715f - c * 0.715f - s * 0.715f, 0.072f - c * 0.072f + s * 0.928f},
            {0.213f - c * 0.213f + s * 0.143f, 0.715f + c * 0.285f + s * 0.140f, 0.072f - c * 0.072f - s * 0.283f},
            {0.213f - c * 0.213f - s * 0.787f, 0.715f - c * 0.715f + s * 0.715f, 0.072f + c * 0.928f + s * 0.072f},
        }};
    }

    Color operator()(const Color& in) const
    {
        const auto row = [&](int r) {
            return m_matrix[r][0] * in.red + m_matrix[r][1] * in.green + m_matrix[r][2] * in.blue;
        };
        return {row(0), row(1), row(2)};
    }

private:
    std::array<std::array<float, 3>, 3> m_matrix = {};
};

// Saturation 0 gives the grey of equal luma, 1 the input, above 1 stronger colour.
Color saturated(const Color& in, float saturation)
{
    const float grey = luma(in);
    return mix(Color{grey, grey, grey}, in, saturation);
}

// The luma laid over the tint colour, blended with the input by intensity.
Color monochrome(const Color& in, const Color& tint, float intensity)
{
    const float grey = luma(in);
    const auto overlay = [grey](float colour) {
        return grey < 0.5f ? 2 * grey * colour : 1 - 2 * (1 - grey) * (1 - colour);
    };
    return mix(in, Color{overlay(tint.red), overlay(tint.green), overlay(tint.blue)}, intensity);
}

Color sepia(const Color& in, float intensity)
{
    const Color toned{0.393f * in.red + 0.769f * in.green + 0.189f * in.blue,
                      0.349f * in.red + 0.686f * in.green + 0.168f * in.blue,
                      0.272f * in.red + 0.534f * in.green + 0.131f * in.blue};
    return mix(in, toned, intensity);
}

// Rounded to the nearest level and clamped; NaN gives 0.
uchar channel(float value)
{
    const float scaled = value * 255.0f + 0.5f;
    if (!(scaled > 0))
        return 0;
    if (scaled >= 255)
        return 255;
    return uchar(scaled);
}

// Channel values as fractions, the same floats as value / 255.0f without a division per pixel.
const std::array<float, 256>& unitValues()
{
    static const std::array<float, 256> values = [] {
        std::array<float, 256> table = {};
        for (int value = 0; value < 256; ++value)
            table[std::size_t(value)] = float(value) / 255.0f;
        return table;
    }();
    return values;
}

// Applies the colour function to every pixel on un-premultiplied colour; alpha is kept.
template <class Function> QImage filtered(const QImage& source, Function function)
{
    const QImage input = source.convertToFormat(QImage::Format_RGBA8888);
    QImage output(input.size(), QImage::Format_RGBA8888);
    if (input.isNull() || output.isNull())
        return {};
    const std::array<float, 256>& unit = unitValues();
    const int width = input.width();
    const int height = input.height();
    for (int row = 0; row < height; ++row) {
        const uchar* from = input.constScanLine(row);
        uchar* to = output.scanLine(row);
        for (int column = 0; column < width; ++column, from += 4, to += 4) {
            if (from[3] == 0) {
                std::fill_n(to, 4, uchar(0));
                continue;
            }
            const Color result = function(Color{unit[from[0]], unit[from[1]], unit[from[2]]});
            to[0] = channel(result.red);
            to[1] = channel(result.green);
            to[2] = channel(result.blue);
            to[3] = from[3];
        }
    }
    return output;
}

} // namespace

Result<DockArtwork> IconTheme::render(const DockArtwork& artwork) const
{
    if (!valid() || !artwork.valid())
        return FileError::readCorruptFile();
    const std::optional<QImage> image = ImageCodec::decode(artwork.data, ImageCodec::Orientation::stored);
    if (!image)
        return FileError::readCorruptFile();
    if (effect == Effect::original)
        return artwork;
    Result<QImage> output = renderImage(*image);
    if (!output)
        return output.error();
    const std::optional<QByteArray> png = ImageCodec::encodePng(*output);
    if (!png)
        return FileError::writeUnknown();
    DockArtwork result{renderedName(artwork.name), *png};
    if (!result.valid())
        return FileError::writeOutOfSpace();
    return result;
}

Result<QImage> IconTheme::renderImage(const QImage& image) const
{
    if (!valid() || image.isNull())
        return FileError::readCorruptFile();
    QImage output;
    switch (effect) {
    case Effect::original:
        return image;
    case Effect::hue:
        output = filtered(image, HueRotation(float(hue * std::numbers::pi / 180)));
        break;
    case Effect::grayscale:
        output = filtered(image, [](const Color& c) { return saturated(c, 0); });
        break;
    case Effect::tint: {
        const Color colour{float(tint.red), float(tint.green), float(tint.blue)};
        const float amount = float(intensity);
        output = filtered(image, [&](const Color& c) { return monochrome(c, colour, amount); });
        break;
    }
    case Effect::saturation: {
        const float amount = float(saturation);
        output = filtered(image, [amount](const Color& c) { return saturated(c, amount); });
        break;
    }
    case Effect::sepia: {
        const float amount = float(intensity);
        output = filtered(image, [amount](const Color& c) { return sepia(c, amount); });
        break;
    }
    }
    if (output.isNull())
        return FileError::writeUnknown();
    return output;
}
