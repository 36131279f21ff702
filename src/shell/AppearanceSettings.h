#pragma once

#include <QWidget>

class AppSettings;
class DockVantrelAppearancePicker;
class QCheckBox;
class QPushButton;

// The Settings window: the application's appearance, the menu-bar switch and "Use System Appearance". It writes
// the application's settings and follows their changes.
class AppearanceSettings : public QWidget
{
    Q_OBJECT

public:
    explicit AppearanceSettings(AppSettings& settings, QWidget* parent = nullptr);

    DockVantrelAppearancePicker* picker() const { return m_picker; }
    QCheckBox* menuBarSwitch() const { return m_menuBar; }
    QPushButton* useSystemButton() const { return m_useSystem; }

private:
    void refresh();

    AppSettings& m_settings;
    DockVantrelAppearancePicker* m_picker;
    QCheckBox* m_menuBar;
    QPushButton* m_useSystem;
};
