#pragma once

#include "editor/kit/ExtrasGroupBox.h"
#include "extras/BatteryStatus.h"
#include "extras/DockWidget.h"

#include <QDateTime>
#include <optional>

class ExtrasSwitch;
class QLabel;
class SymbolLabel;

// One widget of the Dock Widgets page: its face, title and subtitle for a moment and battery reading, "Added to
// Dock" and an accent outline while it is selected, and the switch that turns it on or off.
class DockWidgetCell : public ExtrasGroupBox
{
    Q_OBJECT

public:
    static constexpr int faceSide = 62;

    explicit DockWidgetCell(DockWidget widget, QWidget* parent = nullptr);

    DockWidget widget() const { return m_widget; }
    void setMoment(const QDateTime& date, const std::optional<BatteryStatus>& battery);
    bool selected() const { return outlined(); }
    void setSelected(bool selected);

    QWidget* face() const { return m_face; }
    QLabel* detail() const { return m_detail; }
    SymbolLabel* added() const { return m_added; }
    ExtrasSwitch* toggle() const { return m_switch; }

Q_SIGNALS:
    // The user turned the switch.
    void switched(bool enabled);

private:
    DockWidget m_widget;
    QDateTime m_date;
    std::optional<BatteryStatus> m_battery;
    QWidget* m_face;
    QLabel* m_detail;
    SymbolLabel* m_added;
    ExtrasSwitch* m_switch;
};
