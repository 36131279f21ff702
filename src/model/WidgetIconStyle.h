#pragma once

#include "IconTheme.h"

#include <QImage>
#include <QJsonObject>
#include <QString>
#include <optional>

// The icon style of the applied look that Dock Vantrel hands to its widget apps: stored as JSON data under
// key in the application's defaults domain, announced with the notification changed between processes.
struct WidgetIconStyle
{
    std::optional<IconTheme> theme{};
    // Corner-radius percent as DockArtwork::renderedImage takes it; 0 shapes nothing.
    int shape = 0;

    static inline const QString key = QStringLiteral("dockVantrelWidgetIconStyle");
    static inline const QString changed = QStringLiteral("local.varnokit.widget-icon-style");

    bool isOriginal() const;
    bool valid() const;

    // Stores the style, or removes the key when it would change nothing or cannot be used, then synchronises
    // the domain and posts changed. Never fails its caller.
    static void publish(const std::optional<IconTheme>& theme, std::optional<int> shape);
    // The published style; nothing when there is none or it is unusable.
    static std::optional<WidgetIconStyle> current();
    // The tile styled; the input itself when no styling step works.
    QImage apply(const QImage& image) const;

    QJsonObject toJson() const;
    static std::optional<WidgetIconStyle> fromJson(const QJsonValue& value);

    bool operator==(const WidgetIconStyle&) const = default;
};
