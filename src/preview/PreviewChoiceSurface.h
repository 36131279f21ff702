#pragma once

#include "PreviewPalette.h"

#include <QColor>
#include <QRectF>

class QPainter;

// The look of a choice tile (presets, glass kinds, icon shapes, panes, effect buttons): a rounded fill and a
// hairline border that follow selection, hover, press and the enabled state.
struct PreviewChoiceSurface
{
    bool selected = false;
    bool pressed = false;
    bool enabled = true;
    bool hovered = false;
    // Focused: the surface is drawn 3 points inside a 2-point accent ring along the rectangle's edge.
    bool focused = false;

    static constexpr double cornerRadius = 8;
    static constexpr double borderWidth = 1;
    static constexpr double focusInset = 3;
    static constexpr double focusWidth = 2;

    // Selected: accent at 0.13; enabled and hovered or pressed: primary at 0.1; otherwise primary at 0.045.
    QColor fill(const PreviewPalette& palette) const;
    // Selected: accent; otherwise primary at 0.09.
    QColor border(const PreviewPalette& palette) const;

    void paint(QPainter& painter, const QRectF& rect, const PreviewPalette& palette) const;
};
