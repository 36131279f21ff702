#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QTimer;

// The engine of the window previews shown while the pointer rests on an app's Dock tile. It is idle until
// turned on; while on, its sampling timer ticks eight times a second. Main thread only.
class DockHoverPreviews : public QObject
{
    Q_OBJECT

public:
    enum class Status
    {
        ready,
        noApplication,
        starting,
        noWindow,
        showing,
        failed,
        focusFailed,
    };

    static constexpr int sampleIntervalMilliseconds = 125;

    // The status line the Window Previews page shows.
    static QString text(Status status);
    // The status whose text this is exactly; nothing for any other text.
    static std::optional<Status> status(const QString& text);

    explicit DockHoverPreviews(QObject* parent = nullptr);

    bool hasAccessibility() const { return m_hasAccessibility; }
    bool hasScreenRecording() const { return m_hasScreenRecording; }
    bool hasPermissions() const { return m_hasAccessibility && m_hasScreenRecording; }
    Status status() const { return m_status; }
    // The outcome of an Accessibility probe, published on the main thread; announced when it changes.
    void setHasAccessibility(bool readable);

    // On: the status is ready and the sampling timer runs (once, however often it is turned on). Off: the timer
    // is stopped and released.
    void setEnabled(bool enabled);
    // The sampling timer while on, else none.
    const QTimer* samplingTimer() const { return m_timer; }

Q_SIGNALS:
    void statusChanged(DockHoverPreviews::Status status);
    void hasAccessibilityChanged(bool readable);

private:
    void setStatus(Status status);
    void checkHover();

    bool m_hasAccessibility = false;
    bool m_hasScreenRecording = false;
    Status m_status = Status::ready;
    QTimer* m_timer = nullptr;
};
