/*
 * Shows the appearance and menu bar settings in a small window of their own. User input goes to
 * AppSettings, and its changed signal leads back to refresh(), which sets the controls from the
 * stored values, so a change made elsewhere shows up here as well.
 */
#include "AppearanceSettings.h"

#include "editor/frame/DockVantrelAppearancePicker.h"
#include "model/AppSettings.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

// Qt::Window makes this a separate window even when it has a parent, which then still owns it.
AppearanceSettings::AppearanceSettings(AppSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_settings(settings),
      m_picker(new DockVantrelAppearancePicker({[this] { return m_settings.appearance(); },
                                                [this](const DockVantrelAppearance& appearance) {
                                                    m_settings.setAppearance(appearance);
                                                }},
                                               this)),
      m_menuBar(new QCheckBox(QStringLiteral("Show Dock Vantrel in the menu bar"), this)),
      m_useSystem(new QPushButton(QStringLiteral("Use System Appearance"), this))
{
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(QStringLiteral("Settings"));
    resize(390, 150);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(20, 20, 20, 20);
    form->setSpacing(10);
    form->addWidget(m_picker);
    form->addWidget(m_menuBar);
    form->addWidget(m_useSystem, 0, Qt::AlignLeft);
    form->addStretch(1);

    m_menuBar->setObjectName(QStringLiteral("menuBarSwitch"));
    m_useSystem->setObjectName(QStringLiteral("useSystemAppearance"));
    connect(m_menuBar, &QCheckBox::toggled, this, [this](bool on) { m_settings.setShowsMenuBarIcon(on); });
    connect(m_useSystem, &QPushButton::clicked, this,
            [this] { m_settings.setAppearance(DockVantrelAppearance::system); });
    connect(&m_settings, &AppSettings::changed, this, [this](AppSettings::Key key) {
        if (key == AppSettings::Key::appearance || key == AppSettings::Key::showsMenuBarIcon)
            refresh();
    });
    // The controls are created without values, so this first call fills them in.
    refresh();
}

void AppearanceSettings::refresh()
{
    m_picker->refresh();
    // Without the blocker setChecked() would emit toggled and write the value just read back into
    // the settings. It lasts until the method returns.
    const QSignalBlocker blocker(m_menuBar);
    m_menuBar->setChecked(m_settings.showsMenuBarIcon());
    // Disabled while the system appearance is already in use, when a click would change nothing.
    m_useSystem->setEnabled(m_settings.appearance() != DockVantrelAppearance::system);
}
