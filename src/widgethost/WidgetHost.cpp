/*
 * Drives one Dock tile: start() checks the selection and shows it, then display() paints an image
 * and hands it over. A single-shot timer, re-armed at each timeout, and the style notification
 * both lead back to display(). The m_showing flag gates drawing and removal, so calls before
 * start() or after stop() leave the tile alone.
 */
#include "WidgetHost.h"

#include "extras/DockWidgetTile.h"
#include "platform/ActivationPolicy.h"
#include "platform/BundleLookup.h"
#include "platform/Numbers.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"

#include <QLoggingCategory>
#include <QPainter>
#include <cmath>

Q_LOGGING_CATEGORY(widgetLog, "local.varnokit.DockWidgets")

WidgetHost::WidgetHost(DockWidget widget, DockTile tile, Clock clock, QObject* parent)
    : QObject(parent), m_widget(widget), m_tile(std::move(tile)), m_clock(std::move(clock))
{
    m_timer.setSingleShot(true);
    // A coarse timer may be off by 5 %, which is 3 s over a minute.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The delay is worked out anew from the clock, so lateness doesn't add up.
        scheduleMinute();
        display();
    });
    connect(&m_notifications, &DistributedNotificationCenter::notified, this, &WidgetHost::display);
}

WidgetHost::~WidgetHost()
{
    stop();
}

bool WidgetHost::start()
{
    UserDefaults defaults(DockWidget::ownerIdentifier());
    defaults.synchronize();
    const std::optional<QStringList> selection = defaults.stringArray(DockWidget::selectionKey());
    if (!selection || !selection->contains(m_widget.rawValue()))
        return false;

    m_notifications.observe(WidgetIconStyle::changed);
    ActivationPolicy::set(ActivationPolicy::Policy::regular);
    // Must precede display(), which returns at once while this is false.
    m_showing = true;
    if (!m_tile.show())
        qCWarning(widgetLog, "The Dock doesn’t list the %s tile.", qPrintable(m_widget.rawValue()));
    display();
    qCInfo(widgetLog, "Showing a native Dock tile for %s.", qPrintable(m_widget.rawValue()));
    scheduleMinute();
    return true;
}

void WidgetHost::scheduleMinute()
{
    m_timer.start(static_cast<int>(msUntilNextMinute(m_clock())));
}

qint64 WidgetHost::msUntilNextMinute(const QDateTime& now)
{
    const QTime time = now.toLocalTime().time();
    // At 12:34:56.250 this is 60000 - 56250 = 3750. On the exact minute it is 60000, never 0, so
    // the timer can't spin.
    return 60000 - (time.second() * 1000 + time.msec());
}

void WidgetHost::display()
{
    if (!m_showing)
        return;
    const QSizeF size = tileSize(m_tile.size());
    const std::optional<BatteryStatus> battery =
        m_widget == DockWidget::battery ? BatteryStatus::current() : std::nullopt;
    const QImage image = tileImage(m_widget, size, m_clock(), battery, WidgetIconStyle::current());
    if (!m_tile.display(image))
        qCWarning(widgetLog, "The %s Dock tile couldn’t be drawn.", qPrintable(m_widget.rawValue()));
    ++m_redraws;
    Q_EMIT redrawn();
}

QSizeF WidgetHost::tileSize(const QSizeF& reported)
{
    const auto usable = [](double side) {
        return Numbers::inRange(side, smallestTile, largestTile);
    };
    // One side out of range discards both: a reported 200 × 64 becomes 128 × 128.
    if (!usable(reported.width()) || !usable(reported.height()))
        return QSizeF(largestTile, largestTile);
    return reported;
}

QImage WidgetHost::tileImage(DockWidget widget, const QSizeF& size, const QDateTime& date,
                             const std::optional<BatteryStatus>& battery, const std::optional<WidgetIconStyle>& style)
{
    // Rounded up so that no fraction is cut off: 64.3 points give 128.6, so 129 pixels.
    const QSize pixels(static_cast<int>(std::ceil(size.width() * tileScale)),
                       static_cast<int>(std::ceil(size.height() * tileScale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(tileScale);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read or returned.
        QPainter painter(&image);
        DockWidgetTile(widget, size, date, battery).paint(painter);
    }
    if (!style)
        return image;
    QImage styled = style->apply(image);
    // A styled picture of another size is fitted inside the expected pixels and keeps its
    // proportions.
    if (styled.size() != pixels)
        styled = styled.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    styled.setDevicePixelRatio(tileScale);
    return styled;
}

bool WidgetHost::handleReopen()
{
    if (m_widget != DockWidget::calendar)
        return true;
    // When no Calendar app is found nothing opens, yet the answer stays false.
    if (const std::optional<QUrl> calendar = BundleLookup::urlForApplication(QStringLiteral("com.apple.iCal")))
        Workspace::openApplication(calendar->toLocalFile());
    return false;
}

void WidgetHost::stop()
{
    m_timer.stop();
    if (!m_showing)
        return;
    // Lets the destructor call stop() again after an explicit stop without removing the tile
    // twice.
    m_showing = false;
    m_tile.remove();
}
