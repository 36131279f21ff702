#pragma once

#include "DockAppIcon.h"
#include "DockArtwork.h"
#include "IconTheme.h"
#include "TrashIconState.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The native-theme settings of a look: everything beyond the Dock's own preferences, applied by the
// appearance helper. Colours are six hex digits (RGB, no "#"); percentages run from 0 to 100.
struct DockThemeDetails
{
    // Background settings.
    double opacity = 100;
    std::optional<bool> hideGlass{};
    bool useTint = false;
    QString tint = QStringLiteral("294C67");
    double tintOpacity = 40;
    double borderWidth = 0;
    QString borderColor = QStringLiteral("E4EFFC");
    double separator = 100;
    bool customIndicator = false;
    QString indicatorColor = QStringLiteral("8EDBFF");
    bool customIndicatorSize = false;
    double indicatorSize = 4;
    // Icon settings.
    bool customBadge = false;
    QString badgeColor = QStringLiteral("EB505A");
    bool hideLabels = false;
    bool iconShadow = false;
    double shadowOpacity = 45;
    double shadowRadius = 4;
    // Background image (background settings as well).
    std::optional<QByteArray> artwork{};
    std::optional<QString> artworkName{};
    std::optional<double> imageOpacity{};
    // Icon settings.
    std::optional<DockArtwork> trashEmpty{};
    std::optional<DockArtwork> trashFull{};
    std::optional<QList<DockAppIcon>> appIcons{};
    std::optional<int> allIconRadiusPercent{};
    std::optional<IconTheme> iconTheme{};

    // Exactly six ASCII hexadecimal digits, either case.
    static bool isHexColor(const QString& text);

    // The built-in "Classic Shelf": a translucent shelf image in place of the glass, with a fainter separator
    // and icon shadows. Its PNG is kept with the program (classicShelfDrawing encoded once), so stored looks and
    // presets hold the same bytes on every start; made once per process, safe to ask from any thread.
    static DockThemeDetails classicShelf();
    // The drawing of the shelf image, 640 × 144 pixels; null when it could not be drawn.
    static QImage classicShelfDrawing();
    // True once classicShelf has been drawn, so that asking for it costs nothing.
    static bool classicShelfDrawn();
    // The classic shelf record around a drawn PNG; plain details when there is no drawing, so a shelf that
    // could not be drawn never leaves the Dock without a background.
    static DockThemeDetails classicShelfAround(const QByteArray& png);
    // An image file as compact bytes for artwork: at most maximumPixelSize pixels per side, upright, PNG when
    // it has alpha, else JPEG. Fails with ReadCorruptFile when no image can be read from the file and with
    // ReadTooLarge when the bytes would be more than DockArtwork::maximumBytes or the file is over 256 MiB.
    static Result<QByteArray> readArtwork(const QString& path, int maximumPixelSize = DockArtwork::maximumPixels);

    bool valid() const;
    // At most DockAppIcon::limit entries, no two identifiers equal ignoring case, each entry valid.
    bool validAppIcons() const;
    // True when some setting can only be applied by the appearance helper.
    bool requiresPatch() const;
    double effectiveGlassOpacity() const;
    double effectiveImageOpacity() const;
    bool hasGlobalIconStyle() const;

    // Puts the background settings back to their defaults.
    void restoreDockAppearance();
    // Takes the background settings from other exactly, absent values included.
    void copyBackground(const DockThemeDetails& other);
    // Drops the global icon style, resets badge, labels and shadow, and keeps only the app icons that replace
    // artwork, without their own radius.
    void restoreDockIconStyle();
    // Gives every app back its installed artwork while keeping per-app shapes; drops the Trash artwork.
    void restoreIconArtwork();

    // The replacement artwork of a Trash state: trashEmpty or trashFull.
    const std::optional<DockArtwork>& trashArtwork(TrashIconState state) const;
    void setTrashArtwork(TrashIconState state, const std::optional<DockArtwork>& replacement);

    QJsonObject toJson() const;
    static std::optional<DockThemeDetails> fromJson(const QJsonValue& value);

    bool operator==(const DockThemeDetails&) const = default;
};
