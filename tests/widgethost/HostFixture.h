#pragma once

#include "platform/Accessibility.h"
#include "platform/DockTile.h"
#include "platform/PropertyList.h"
#include "support/StandInDockTree.h"
#include "support/TestRoot.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

namespace HostFixture {

inline const QString domain = QStringLiteral("local.varnokit");
inline const QString selectionKey = QStringLiteral("dockVantrelStandaloneWidgets");

// A bottom Dock with two apps and 64-point tiles.
inline QVariantMap dockTree()
{
    return StandInDockTree::dockWithTiles(
        QRectF(400, 1000, 128, 64), {StandInDockTree::appTile(QStringLiteral("Finder"), QRectF(400, 1000, 64, 64)),
                                     StandInDockTree::appTile(QStringLiteral("Mail"), QRectF(464, 1000, 64, 64))});
}

inline QVariant readTree()
{
    QFile file(Accessibility::dockTreePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PropertyList::fromXml(file.readAll()).value_or(QVariant());
}

inline QStringList tileTitles()
{
    QStringList titles;
    const QVariantMap shelf = readTree().toMap().value(QStringLiteral("AXChildren")).toList().value(0).toMap();
    for (const QVariant& tile : shelf.value(QStringLiteral("AXChildren")).toList())
        titles.append(tile.toMap().value(QStringLiteral("AXTitle")).toString());
    return titles;
}

// The tile's picture as the Dock reads it; a null image while there is none.
inline QImage picture(const DockTile& tile)
{
    return QImage(tile.imagePath()).convertToFormat(QImage::Format_ARGB32);
}

inline QImage comparable(const QImage& image)
{
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    copy.setDevicePixelRatio(1);
    return copy;
}

// Local time today at the given moment, moving on in real time from when the clock is made.
class RunningClock
{
public:
    explicit RunningClock(const QTime& start) : m_start(QDateTime(QDate::currentDate(), start)) { m_elapsed.start(); }
    QDateTime operator()() const { return m_start.addMSecs(m_elapsed.elapsed()); }

private:
    QDateTime m_start;
    QElapsedTimer m_elapsed;
};

} // namespace HostFixture
