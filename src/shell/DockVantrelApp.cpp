/*
 * Ties the application together: it owns the settings, the delegate and the update checks, and
 * creates the main and settings windows on demand. Setting changes are passed to the part they
 * concern, and changes of section, scheme or window go out as signals. The commands choose a
 * section first and then call openWindow(), which reuses an existing window. Both windows delete
 * themselves on close, and their destroyed handlers clear the pointers and decide whether the
 * application should end.
 */
#include "DockVantrelApp.h"

#include "AppearanceSettings.h"
#include "DockVantrelColorScheme.h"
#include "MenuBarTray.h"
#include "UpdateAlert.h"
#include "engine/DockShelfTint.h"
#include "engine/DockStartup.h"
#include "platform/ActivationPolicy.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <algorithm>

// The parameter is moved into m_arguments, so the later initialisers read the member. It has to be
// declared before those that use it.
DockVantrelApp::DockVantrelApp(QStringList arguments, DockTintLoginDelegate::Services services, Timing timing,
                               QObject* parent)
    : QObject(parent), m_arguments(std::move(arguments)),
      m_launchesAtLogin(m_arguments.contains(DockStartup::backgroundAppArgument)), m_timing(timing),
      m_dockWidgets(UserDefaults::standard(), false), m_trashAppearance(DockTrashAppearance::current()),
      m_macOSUsesDarkAppearance(TrashIconStates::systemIsDark()),
      m_delegate(m_arguments, std::move(services), timing.delegate),
      m_updateChecks(m_updateCheck, m_delegate.installerUpdater(),
                     [this] { return EditorSections::rawValue(m_section); })
{
    m_hoverPreviews.setAccessibilityProbe([] { return DockShelfTint::canReadDock(); });
    connect(&m_settings, &AppSettings::changed, this, [this](AppSettings::Key key, const QVariant& value) {
        if (key == AppSettings::Key::showsMenuBarIcon)
            m_delegate.setMenuVisible(value.toBool());
        else if (key == AppSettings::Key::automaticUpdateChecks)
            (void)m_delegate.installerUpdater().start(value.toBool());
        else if (key == AppSettings::Key::appearance)
            applyColorScheme();
        else if (key == AppSettings::Key::hoverPreviews && m_mainWindow)
            m_hoverPreviews.setEnabled(value.toBool());
    });
    connect(&m_updateCheck, &UpdateCheckState::showUpdateAlertChanged, this, [this](bool show) {
        if (show && m_mainWindow)
            UpdateAlert::present(m_updateCheck, m_mainWindow);
    });
}

// The windows are disconnected before deletion; otherwise their destroyed handlers would emit
// signals and might quit the application from inside this destructor. They are deleted here,
// before the members they refer to, such as m_settings.
DockVantrelApp::~DockVantrelApp()
{
    if (m_mainWindow)
        m_mainWindow->disconnect(this);
    if (m_settingsWindow)
        m_settingsWindow->disconnect(this);
    delete m_mainWindow;
    delete m_settingsWindow;
}

void DockVantrelApp::setWindowFactory(WindowFactory factory)
{
    m_windowFactory = std::move(factory);
}

QWidget* DockVantrelApp::mainWindow() const
{
    return m_mainWindow;
}

AppearanceSettings* DockVantrelApp::settingsWindow() const
{
    return m_settingsWindow;
}

// The callbacks come first, as the delegate may need them once started, and the scheme is applied
// before a window can appear. A login launch opens none.
void DockVantrelApp::launch()
{
    connectLoginMenu();
    applyColorScheme();
    m_delegate.applicationDidFinishLaunching();
    if (!m_launchesAtLogin)
        openWindow();
}

void DockVantrelApp::reopen()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    const bool hasVisibleWindows =
        std::any_of(windows.begin(), windows.end(), [](const QWidget* window) { return window->isVisible(); });
    // False means the delegate has already opened the editor, so nothing may follow.
    if (!m_delegate.applicationShouldHandleReopen(hasVisibleWindows))
        return;
    if (hasVisibleWindows)
        ActivationPolicy::activate();
    else
        openWindow();
}

