/*
 * Maps each widget kind to its fixed texts: raw value, title, bundle name and identifier, and the
 * subtitle. The identifier is built from the raw value and the bundle name mostly from the title,
 * so changing either of those also changes which app is looked for.
 */
#include "DockWidget.h"

#include "LocaleDateText.h"

const QList<DockWidget>& DockWidget::allCases()
{
    static const QList<DockWidget> cases{clock, analogClock, calendar, battery};
    return cases;
}

std::optional<DockWidget> DockWidget::fromRawValue(const QString& rawValue)
{
    // The comparison is case-sensitive: "Clock" finds nothing, "clock" does.
    for (DockWidget widget : allCases()) {
        if (widget.rawValue() == rawValue)
            return widget;
    }
    return std::nullopt;
}

QString DockWidget::selectionKey()
{
    return QStringLiteral("dockVantrelStandaloneWidgets");
}

QString DockWidget::ownerIdentifier()
{
    return QStringLiteral("local.varnokit");
}

QString DockWidget::rawValue() const
{
    switch (m_kind) {
    case clock:
        return QStringLiteral("clock");
    case analogClock:
        return QStringLiteral("analog-clock");
    case calendar:
        return QStringLiteral("calendar");
    case battery:
        return QStringLiteral("battery");
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return {};
}

QString DockWidget::title() const
{
    switch (m_kind) {
    case clock:
        return QStringLiteral("Digital Clock");
    case analogClock:
        return QStringLiteral("Analog Clock");
    case calendar:
        return QStringLiteral("Calendar");
    case battery:
        return QStringLiteral("Battery");
    }
    return {};
}

QString DockWidget::bundleName() const
{
    // The digital clock's bundle leaves out "Digital": "Dock Vantrel Clock.app" beside "Dock
    // Vantrel Analog Clock.app".
    const QString word = m_kind == clock ? QStringLiteral("Clock") : title();
    return QStringLiteral("Dock Vantrel ") + word + QStringLiteral(".app");
}

QString DockWidget::bundleIdentifier() const
{
    return QStringLiteral("local.varnokit.widget.") + rawValue();
}

QString DockWidget::detail(const QDateTime& date, const std::optional<BatteryStatus>& reading) const
{
    switch (m_kind) {
    case clock:
    case calendar:
        // The letters ask for weekday, month and day; their order and punctuation are left to the
        // locale.
        return LocaleDateText::format(date, QStringLiteral("EEEEMMMd"));
    case analogClock:
        return LocaleDateText::format(date, QStringLiteral("jm"));
    case battery:
        return reading ? QString::number(reading->percent) + QStringLiteral("% charged")
                       : QStringLiteral("No internal battery");
    }
    return {};
}
