#pragma once

#include "model/DockIconItem.h"
#include "model/DockPreset.h"
#include "model/DockStyle.h"
#include "model/DockThemeDetails.h"
#include "model/Glass.h"
#include "model/IconTheme.h"

#include <QColor>
#include <QString>
#include <optional>

// The preset sample sheet's own copy of a look: the corner radius, glass and theme details its controls edit, and
// the texts and values those controls show. Nothing here reaches the draft or the Mac.
struct DockAppearanceSampleState
{
    double radius = 19;
    DockThemeDetails details{};
    Glass glass = Glass::system;

    // The preset's look with the system glass; 19 points when the look sets no radius.
    static DockAppearanceSampleState fromPreset(DockPreset preset);
    static QString title(bool icons, const std::optional<DockIconItem>& focusedItem);

    // The look the sample Dock draws: the radius truncated, no layout and no running-indicator flag.
    DockStyle style() const;

    QString radiusText() const;
    QString opacityText() const;
    QString tintOpacityText() const;
    // Stores the colour's six hex digits and switches the tint on; false (nothing changes) when the colour has no
    // sRGB form.
    bool pickTint(const QColor& color);

    // The global icon shape the slider shows (0 for none or a backing plate) and its text (the stored value).
    double iconShape() const;
    void setIconShape(double value);
    QString iconShapeText() const;
    // The stored icon theme, else a fresh one named "Preview" that is stored only once written.
    IconTheme iconTheme() const;
    void setIconTheme(const IconTheme& theme) { details.iconTheme = theme; }

    bool operator==(const DockAppearanceSampleState&) const = default;
};
