#pragma once

class DockVantrelApp;
class QMenuBar;

// The application's commands as the main window's menus: "Dock Vantrel" (About, the update check and its
// automatic switch, Settings, Restore Apple Defaults, Quit), "Appearance" and "Help" (Getting Started and SIP).
namespace MainWindowCommands {

void install(QMenuBar& bar, DockVantrelApp& app);

} // namespace MainWindowCommands