void DockVantrelApp::connectLoginMenu()
{
    m_delegate.openPreferences = [this] {
        setSection(EditorSection::settings);
        openWindow();
    };
    m_delegate.openEditor = [this] {
        setSection(EditorSection::dock);
        openWindow();
    };
    // The status is emitted after openWindow(), so a window created by that call can already be
    // connected to the signal.
    m_delegate.showLoginFailure = [this](const QString& status) {
        setSection(EditorSection::dock);
        openWindow();
        Q_EMIT failureReported(status);
    };
}

void DockVantrelApp::setSection(EditorSection section)
{
    if (section == m_section)
        return;
    m_section = section;
    Q_EMIT sectionChanged(section);
}

void DockVantrelApp::setTrashAppearance(const DockTrashAppearance& appearance)
{
    if (appearance == m_trashAppearance)
        return;
    m_trashAppearance = appearance;
    Q_EMIT trashAppearanceChanged();
}

void DockVantrelApp::setMacOSUsesDarkAppearance(bool dark)
{
    if (dark == m_macOSUsesDarkAppearance)
        return;
    m_macOSUsesDarkAppearance = dark;
    applyColorScheme();
}

bool DockVantrelApp::editorColorSchemeIsDark() const
{
    return DockVantrelColorScheme::isDark(m_settings.appearance(), m_macOSUsesDarkAppearance);
}

void DockVantrelApp::applyColorScheme()
{
    const bool dark = editorColorSchemeIsDark();
    // The first call always goes through, even if its result equals the initial m_appliedDark.
    // Later calls with the same result stop here, so listeners hear only real changes.
    if (m_schemeApplied && dark == m_appliedDark)
        return;
    m_schemeApplied = true;
    m_appliedDark = dark;
    // Without a QApplication there are no widgets to colour, but the signal is still sent.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        DockVantrelColorScheme::apply(dark);
    Q_EMIT colorSchemeChanged(dark);
}

void DockVantrelApp::openWindow()
{
    // Without a factory the call does nothing. A new window is announced before it is shown, so
    // listeners can prepare it first.
    if (!m_mainWindow) {
        if (!m_windowFactory)
            return;
        m_mainWindow = m_windowFactory(*this);
        m_mainWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_mainWindow, &QObject::destroyed, this, &DockVantrelApp::mainWindowClosed);
        Q_EMIT mainWindowChanged(m_mainWindow);
    }
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void DockVantrelApp::mainWindowClosed()
{
    // The window's widget part is being destroyed: forget it before anything reads it.
    m_mainWindow = nullptr;
    m_updateChecks.cancelAutomaticCheck();
    Q_EMIT mainWindowChanged(nullptr);
    quitIfUnreachable();
}

void DockVantrelApp::quitIfUnreachable()
{
    // Without a menu-bar item to come back through, closing the last window of a normal launch ends the
    // application.
    const bool reachable = m_delegate.statusItem() && MenuBarTray::available();
    // A settings window that is still visible keeps a normal launch running after the main window
    // closes; closing it then runs this test again.
    if (!m_launchesAtLogin && !reachable && !m_mainWindow && !(m_settingsWindow && m_settingsWindow->isVisible()))
        QCoreApplication::quit();
}

void DockVantrelApp::openSettings()
{
    if (!m_settingsWindow) {
        // The window has no parent, so it stays open when the main window closes.
        m_settingsWindow = new AppearanceSettings(m_settings);
        m_settingsWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_settingsWindow, &QObject::destroyed, this, [this] {
            // The pointer is cleared first because quitIfUnreachable() would otherwise ask a
            // half-destroyed window whether it is visible.
            m_settingsWindow = nullptr;
            quitIfUnreachable();
        });
    }
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}

void DockVantrelApp::showAbout()
{
    setSection(EditorSection::about);
    openWindow();
}

void DockVantrelApp::checkForUpdates()
{
    setSection(EditorSection::about);
    openWindow();
    // The request comes after the About page is chosen and opened, so its progress has a place to
    // show.
    m_updateChecks.requestUpdateCheck();
}

void DockVantrelApp::showSetup()
{
    NotificationCenter::defaultCenter().post(showSetupNotification);
}

// Unlike showAbout(), this opens no window: without a main window the request is dropped.
void DockVantrelApp::showAppleDefaultsRecovery()
{
    if (m_mainWindow)
        Q_EMIT appleDefaultsRecoveryRequested();
}
