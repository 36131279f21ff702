#pragma once

#include "BatteryStatus.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The four Dock widgets. Each is an app of its own inside the application's bundle; the raw values, bundle
// names and identifiers are shared with the widget hosts and must not change.
class DockWidget
{
public:
    enum Kind
    {
        clock,
        analogClock,
        calendar,
        battery,
    };

    constexpr DockWidget(Kind kind) : m_kind(kind) {}

    // In this order every list of widgets is written and shown.
    static const QList<DockWidget>& allCases();
    // The widget whose raw value is exactly the text.
    static std::optional<DockWidget> fromRawValue(const QString& rawValue);

    // The defaults key of the selected widgets' raw values, and the domain that holds it.
    static QString selectionKey();
    static QString ownerIdentifier();

    Kind kind() const { return m_kind; }
    QString rawValue() const;
    QString title() const;
    QString bundleName() const;
    QString bundleIdentifier() const;
    // The subtitle under the widget's title, formatted for the current locale.
    QString detail(const QDateTime& date, const std::optional<BatteryStatus>& reading) const;

    friend bool operator==(DockWidget, DockWidget) = default;

private:
    Kind m_kind;
};

inline size_t qHash(DockWidget widget, size_t seed = 0)
{
    return ::qHash(static_cast<int>(widget.kind()), seed);
}
