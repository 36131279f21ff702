#pragma once

#include "DockArtwork.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One colour effect, with its parameters and an optional icon shape, applied to every Dock icon.
struct IconTheme
{
    enum class Effect
    {
        original,
        hue,
        grayscale,
        tint,
        saturation,
        sepia,
    };

    struct Tint
    {
        double red = 0.29;
        double green = 0.47;
        double blue = 0.95;

        bool valid() const;

        QJsonObject toJson() const;
        static std::optional<Tint> fromJson(const QJsonValue& value);

        bool operator==(const Tint&) const = default;
    };

    int formatVersion = 1;
    QString name = QStringLiteral("My Icon Theme");
    Effect effect = Effect::original;
    double hue = 45;
    double intensity = 0.75;
    double saturation = 1.5;
    Tint tint;
    std::optional<int> shape;

    static constexpr qint64 maximumFileBytes = 16'384;

    // The raw value, which is also the label shown to the user ("Hue Shift", "Black & White", …).
    static QString effectName(Effect effect);
    static std::optional<Effect> effectFromName(const QString& name);
    static const QList<Effect>& allEffects();

    bool valid() const;

    static Result<IconTheme> read(const QString& path);
    static Result<IconTheme> decode(const QByteArray& bytes);
    // The icon-theme file: pretty-printed, keys sorted.
    Result<QByteArray> encoded() const;
    Result<DockArtwork> render(const DockArtwork& artwork) const;
    // The effect applied to an image in memory: the pixels render() encodes, as RGBA8888 (un-premultiplied);
    // the image itself for Original.
    Result<QImage> renderImage(const QImage& image) const;
    // The name render() gives the artwork.
    QString renderedName(const QString& artworkName) const;

    QJsonObject toJson() const;
    static std::optional<IconTheme> fromJson(const QJsonValue& value);

    bool operator==(const IconTheme&) const = default;
};
