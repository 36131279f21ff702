// The members of IconTheme that change an icon's pixels, which need Qt Gui; the rest is in IconTheme.cpp.
#include "IconTheme.h"
#include "ImageCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Un-premultiplied channels, nominally 0 to 1. Effects may push them outside that range in
// between; channel() clamps only when a pixel is stored.
struct Color
{
    float red;
    float green;
    float blue;
};

// The weights add up to 1, so a grey has its own level as luma.
constexpr float lumaRed = 0.2125f;
constexpr float lumaGreen = 0.7154f;
constexpr float lumaBlue = 0.0721f;

float luma(const Color& c)
{
    return lumaRed * c.red + lumaGreen * c.green + lumaBlue * c.blue;
}

// The amount may exceed 1, which carries on past the target: mix(0.6, 0.8, 1.5) gives 0.9.
// saturated() relies on this to strengthen colour.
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
    // Builds the matrix once per image so that each pixel costs only multiplications and
    // additions. In each row the constant terms add up to 1 and the cosine and sine terms to 0,
    // which is what keeps greys fixed; changing a single coefficient breaks that. Angle 0 gives
    // the identity matrix.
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

    // Turns the whole groups of four pixels of a row at once, with the float operations of one pixel at a time in
    // the same order, so every level is the same; returns how many pixels were done.
    int leadingPixels(const uchar* from, uchar* to, int width) const
    {
        // Stays 0 without SSE2, which leaves the whole row to the one-pixel loop in filtered().
        int done = 0;
#if defined(__SSE2__)
        const __m128 levels = _mm_set1_ps(255.0f);
        const __m128 half = _mm_set1_ps(0.5f);
        const __m128 zero = _mm_setzero_ps();
        const __m128i low = _mm_set1_epi32(0xff);
        const __m128i alphaBits = _mm_set1_epi32(int(0xff000000u));
        // Only full groups are taken, so no load or store runs past the row: a width of 10 gives 8
        // pixels here and leaves 2 to the caller.
        for (; done + 4 <= width; done += 4) {
            // The unaligned load is needed because the row pointer is not known to lie on a
            // 16-byte boundary.
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * done));
            // Each pixel is a little-endian 32-bit lane holding red in the lowest byte, then
            // green, blue and alpha; hence the shifts 0, 8 and 16.
            const auto unit = [&](int shift) {
                const __m128i value = _mm_and_si128(_mm_srli_epi32(pixels, shift), low);
                return _mm_div_ps(_mm_cvtepi32_ps(value), levels);
            };
            const __m128 red = unit(0);
            const __m128 green = unit(8);
            const __m128 blue = unit(16);
            // channel(): !(x > 0) gives 0 and x >= 255 gives 255, as max and min do with the bound second.
            const auto row = [&](int r) {
                // The additions are grouped as (red + green) + blue, like the scalar operator().
                // Float addition depends on order, so regrouping could change a rounded level
                // between the two paths.
                const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(m_matrix[r][0]), red),
                                                         _mm_mul_ps(_mm_set1_ps(m_matrix[r][1]), green)),
                                              _mm_mul_ps(_mm_set1_ps(m_matrix[r][2]), blue));
                const __m128 scaled = _mm_add_ps(_mm_mul_ps(sum, levels), half);
                // Truncates like the uchar cast in channel(). The bounds applied first keep each
                // lane within 0 to 255, so the shifted channels below cannot spill into each
                // other.
                return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(scaled, zero), levels));
            };
            const __m128i alpha = _mm_and_si128(pixels, alphaBits);
            __m128i result = _mm_or_si128(_mm_or_si128(row(0), _mm_slli_epi32(row(1), 8)),
                                          _mm_or_si128(_mm_slli_epi32(row(2), 16), alpha));
            // Clears lanes whose alpha is 0 to four zero bytes, matching what filtered() does for
            // such pixels.
            result = _mm_andnot_si128(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()), result);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * done), result);
        }
#else
        Q_UNUSED(from);
        Q_UNUSED(to);
        Q_UNUSED(width);
#endif
        return done;
    }

private:
    std::array<std::array<float, 3>, 3> m_matrix = {};
};

