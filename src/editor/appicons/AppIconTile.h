#pragma once

#include "AppIconTileState.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <functional>

// One tile of the App Icons gallery: the entry's picture (its staged or applied artwork, else the workspace icon,
// else the "app" symbol) over its name, its state in colour, badges, tooltip and accessible texts. A click selects
// it; one image file dropped on it is handed to acceptImage, which decides.
class AppIconTile : public QAbstractButton
{
    Q_OBJECT

public:
    using AcceptImage = std::function<bool(const QString& path)>;

    AppIconTile(const AppIconTileState& state, AcceptImage acceptImage, QWidget* parent = nullptr);

    const AppIconTileState& state() const { return m_state; }
    // Repaints only when something shown changed.
    void setState(const AppIconTileState& state);
    void setOriginalArtwork(const QImage& image);
    bool isTargeted() const { return m_targeted; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The least height a tile of that icon size needs.
    static int minimumHeight(double iconSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void nextCheckState() override {}

private:
    void describe();
    // The picture scaled once for its box and the screen, not at every paint.
    const QPixmap& scaledPicture(const QImage& image, const QSizeF& box);

    AppIconTileState m_state;
    AcceptImage m_acceptImage;
    QImage m_originalArtwork;
    QPixmap m_scaled;
    qint64 m_scaledKey = 0;
    QSize m_scaledSize;
    bool m_hovered = false;
    bool m_targeted = false;
};
