#pragma once

#include "extras/BatteryStatus.h"
#include "extras/DockWidget.h"
#include "model/WidgetIconStyle.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/DockTile.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

// What a widget app does once it has learnt its widget: it quits unless the user selected the widget, and otherwise
// keeps its Dock tile showing the live face in the shared icon style, redrawn at each whole minute and whenever the
// main application announces a new style. It reads the main application's settings and writes only its tile.
// Main thread only.
class WidgetHost : public QObject
{
    Q_OBJECT

public:
    // The moment the faces show and the minute timer aligns to; tests hand in their own.
    using Clock = std::function<QDateTime()>;
    static constexpr double tileScale = 2;
    // The Dock's own range of tile sizes in points, magnified or not.
    static constexpr double smallestTile = 16;
    static constexpr double largestTile = 128;

    WidgetHost(DockWidget widget, DockTile tile, Clock clock = &QDateTime::currentDateTime, QObject* parent = nullptr);
    ~WidgetHost() override;

    DockWidget widget() const { return m_widget; }
    // Reads the stored selection: false, showing nothing, when it is missing or lacks this widget. Otherwise shows
    // the tile, draws it and starts the minute timer.
    bool start();
    // Draws the face for now at the tile's size and replaces the tile's picture.
    void display();
    // The user clicked the running app's tile: the calendar opens the Calendar app and answers false; the others
    // leave it to the system (true).
    bool handleReopen();
    // The app quits: the timer stops and the tile leaves the Dock.
    void stop();

    const QTimer& minuteTimer() const { return m_timer; }
    int redraws() const { return m_redraws; }

    // The size the Dock gives the tile when both sides lie in the Dock's range, else 128 × 128 points.
    static QSizeF tileSize(const QSizeF& reported);
    // Milliseconds from now to the next moment whose second is 0.
    static qint64 msUntilNextMinute(const QDateTime& now);
    // The face drawn at twice the size in pixels, styled when there is a style.
    static QImage tileImage(DockWidget widget, const QSizeF& size, const QDateTime& date,
                            const std::optional<BatteryStatus>& battery, const std::optional<WidgetIconStyle>& style);

Q_SIGNALS:
    void redrawn();

private:
    void scheduleMinute();

    DockWidget m_widget;
    DockTile m_tile;
    Clock m_clock;
    QTimer m_timer;
    DistributedNotificationCenter m_notifications;
    bool m_showing = false;
    int m_redraws = 0;
};
