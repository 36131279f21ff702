#pragma once

#include <QImage>
#include <QString>
#include <optional>

// A sample window over a sample desktop that shows a corner radius before it is applied: an app window (the
// system-wide window radius) or a Finder window (sidebar and file-selection radii). It only draws.
class WindowAppearancePreview
{
public:
    struct Mode
    {
        enum class Kind
        {
            finder,
            appWindow,
        };
        Kind kind = Kind::appWindow;
        double sidebarRadius = 0;
        double selectionRadius = 0;

        static Mode finder(double sidebarRadius, double selectionRadius);
        static Mode appWindow();
        // The sample window's title.
        QString name() const;

        bool operator==(const Mode&) const = default;
    };

    enum class FinderFocus
    {
        sidebar,
        selection,
    };

    static constexpr double areaHeight = 239;
    static constexpr double rowSpacing = 7;
    static constexpr double windowHeight = 167;
    static constexpr double maximumWindowWidth = 395;

    // photo defaults to the desktop photo of MacPreviewMedia.
    WindowAppearancePreview(Mode mode, double radius, FinderFocus finderFocus, bool usesCustomRadius);
    WindowAppearancePreview(Mode mode, double radius, FinderFocus finderFocus, bool usesCustomRadius,
                            std::optional<QImage> photo);

    const Mode& mode() const { return m_mode; }
    double radius() const { return m_radius; }
    FinderFocus finderFocus() const { return m_finderFocus; }
    bool usesCustomRadius() const { return m_usesCustomRadius; }
    const std::optional<QImage>& photo() const { return m_photo; }

    // The radius the preview reports: the window's, or the focused Finder radius, rounded half away from zero.
    int previewRadius() const;
    // "Window Corner Radius Preview", "Sidebar Corner Radius" or "File Selection Corner Radius".
    QString label() const;
    // "Custom preview" or "Default preview", then " · ", the radius and " pt".
    QString caption() const;
    // The label, ", ", the radius and " points".
    QString accessibilityLabel() const;

    static double windowWidth(double areaWidth);
    double windowCornerRadius() const;
    double sidebarHighlightRadius() const;
    double selectionTileRadius() const;

private:
    Mode m_mode;
    double m_radius;
    FinderFocus m_finderFocus;
    bool m_usesCustomRadius;
    std::optional<QImage> m_photo;
};
