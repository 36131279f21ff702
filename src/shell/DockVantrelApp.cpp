#include "DockVantrelApp.h"

#include "MainWindow.h"
#include "engine/DockStartup.h"
#include "platform/MacRoot.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>

int DockVantrelApp::run(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dock Vantrel"));
    QApplication::setOrganizationDomain(QStringLiteral("varnokit.local"));
    const bool launchesAtLogin = QApplication::arguments().contains(DockStartup::backgroundAppArgument);

    if (Result<void> prepared = MacRoot::prepare(); !prepared) {
        if (!launchesAtLogin)
            QMessageBox::critical(nullptr, QStringLiteral("Dock Vantrel"), prepared.error().localizedDescription());
        return 1;
    }

    std::unique_ptr<MainWindow> window;
    if (launchesAtLogin) {
        // In the background after login no window opens.
        QApplication::setQuitOnLastWindowClosed(false);
    } else {
        window = std::make_unique<MainWindow>();
        window->show();
    }
    return QApplication::exec();
}
