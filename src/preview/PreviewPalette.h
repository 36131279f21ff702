#pragma once

#include <QColor>
#include <QPalette>

// The system colours the samples draw with, taken once from a widget's palette so that the painters can run
// without one.
struct PreviewPalette
{
    QColor primary{0, 0, 0};
    QColor secondary{0x8a, 0x8a, 0x8e};
    QColor accent{0x0a, 0x84, 0xff};
    QColor underPageBackground{0x96, 0x96, 0x96};
    QColor controlBackground{0xff, 0xff, 0xff};
    QColor textBackground{0xff, 0xff, 0xff};
    // The regular material behind hover labels.
    QColor material{0xf2, 0xf2, 0xf2, 0xe0};

    bool operator==(const PreviewPalette&) const = default;

    static PreviewPalette fromPalette(const QPalette& palette);
    // The system red of badges.
    static QColor systemRed();
};
