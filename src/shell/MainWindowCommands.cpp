/*
 * Adds three menus whose actions pass straight on to the application, its login delegate or its
 * settings. The settings stay the one source of truth: the update switch writes to them and
 * follows their changes, and the appearance menu reads and writes them through a pair of lambdas.
 */
#include "MainWindowCommands.h"

#include "DockVantrelApp.h"
#include "editor/frame/DockVantrelAppearancePicker.h"

#include <QMenu>
#include <QMenuBar>

// Each call adds a full set of menus, so a bar should be given here once. The app must outlive the
// bar, since the lambdas keep references to it and its settings.
void MainWindowCommands::install(QMenuBar& bar, DockVantrelApp& app)
{
    AppSettings& settings = app.settings();

    QMenu* application = bar.addMenu(QStringLiteral("Dock Vantrel"));
    application->setObjectName(QStringLiteral("applicationMenu"));
    QObject::connect(application->addAction(QStringLiteral("About Dock Vantrel")), &QAction::triggered, &app,
                     &DockVantrelApp::showAbout);
    application->addSeparator();
    QObject::connect(application->addAction(QStringLiteral("Check for Updates…")), &QAction::triggered, &app,
                     &DockVantrelApp::checkForUpdates);
    QAction* automatic = application->addAction(QStringLiteral("Automatically Check for Updates"));
    automatic->setCheckable(true);
    // Set before toggled is connected, so showing the stored value does not write it back.
    automatic->setChecked(settings.automaticUpdates());
    QObject::connect(automatic, &QAction::toggled, &settings, &AppSettings::setAutomaticUpdates);
    // Follows changes made elsewhere. It cannot loop: switching the item on stores true, the
    // change calls setChecked(true), and an action already checked emits no toggled. With the
    // action as context, the connection ends with the window's menu.
    QObject::connect(&settings, &AppSettings::changed, automatic,
                     [automatic](AppSettings::Key key, const QVariant& value) {
                         if (key == AppSettings::Key::automaticUpdateChecks)
                             automatic->setChecked(value.toBool());
                     });
    application->addSeparator();
    // The platform's own Settings item and shortcut.
    QAction* preferences = application->addAction(QStringLiteral("Settings…"));
    preferences->setShortcut(QKeySequence::Preferences);
    // Without this, Qt may recognize the item by its text on macOS and move it into the system's
    // application menu.
    preferences->setMenuRole(QAction::NoRole);
    QObject::connect(preferences, &QAction::triggered, &app, &DockVantrelApp::openSettings);
    QObject::connect(application->addAction(QStringLiteral("Restore Apple Defaults…")), &QAction::triggered, &app,
                     &DockVantrelApp::showAppleDefaultsRecovery);
    application->addSeparator();
    QAction* quit = application->addAction(QStringLiteral("Quit Dock Vantrel"));
    quit->setShortcut(QKeySequence::Quit);
    QObject::connect(quit, &QAction::triggered, &app, [&app] { app.loginDelegate().quitFromMenu(); });

    QMenu* appearance = bar.addMenu(DockVantrelAppearancePicker::title);
    appearance->setObjectName(QStringLiteral("appearanceMenu"));
    DockVantrelAppearancePicker::fillMenu(*appearance, {[&settings] { return settings.appearance(); },
                                                        [&settings](const DockVantrelAppearance& value) {
                                                            settings.setAppearance(value);
                                                        }});

    QMenu* help = bar.addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    QObject::connect(help->addAction(QStringLiteral("Getting Started and SIP…")), &QAction::triggered, &app,
                     &DockVantrelApp::showSetup);
}
