/*
 * Turns an icon theme into JSON bytes and back, and checks its values against their ranges.
 * Reading runs from read(), which screens the file by kind and size, through decode(), which
 * parses the bytes, to fromJson(), which picks out the fields; valid() then judges the result.
 * encoded() goes the other way and tests valid() before it builds any JSON. Both directions store
 * an effect by its label, so effectName() and effectFromName() have to agree.
 */
#include "IconTheme.h"

#include "Json.h"
#include "platform/AtomicFile.h"
#include "platform/Numbers.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTextBoundaryFinder>
#include <cerrno>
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
    // toNextBoundary() gives -1 past the end, which stops the loop. An "e" followed by a combining
    // accent is two QChars but adds one to the count.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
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
    // Checks presence and type only; a red of 3 decodes here and is refused later by valid().
    JsonReader reader(value);
    Tint tint;
    tint.red = reader.real("red");
    tint.green = reader.real("green");
    tint.blue = reader.real("blue");
    if (!reader.ok())
        return std::nullopt;
    return tint;
}

// These labels are also what toJson() writes, so rewording or translating one makes existing theme
// files with the old label unreadable.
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
    // The match is exact, including case: "Hue Shift" is found, "hue shift" is not. An effect left
    // out of allEffects() could be written to a file but not read back.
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
    // Trimming affects only the count, so a name of spaces alone has length 0 and is refused,
    // while the stored name keeps its outer spaces.
    const qsizetype nameLength = perceivedLength(name.trimmed());
    return formatVersion == 1 && nameLength >= minimumNameLength && nameLength <= maximumNameLength &&
           Numbers::inRange(hue, -180, 180) && Numbers::inRange(intensity, 0, 1) &&
           Numbers::inRange(saturation, 0, 2) && tint.valid() && (!shape || (*shape >= -100 && *shape <= 100));
}

Result<IconTheme> IconTheme::read(const QString& path)
{
    // Held in a local because stat() needs a pointer into bytes that are still alive.
    const QByteArray native = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(native.constData(), &status) != 0)
        return FileError::fromErrno(errno, path);
    // Tested before the file is opened, so a directory or a pipe is turned away without a read. A
    // file of exactly 16,384 bytes still passes.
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
    // Broken JSON and missing or mistyped fields give the decoding error; a well-formed theme with
    // values out of range gives the corrupt-file error instead.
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
    // Refusing here keeps encoded() from producing bytes that decode() would reject for their
    // ranges.
    if (!valid())
        return FileError::writeUnknown();
    const QJsonObject object = toJson();
    if (!Json::finite(object))
        return FileError::writeUnknown();
    // QJsonObject keeps its keys sorted, so the file's keys come out in order.
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QString IconTheme::renderedName(const QString& artworkName) const
{
    // Original leaves the name alone; with the hue effect, "Mail" becomes "Mail · Hue Shift".
    if (effect == Effect::original)
        return artworkName;
    return artworkName + QStringLiteral(" \u00B7 ") + effectName(effect);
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
    // An unset shape writes no key at all, which optionalInteger() reads back as unset.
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
    // An unknown label has to fail the reader by hand, since string() is content with any string.
    // The fallback to Original below only fills the field; the theme is dropped at the ok() test.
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
