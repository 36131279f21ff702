#pragma once

#include "editor/kit/EditorBinding.h"

#include <QWidget>

class DockHoverPreviews;
class PermissionRow;
class QLabel;
class ReadableToggle;
class WindowPreviewDemonstration;

// The editor's Window Previews page: the demonstration, the hover switch with its status line and the two
// permissions with their requests. It keeps no state of its own: it shows the engine's state as the engine tells
// of changes, and refresh() reads everything again. Each time it is shown it has the permissions read again; the
// window keeps Accessibility watched while the page shows.
class WindowPreviewsPanel : public QWidget
{
    Q_OBJECT

public:
    WindowPreviewsPanel(EditorBinding<bool> showHoverPreviews, DockHoverPreviews* hoverPreviews,
                        QWidget* parent = nullptr);

    void refresh();

    WindowPreviewDemonstration* demonstration() const { return m_demonstration; }
    ReadableToggle* hoverToggle() const { return m_hoverToggle; }
    QLabel* statusLine() const { return m_statusLine; }
    PermissionRow* accessibilityRow() const { return m_accessibility; }
    PermissionRow* screenRecordingRow() const { return m_screenRecording; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeContent();

    EditorBinding<bool> m_showHoverPreviews;
    DockHoverPreviews* m_hoverPreviews;

    WindowPreviewDemonstration* m_demonstration = nullptr;
    ReadableToggle* m_hoverToggle = nullptr;
    QLabel* m_statusLine = nullptr;
    PermissionRow* m_accessibility = nullptr;
    PermissionRow* m_screenRecording = nullptr;
};
