/*
 * Shows the library's visible entries as tiles and keeps the tile widgets from one update to the
 * next, by entry URL. update() matches the kept tiles with the library's list, then sizes the grid
 * and places them; a later resize only places them again. The height asked for and the geometry
 * given both rest on columnsFor and tileHeight, so they agree. Clicks, staged files and menu
 * choices go back to the library.
 */
#include "AppIconGrid.h"

#include "AppIconLibrary.h"
#include "AppIconTile.h"

#include <QMenu>
#include <QResizeEvent>
#include <cmath>

AppIconGrid::AppIconGrid(AppIconLibrary& library, QWidget* parent) : QWidget(parent), m_library(library)
{
    setObjectName(QStringLiteral("appIconGrid"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void AppIconGrid::update()
{
    const QList<AppIconEntry> visible = m_library.visibleApps();
    QHash<QUrl, AppIconTile*> kept;
    QList<AppIconTile*> order;
    order.reserve(visible.size());
    for (const AppIconEntry& entry : visible) {
        const AppIconTileState state = m_library.tileState(entry);
        // take() removes the tile from m_tiles, so what is left there after the loop belongs to
        // entries no longer visible.
        AppIconTile* tile = m_tiles.take(entry.url());
        if (tile) {
            tile->setState(state);
        } else {
            // The closures hold a copy of the entry from when the tile was made; later updates
            // replace the tile's state but not that copy.
            tile = new AppIconTile(
                state, [this, entry](const QString& path) { return m_library.stage(path, entry); }, this);
            tile->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(tile, &AppIconTile::clicked, this, [this, entry] { m_library.select(entry); });
            connect(tile, &QWidget::customContextMenuRequested, this,
                    [this, tile](const QPoint& at) { showMenu(tile, at); });
            tile->show();
        }
        tile->setOriginalArtwork(m_library.workspaceIcon(entry.url()));
        kept.insert(entry.url(), tile);
        order.append(tile);
    }
    // Tiles of entries no longer shown go; the focus moves on with the tile order first.
    for (AppIconTile* gone : std::as_const(m_tiles))
        gone->deleteLater();
    // deleteLater() waits for the event loop, so the tiles are hidden now to keep them from being
    // drawn until then.
    for (AppIconTile* gone : std::as_const(m_tiles))
        gone->hide();
    const bool reordered = order != m_order;
    m_tiles = kept;
    m_order = order;
    if (reordered) {
        for (qsizetype i = 1; i < m_order.size(); ++i)
            setTabOrder(m_order[i - 1], m_order[i]);
    }
    updateGeometry();
    if (parentWidget())
        fitTo(parentWidget()->width());
    // Called outright because fitTo() resizes nothing when the size is already right, and then no
    // resize event would place new tiles.
    placeTiles();
}

void AppIconGrid::fitTo(int width)
{
    const QSize wanted(width, heightForWidth(width));
    if (size() != wanted)
        resize(wanted);
}

void AppIconGrid::takeIcons()
{
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it)
        it.value()->setOriginalArtwork(m_library.workspaceIcon(it.key()));
}

int AppIconGrid::columnsFor(int width) const
{
    const double minimum = AppIconLibrary::tileWidth();
    const double room = width - padding * 2;
    // n tiles need n - 1 gaps, so one gap is added to the room before dividing. With tiles of at
    // least 100 in a width of 600, the room is 560 and 572 / 112 gives 5 columns.
    return std::max(1, int(std::floor((room + spacing) / (minimum + spacing))));
}

int AppIconGrid::tileHeight() const
{
    return m_order.isEmpty() ? AppIconTile::minimumHeight(AppIconLibrary::iconSize())
                             : m_order.first()->sizeHint().height();
}

int AppIconGrid::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    // Rounds up: 7 tiles in 3 columns make 9 / 3 = 3 rows, and an empty grid makes none.
    const int rows = int((m_order.size() + columns - 1) / columns);
    return padding * 2 + rows * tileHeight() + std::max(0, rows - 1) * spacing;
}

QSize AppIconGrid::sizeHint() const
{
    const int width = padding * 2 + int(AppIconLibrary::tileWidth() * 4 + spacing * 3);
    return {width, heightForWidth(width)};
}

void AppIconGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

void AppIconGrid::placeTiles()
{
    const int columns = columnsFor(width());
    const double tileWidth = (width() - padding * 2 - spacing * (columns - 1)) / double(columns);
    const int height = tileHeight();
    for (qsizetype i = 0; i < m_order.size(); ++i) {
        const int row = int(i / columns);
        const int column = int(i % columns);
        // Both edges are rounded from the exact position, so rounding errors don't add up along
        // the row. Three columns in a width of 264 get 66.67 each, drawn as 67, 66 and 67, and the
        // last ends exactly at the padding.
        const int left = padding + int(std::round(column * (tileWidth + spacing)));
        const int right = padding + int(std::round(column * (tileWidth + spacing) + tileWidth));
        m_order[i]->setGeometry(left, padding + row * (height + spacing), right - left, height);
    }
}

void AppIconGrid::showMenu(AppIconTile* tile, const QPoint& at)
{
    // A copy, so it doesn't depend on the tile's state while the menu is open.
    const AppIconEntry entry = tile->state().app;
    QMenu menu(this);
    for (const AppIconLibrary::Action& action :
         m_library.iconActions(entry, m_library.appliedDockIcon(entry).has_value())) {
        QAction* item = menu.addAction(action.title);
        item->setEnabled(action.enabled);
        connect(item, &QAction::triggered, this, action.run);
    }
    menu.exec(tile->mapToGlobal(at));
}
