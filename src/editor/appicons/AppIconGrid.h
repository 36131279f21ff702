#pragma once

#include <QHash>
#include <QList>
#include <QUrl>
#include <QWidget>

class AppIconLibrary;
class AppIconTile;

// The gallery's grid: one AppIconTile per visible entry, in adaptive columns at least the tile width wide, 12
// points apart, inside 20 points of padding. Tiles are kept by entry between updates, so a change of state repaints
// only the tiles it changed; each has the entry's actions as its context menu.
class AppIconGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 12;
    static constexpr int padding = 20;

    explicit AppIconGrid(AppIconLibrary& library, QWidget* parent = nullptr);

    // Takes the library's visible entries and their states.
    void update();
    // The workspace icons arrived.
    void takeIcons();
    QList<AppIconTile*> tiles() const { return m_order; }
    AppIconTile* tile(const QUrl& url) const { return m_tiles.value(url); }
    int columns() const { return columnsFor(width()); }
    // Takes the width of the scroll area's viewport and the height its tiles need there.
    void fitTo(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int columnsFor(int width) const;
    int tileHeight() const;
    void placeTiles();
    void showMenu(AppIconTile* tile, const QPoint& at);

    AppIconLibrary& m_library;
    QHash<QUrl, AppIconTile*> m_tiles;
    QList<AppIconTile*> m_order;
};
