#pragma once

#include "BatteryStatus.h"
#include "editor/kit/EditorBinding.h"
#include "model/DockLayout.h"
#include "model/DockStyle.h"

#include <QDateTime>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class DockHoverPreviews;
class DockPreviewWidget;
class DockWidgetCell;
class DockWidgets;
class PermissionRow;
class QLabel;
class QPushButton;
class ReadableToggle;
class WindowPreviewDemonstration;

// The editor's Window Previews and Dock Widgets pages. Window Previews: the demonstration, the hover switch with
// its status line and the two permissions with their requests. Dock Widgets: the selected widgets in a sample
// Dock, a switch per widget, starting at login and the Login Items settings. It keeps no state of its own: it
// shows the engine's and the widget set's state as they tell of changes, and refresh() reads everything again.
class ExtrasPanel : public QWidget
{
    Q_OBJECT

public:
    enum class Section
    {
        widgets,
        windowPreviews,
    };
    static QString title(Section section);

    // Where the Dock Widgets page takes its moment and battery reading from.
    struct Sources
    {
        std::function<QDateTime()> now;
        std::function<std::optional<BatteryStatus>()> battery;
        static Sources standard();
    };

    ExtrasPanel(Section section, DockWidgets* widgets, EditorBinding<bool> showHoverPreviews,
                DockHoverPreviews* hoverPreviews, const DockStyle& dockStyle, const DockLayout& dockLayout,
                bool dockIndicators, QWidget* parent = nullptr, Sources sources = Sources::standard());
    ~ExtrasPanel() override;

    Section section() const { return m_section; }
    void refresh();
    // The look, layout and running indicators the Dock Widgets page's sample Dock draws.
    void setSampleDock(const DockStyle& style, const DockLayout& layout, bool indicators);

    // Window Previews.
    WindowPreviewDemonstration* demonstration() const { return m_demonstration; }
    ReadableToggle* hoverToggle() const { return m_hoverToggle; }
    QLabel* statusLine() const { return m_statusLine; }
    PermissionRow* accessibilityRow() const { return m_accessibility; }
    PermissionRow* screenRecordingRow() const { return m_screenRecording; }

    // Dock Widgets.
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
    QWidget* makeWindowPreviewsPage();
    QWidget* makeWidgetsPage(const DockStyle& dockStyle, const DockLayout& dockLayout, bool dockIndicators);
    void refreshWindowPreviews();
    void refreshWidgets();
    void showMoment();
    void fitSampleDock();
    void scheduleMinute();
    void startPermissionWatch(Qt::ApplicationState state);
    void stopPermissionWatch();

    Section m_section;
    DockWidgets* m_widgets;
    EditorBinding<bool> m_showHoverPreviews;
    DockHoverPreviews* m_hoverPreviews;
    Sources m_sources;

    WindowPreviewDemonstration* m_demonstration = nullptr;
    ReadableToggle* m_hoverToggle = nullptr;
    QLabel* m_statusLine = nullptr;
    PermissionRow* m_accessibility = nullptr;
    PermissionRow* m_screenRecording = nullptr;

    DockPreviewWidget* m_sampleDock = nullptr;
    QList<DockWidgetCell*> m_cells;
    ReadableToggle* m_loginToggle = nullptr;
    QPushButton* m_openLoginItems = nullptr;
    QLabel* m_notice = nullptr;
    QDateTime m_moment;
    std::optional<BatteryStatus> m_battery;
    QTimer m_minute;
    bool m_watching = false;
};
