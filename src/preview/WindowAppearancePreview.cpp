/*
 * Works out the texts and measurements of the sample window from values fixed at construction. The
 * mode decides which radius the texts report, and in Finder mode the focus chooses between the
 * sidebar's and the selection's. The drawing radii are derived separately, each from its own
 * unrounded value scaled by a fixed factor.
 */
#include "WindowAppearancePreview.h"

#include "MacPreviewMedia.h"
#include "platform/Numbers.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

WindowAppearancePreview::Mode WindowAppearancePreview::Mode::finder(double sidebarRadius, double selectionRadius)
{
    return Mode{Kind::finder, sidebarRadius, selectionRadius};
}

// Both Finder radii are zero, so any two modes made here compare equal.
WindowAppearancePreview::Mode WindowAppearancePreview::Mode::appWindow()
{
    return Mode{Kind::appWindow, 0, 0};
}

QString WindowAppearancePreview::Mode::name() const
{
    return kind == Kind::finder ? QStringLiteral("Finder") : QStringLiteral("Landscape.jpg");
}

WindowAppearancePreview::WindowAppearancePreview(Mode mode, double radius, FinderFocus finderFocus,
                                                 bool usesCustomRadius)
    : WindowAppearancePreview(mode, radius, finderFocus, usesCustomRadius, MacPreviewMedia::desktopPhoto())
{
}

WindowAppearancePreview::WindowAppearancePreview(Mode mode, double radius, FinderFocus finderFocus,
                                                 bool usesCustomRadius, std::optional<QImage> photo)
    : m_mode(mode), m_radius(radius), m_finderFocus(finderFocus), m_usesCustomRadius(usesCustomRadius),
      m_photo(std::move(photo))
{
}

int WindowAppearancePreview::previewRadius() const
{
    double shown = m_radius;
    // In Finder mode m_radius plays no part in the reported number, though windowCornerRadius()
    // still uses it.
    if (m_mode.kind == Mode::Kind::finder)
        shown = m_finderFocus == FinderFocus::selection ? m_mode.selectionRadius : m_mode.sidebarRadius;
    // Rounded before the conversion to int, so 12.5 is reported as 13 and -12.5 as -13.
    return Numbers::clampedInt(std::round(shown), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

QString WindowAppearancePreview::label() const
{
    // The focus is ignored for an app window, so this case has to come first.
    if (m_mode.kind == Mode::Kind::appWindow)
        return QCoreApplication::translate("WindowAppearancePreview", "Window Corner Radius Preview");
    return m_finderFocus == FinderFocus::selection
               ? QCoreApplication::translate("WindowAppearancePreview", "File Selection Corner Radius")
               : QCoreApplication::translate("WindowAppearancePreview", "Sidebar Corner Radius");
}

QString WindowAppearancePreview::caption() const
{
    const QString kind = m_usesCustomRadius ? QCoreApplication::translate("WindowAppearancePreview", "Custom preview")
                                            : QCoreApplication::translate("WindowAppearancePreview", "Default preview");
    return kind + QStringLiteral(" · ") + QString::number(previewRadius()) + QStringLiteral(" pt");
}

// Reports the same rounded number as caption(), so the spoken and the visible radius agree.
QString WindowAppearancePreview::accessibilityLabel() const
{
    return label() + QStringLiteral(", ") + QString::number(previewRadius()) + QStringLiteral(" points");
}

// Leaves 34 of the area free until the maximum is reached: 300 gives 266, 429 and more give 395,
// and anything under 34 gives 0 instead of a negative width.
double WindowAppearancePreview::windowWidth(double areaWidth)
{
    return std::max(0.0, std::min(areaWidth - 34, maximumWindowWidth));
}

// A negative radius counts as 0, here and in the two methods below. A radius of 20 is drawn as
// 14.8 while the caption still says 20.
double WindowAppearancePreview::windowCornerRadius() const
{
    return std::max(m_radius, 0.0) * 0.74;
}

double WindowAppearancePreview::sidebarHighlightRadius() const
{
    return std::max(m_mode.sidebarRadius, 0.0) * 0.56;
}

// Drawn larger than the value set, unlike the other two: 8 becomes 11.6, where a sidebar radius of
// 10 becomes 5.6.
double WindowAppearancePreview::selectionTileRadius() const
{
    return std::max(m_mode.selectionRadius, 0.0) * 1.45;
}