// Saturation 0 gives the grey of equal luma, 1 the input, above 1 stronger colour.
Color saturated(const Color& in, float saturation)
{
    // Mixing starts from grey. With grey 0.6 and a red of 0.8, saturation 0 gives 0.6 and
    // saturation 1.5 gives 0.9.
    const float grey = luma(in);
    return mix(Color{grey, grey, grey}, in, saturation);
}

// The luma laid over the tint colour, blended with the input by intensity.
Color monochrome(const Color& in, const Color& tint, float intensity)
{
    const float grey = luma(in);
    // An overlay blend: dark greys multiply the colour, light ones screen it. For a colour of 0.6,
    // grey 0.25 gives 2 * 0.25 * 0.6 = 0.3 and grey 0.75 gives 1 - 2 * 0.25 * 0.4 = 0.8. At grey
    // 0.5 both formulas give the colour itself, so there is no jump.
    const auto overlay = [grey](float colour) {
        return grey < 0.5f ? 2 * grey * colour : 1 - 2 * (1 - grey) * (1 - colour);
    };
    return mix(in, Color{overlay(tint.red), overlay(tint.green), overlay(tint.blue)}, intensity);
}

Color sepia(const Color& in, float intensity)
{
    // The sums can exceed 1: white gives 1.351, 1.203 and 0.937, which at intensity 1 is stored as
    // 255, 255 and 239.
    const Color toned{0.393f * in.red + 0.769f * in.green + 0.189f * in.blue,
                      0.349f * in.red + 0.686f * in.green + 0.168f * in.blue,
                      0.272f * in.red + 0.534f * in.green + 0.131f * in.blue};
    return mix(in, toned, intensity);
}

// Rounded to the nearest level and clamped; NaN gives 0.
uchar channel(float value)
{
    // Adding a half makes the truncating cast round to nearest: 0.5 becomes 128.0 and is stored as
    // 128.
    const float scaled = value * 255.0f + 0.5f;
    // Written as a negated test because every comparison with NaN is false. Both bounds come
    // before the cast, as converting a float outside the range of uchar is undefined.
    if (!(scaled > 0))
        return 0;
    if (scaled >= 255)
        return 255;
    return uchar(scaled);
}

// Channel values as fractions, the same floats as value / 255.0f without a division per pixel.
const std::array<float, 256>& unitValues()
{
    // Filled on first use and then only read; initialization of a local static is thread-safe.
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
    // This format fixes the byte order as red, green, blue, alpha, which the indexing below and
    // the shifts in leadingPixels() depend on.
    const QImage input = source.convertToFormat(QImage::Format_RGBA8888);
    QImage output(input.size(), QImage::Format_RGBA8888);
    // A null result covers both a failed conversion and a failed allocation; renderImage() turns
    // it into an error.
    if (input.isNull() || output.isNull())
        return {};
    const std::array<float, 256>& unit = unitValues();
    const int width = input.width();
    const int height = input.height();
    for (int row = 0; row < height; ++row) {
        const uchar* from = input.constScanLine(row);
        uchar* to = output.scanLine(row);
        int column = 0;
        // Chosen at compile time: HueRotation has leadingPixels(), while the lambdas of the other
        // effects do not and start at column 0. Both pointers then skip the pixels already done.
        if constexpr (requires { function.leadingPixels(from, to, width); }) {
            column = function.leadingPixels(from, to, width);
            from += 4 * column;
            to += 4 * column;
        }
        for (; column < width; ++column, from += 4, to += 4) {
            // A fully transparent pixel has no visible colour, so its hidden channels are zeroed
            // instead of filtered.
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
    // Decoded even for Original, so artwork with unreadable pixels fails there too, instead of
    // being handed back.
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
    // The re-encoded PNG and the longer name can break the artwork's own rules although the input
    // met them, so the result is tested again.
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
        // Returned in its own pixel format, without the conversion the other effects go through.
        return image;
    case Effect::hue:
        // The theme holds degrees and the rotation takes radians: 45 becomes about 0.785.
        output = filtered(image, HueRotation(float(hue * std::numbers::pi / 180)));
        break;
    case Effect::grayscale:
        // Saturation fixed at 0; the theme's own saturation and intensity play no part here.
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
