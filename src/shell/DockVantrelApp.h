#pragma once

#include "DockTintLoginDelegate.h"
#include "UpdateCheckState.h"
#include "UpdateChecks.h"
#include "editor/frame/EditorSection.h"
#include "extras/DockHoverPreviews.h"
#include "extras/DockWidgets.h"
#include "model/AppSettings.h"
#include "model/DockTrashAppearance.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class AppearanceSettings;
class QWidget;

// The application's intervals; tests make them short.
struct AppTiming
{
    int trashPollMs = 2000;
    LoginDelegateTiming delegate{};
};

// The GUI application in editor or login-window mode: the state objects the editor and the delegate share, made
// once for the process, the single main window "Dock Vantrel" with its commands, the Settings window and the
// application's own colour scheme. The main window is made by the window factory, so the application knows it only
// as a widget and talks to it through signals. Main thread only.
class DockVantrelApp : public QObject
{
    Q_OBJECT

public:
    static inline const QString showSetupNotification = QStringLiteral("DockVantrelShowSetup");

    using Timing = AppTiming;
    // Makes a new main window for the application; the application shows it, and deletes it once it is closed.
    using WindowFactory = std::function<QWidget*(DockVantrelApp& app)>;

    DockVantrelApp(QStringList arguments,
                   DockTintLoginDelegate::Services services = DockTintLoginDelegate::Services::standard(),
                   Timing timing = {}, QObject* parent = nullptr);
    ~DockVantrelApp() override;

    // Without a factory the main window never opens.
    void setWindowFactory(WindowFactory factory);

    // The delegate's launch steps; outside login-window mode the main window opens.
    void launch();
    // Another launch of the application, or the platform, asks to reopen: the delegate decides, else the main
    // window opens when no window is visible.
    void reopen();

    bool launchesAtLogin() const { return m_launchesAtLogin; }
    const Timing& timing() const { return m_timing; }
    AppSettings& settings() { return m_settings; }
    DockTintLoginDelegate& loginDelegate() { return m_delegate; }
    UpdateCheckState& updateCheck() { return m_updateCheck; }
    UpdateChecks& updateChecks() { return m_updateChecks; }
    DockWidgets& dockWidgets() { return m_dockWidgets; }
    DockHoverPreviews& hoverPreviews() { return m_hoverPreviews; }

    EditorSection section() const { return m_section; }
    void setSection(EditorSection section);

    const DockTrashAppearance& trashAppearance() const { return m_trashAppearance; }
    // Stored only when it differs.
    void setTrashAppearance(const DockTrashAppearance& appearance);
    bool macOSUsesDarkAppearance() const { return m_macOSUsesDarkAppearance; }
    void setMacOSUsesDarkAppearance(bool dark);
    // The scheme of the main window and the Settings window.
    bool editorColorSchemeIsDark() const;

    // The main window while it is open; it is made anew each time it opens.
    QWidget* mainWindow() const;
    void openWindow();
    AppearanceSettings* settingsWindow() const;
    void openSettings();

    // The commands.
    void showAbout();
    void checkForUpdates();
    void showSetup();
    void showAppleDefaultsRecovery();

Q_SIGNALS:
    void sectionChanged(EditorSection section);
    void trashAppearanceChanged();
    void colorSchemeChanged(bool dark);
    void mainWindowChanged(QWidget* window);
    // For the open main window: its status line shows this failure.
    void failureReported(const QString& status);
    // For the open main window: it shows a new "Restore Apple Defaults" sheet.
    void appleDefaultsRecoveryRequested();

private:
    void connectLoginMenu();
    void applyColorScheme();
    void mainWindowClosed();
    void quitIfUnreachable();

    QStringList m_arguments;
    bool m_launchesAtLogin;
    Timing m_timing;
    AppSettings m_settings;
    EditorSection m_section = EditorSection::overview;
    UpdateCheckState m_updateCheck;
    DockWidgets m_dockWidgets;
    DockHoverPreviews m_hoverPreviews;
    DockTrashAppearance m_trashAppearance;
    bool m_macOSUsesDarkAppearance;
    DockTintLoginDelegate m_delegate;
    UpdateChecks m_updateChecks;
    WindowFactory m_windowFactory;
    QPointer<QWidget> m_mainWindow;
    QPointer<AppearanceSettings> m_settingsWindow;
    bool m_appliedDark = false;
    bool m_schemeApplied = false;
};
