#include "IconTheme.h"

#include "ImageCodec.h"
#include "Json.h"
#include "platform/AtomicFile.h"
#include "platform/Numbers.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <numbers>
#include <sys/stat.h>

namespace {

constexpr qsizetype minimumNameLength = 1;
constexpr qsizetype maximumNameLength = 80;

FileError decodingError()
{
    return FileError::system(QStringLiteral("The data couldn’t be read because it isn’t in the correct format."));
}

// Characters as the user sees them: one for an accented letter or an emoji sequence.
qsizetype perceivedLength(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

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

bool IconTheme::Tint::valid() const
{
    return Numbers::inRange(red, 0, 1) && Numbers::inRange(green, 0, 1) && Numbers::inRange(blue, 0, 1);
}

QJsonObject IconTheme::Tint::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("red"), red);
    object.insert(QStringLiteral("green"), green);
    object.insert(QStringLiteral("blue"), blue);
    return object;
}

std::optional<IconTheme::Tint> IconTheme::Tint::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    Tint tint;
    tint.red = reader.real("red");
    tint.green = reader.real("green");
    tint.blue = reader.real("blue");
    if (!reader.ok())
        return std::nullopt;
    return tint;
}

QString IconTheme::effectName(Effect effect)
{
    switch (effect) {
    case Effect::original:
        return QStringLiteral("Original");
    case Effect::hue:
        return QStringLiteral("Hue Shift");
    case Effect::grayscale:
        return QStringLiteral("Black & White");
    case Effect::tint:
        return QStringLiteral("Color Overlay");
    case Effect::saturation:
        return QStringLiteral("Saturation");
    case Effect::sepia:
        return QStringLiteral("Sepia");
    }
    return {};
}

std::optional<IconTheme::Effect> IconTheme::effectFromName(const QString& name)
{
    for (const Effect effect : allEffects()) {
        if (effectName(effect) == name)
            return effect;
    }
    return std::nullopt;
}

const QList<IconTheme::Effect>& IconTheme::allEffects()
{
    static const QList<Effect> effects = {Effect::original, Effect::hue,        Effect::grayscale,
                                          Effect::tint,     Effect::saturation, Effect::sepia};
    return effects;
}

bool IconTheme::valid() const
{
    const qsizetype nameLength = perceivedLength(name.trimmed());
    return formatVersion == 1 && nameLength >= minimumNameLength && nameLength <= maximumNameLength &&
           Numbers::inRange(hue, -180, 180) && Numbers::inRange(intensity, 0, 1) &&
           Numbers::inRange(saturation, 0, 2) && tint.valid() && (!shape || (*shape >= -100 && *shape <= 100));
}

Result<IconTheme> IconTheme::read(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(native.constData(), &status) != 0)
        return FileError::fromErrno(errno, path);
    if (!S_ISREG(status.st_mode) || status.st_size > maximumFileBytes)
        return FileError::readTooLarge();

    const Result<QByteArray> bytes = AtomicFile::read(path, maximumFileBytes);
    // A file that grew or was swapped since the check reads as corrupt.
    if (!bytes)
        return bytes.error() == FileError::readTooLarge() ? FileError::readCorruptFile() : bytes.error();
    if (bytes->isEmpty())
        return FileError::readCorruptFile();
    return decode(*bytes);
}

Result<IconTheme> IconTheme::decode(const QByteArray& bytes)
{
    const std::optional<QJsonObject> object = Json::parseObject(bytes);
    if (!object)
        return decodingError();
    const std::optional<IconTheme> theme = fromJson(*object);
    if (!theme)
        return decodingError();
    if (!theme->valid())
        return FileError::readCorruptFile();
    return *theme;
}

Result<QByteArray> IconTheme::encoded() const
{
    if (!valid())
        return FileError::writeUnknown();
    const QJsonObject object = toJson();
    if (!Json::finite(object))
        return FileError::writeUnknown();
    // QJsonObject keeps its keys sorted, so the file's keys come out in order.
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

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

QString IconTheme::renderedName(const QString& artworkName) const
{
    if (effect == Effect::original)
        return artworkName;
    return artworkName + QStringLiteral(" \u00B7 ") + effectName(effect);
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

QJsonObject IconTheme::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("formatVersion"), formatVersion);
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("effect"), effectName(effect));
    object.insert(QStringLiteral("hue"), hue);
    object.insert(QStringLiteral("intensity"), intensity);
    object.insert(QStringLiteral("saturation"), saturation);
    object.insert(QStringLiteral("tint"), tint.toJson());
    Json::insertOptional(object, "shape", shape);
    return object;
}

std::optional<IconTheme> IconTheme::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    IconTheme theme;
    theme.formatVersion = reader.integer("formatVersion");
    theme.name = reader.string("name");
    const std::optional<Effect> effect = effectFromName(reader.string("effect"));
    if (!effect)
        reader.fail();
    theme.effect = effect.value_or(Effect::original);
    theme.hue = reader.real("hue");
    theme.intensity = reader.real("intensity");
    theme.saturation = reader.real("saturation");
    theme.tint = reader.nested<Tint>("tint");
    theme.shape = reader.optionalInteger("shape");
    if (!reader.ok())
        return std::nullopt;
    return theme;
}
