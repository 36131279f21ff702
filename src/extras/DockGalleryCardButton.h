#pragma once

#include "DockPreviewWindow.h"

#include <QAbstractButton>

class DockWindowThumbnail;
class QLabel;

// The clickable part of a window card: the window's picture (or why there is none) above its title, lit with the
// accent colour while the pointer is over a card that can be selected.
class DockGalleryCardButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int margin = 6;
    static constexpr int spacing = 5;
    static constexpr int pictureHeight = 113;

    DockGalleryCardButton(const DockPreviewWindow& window, DockWindowThumbnail* thumbnail, QWidget* parent = nullptr);

    bool hovered() const { return m_hovered; }
    QLabel* titleLabel() const { return m_title; }
    // What the picture area shows now.
    enum class Picture
    {
        image,
        minimized,
        unavailable,
        loading,
    };
    Picture picture() const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void hoverChanged(bool inside);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF pictureRect() const;
    void paintPlaceholder(QPainter& painter, const QRectF& area, bool minimized) const;
    void elideTitle();

    DockPreviewWindow m_window;
    DockWindowThumbnail* m_thumbnail;
    QLabel* m_title;
    bool m_hovered = false;
};
