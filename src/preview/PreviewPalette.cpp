/*
 * Maps the palette roles of a widget onto the colours the samples draw with.
 */
#include "PreviewPalette.h"

PreviewPalette PreviewPalette::fromPalette(const QPalette& palette)
{
    PreviewPalette colors;
    colors.primary = palette.color(QPalette::WindowText);
    colors.secondary = palette.color(QPalette::PlaceholderText);
    colors.accent = palette.color(QPalette::Highlight);
    colors.underPageBackground = palette.color(QPalette::Mid);
    colors.controlBackground = palette.color(QPalette::Button);
    colors.textBackground = palette.color(QPalette::Base);
    // Only this copy of the window colour becomes translucent; 0.88 is close to the default's 0xe0
    // of 255.
    QColor material = palette.color(QPalette::Window);
    material.setAlphaF(0.88f);
    colors.material = material;
    return colors;
}

QColor PreviewPalette::systemRed()
{
    return QColor(0xff, 0x3b, 0x30);
}
