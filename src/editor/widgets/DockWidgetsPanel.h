#pragma once

#include "extras/BatteryStatus.h"
#include "model/DockLayout.h"
#include "model/DockStyle.h"

#include <QDateTime>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class DockPreviewWidget;
class DockWidgetCell;
class DockWidgets;
class QLabel;
class QPushButton;
class ReadableToggle;

// The editor's Dock Widgets page: the selected widgets in a sample Dock, a switch per widget, starting at login
// and the Login Items settings. It keeps no state of its own: it shows the widget set's state as the set tells of
// changes, and refresh() reads everything again; while shown, the widgets show each whole minute.
class DockWidgetsPanel : public QWidget
{
    Q_OBJECT

public:
    // Where the page takes its moment and battery reading from.
    struct Sources
    {
        std::function<QDateTime()> now;
        std::function<std::optional<BatteryStatus>()> battery;
        static Sources standard();
    };

    DockWidgetsPanel(DockWidgets* widgets, const DockStyle& dockStyle, const DockLayout& dockLayout,
                     bool dockIndicators, QWidget* parent = nullptr, Sources sources = Sources::standard());

    void refresh();
    // The look, layout and running indicators the sample Dock draws.
    void setSampleDock(const DockStyle& style, const DockLayout& layout, bool indicators);

    DockPreviewWidget* sampleDock() const { return m_sampleDock; }
    const QList<DockWidgetCell*>& cells() const { return m_cells; }
    ReadableToggle* loginToggle() const { return m_loginToggle; }
    QPushButton* openLoginItems() const { return m_openLoginItems; }
    QLabel* notice() const { return m_notice; }
    // The moment and battery reading of the last whole-minute refresh.
    const QDateTime& moment() const { return m_moment; }
    // Reads the moment and the battery again, as each whole minute does.
    void refreshMoment();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* makeContent(const DockStyle& dockStyle, const DockLayout& dockLayout, bool dockIndicators);
    void showMoment();
    void fitSampleDock();
    void scheduleMinute();

    DockWidgets* m_widgets;
    Sources m_sources;

    DockPreviewWidget* m_sampleDock = nullptr;
    QList<DockWidgetCell*> m_cells;
    ReadableToggle* m_loginToggle = nullptr;
    QPushButton* m_openLoginItems = nullptr;
    QLabel* m_notice = nullptr;
    QDateTime m_moment;
    std::optional<BatteryStatus> m_battery;
    QTimer m_minute;
};
