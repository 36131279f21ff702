#pragma once

#include <QTimer>
#include <QWidget>

class DockPreviewWidget;
class DockVantrelPageTitle;
class LockedAppearanceCard;
class SecurityStatus;
class SegmentedPicker;
class Varnokit;

// The Dock page: the header with the pane control, the "Native Dock Themes" card while native theming is locked,
// and the Appearance pane (comparison control, sample Dock, presets, background and indicator cards) or the Dock
// Settings pane. It keeps nothing of its own: it shows the editor's state and is disabled while an action runs.
class DockPanelView : public QWidget
{
    Q_OBJECT

public:
    explicit DockPanelView(Varnokit* editor, QWidget* parent = nullptr);

    DockPreviewWidget* sample() const { return m_sample; }
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeLockedCard();
    QWidget* makeAppearancePane();
    QWidget* makeSettingsPane();

    Varnokit* m_editor;
    DockVantrelPageTitle* m_title = nullptr;
    SegmentedPicker* m_panePicker = nullptr;
    SecurityStatus* m_security = nullptr;
    LockedAppearanceCard* m_locked = nullptr;
    QWidget* m_appearance = nullptr;
    QWidget* m_settings = nullptr;
    SegmentedPicker* m_comparison = nullptr;
    DockPreviewWidget* m_sample = nullptr;
    // Reads the Dock's items each time the sample appears; stopped when it goes away first.
    QTimer m_itemsRead;
};
