#pragma once

#include "DockHoverLocation.h"
#include "DockPreviewWindow.h"

#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

class DockGalleryView;
class DockWindowGallery;
class DockWindowPeekPanel;
class QTimer;

// The floating panel beside the hovered Dock tile that holds the gallery. It never takes the focus from the
// app in front, floats above ordinary windows and keeps out of the window list. While the pointer rests on a
// card for 0.18 s, the peek shows that window's picture over the window's own place: the card's picture
// first, then its own live stream.
class DockWindowPreviewPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int peekDelayMilliseconds = 180;
    static constexpr double peekMaximumDimension = 1920;
    static constexpr int peekStillDelayMilliseconds = 350;

    using TurnPage = std::function<void(int step)>;
    using Open = std::function<void(const DockPreviewWindow& window, std::optional<DockPreviewTab> tab)>;

    DockWindowPreviewPanel(DockWindowGallery* gallery, const QRectF& iconFrame, const DockHoverLocation& location,
                           TurnPage turnPage, Open open);
    ~DockWindowPreviewPanel() override;

    // AppKit coordinates.
    const QRectF& frame() const { return m_frame; }
    const QRectF& bridge() const { return m_bridge; }
    DockGalleryView* galleryView() const { return m_view; }
    // A point in AppKit screen coordinates: true while the panel is visible and the point lies in its frame or
    // in the bridge.
    bool containsPointer(QPointF point) const;
    // Shows the panel in front without activating it.
    void present();
    void dismissPeek();
    DockWindowPeekPanel* peekPanel() const { return m_peek; }
    std::optional<int> hoveredWindowID() const { return m_hoveredWindowID; }

private:
    void hover(const DockPreviewWindow& window, bool inside);
    void showPeek(const DockPreviewWindow& window);

    DockWindowGallery* m_gallery;
    DockHoverLocation m_location;
    QRectF m_frame;
    QRectF m_bridge;
    DockGalleryView* m_view;
    std::optional<int> m_hoveredWindowID;
    QTimer* m_peekTimer;
    DockWindowPeekPanel* m_peek = nullptr;
};
