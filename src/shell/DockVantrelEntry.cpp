#include "DockVantrelEntry.h"

#include "DockVantrelApp.h"
#include "MainWindow.h"
#include "engine/DockShelfTint.h"
#include "engine/DockStartup.h"
#include "engine/DockStartupAgent.h"
#include "platform/MacRoot.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QMessageBox>

DockVantrelEntry::Mode DockVantrelEntry::mode(const QStringList& arguments)
{
    if (arguments.size() == 2 && arguments.at(1) == DockShelfTint::permissionCheckArgument)
        return Mode::AccessibilityProbe;
    if (arguments.size() == 2 && arguments.at(1) == DockStartup::argument)
        return Mode::LoginAgent;
    if (arguments.contains(DockStartup::backgroundAppArgument))
        return Mode::LoginWindow;
    return Mode::Editor;
}

static QStringList argumentVector(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int DockVantrelEntry::main(int argc, char** argv, const Preparation& prepare)
{
    const QStringList arguments = argumentVector(argc, argv);
    switch (mode(arguments)) {
    case Mode::AccessibilityProbe: {
        QCoreApplication probe(argc, argv);
        return DockShelfTint::probeDockAccess() ? 0 : 1;
    }
    case Mode::LoginAgent: {
        QCoreApplication agent(argc, argv);
        DockStartupAgent().run();
        return 0;
    }
    case Mode::Editor:
    case Mode::LoginWindow:
        break;
    }
    return runApplication(argc, argv, prepare);
}

int DockVantrelEntry::runApplication(int argc, char** argv, const Preparation& prepare)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dock Vantrel"));
    QApplication::setOrganizationDomain(QStringLiteral("varnokit.local"));
    QApplication::setQuitOnLastWindowClosed(false);
    const bool launchesAtLogin = QApplication::arguments().contains(DockStartup::backgroundAppArgument);

    if (Result<void> prepared = MacRoot::prepare(); !prepared) {
        if (!launchesAtLogin)
            QMessageBox::critical(nullptr, QStringLiteral("Dock Vantrel"), prepared.error().localizedDescription());
        return 1;
    }

    // A later launch of the editor or of login-window mode hands over to the instance already running.
    SingleInstance instance;
    if (instance.claim() == SingleInstance::Claim::handedOver)
        return 0;

    DockVantrelApp app(QApplication::arguments());
    app.setWindowFactory(MainWindow::create);
    QObject::connect(&instance, &SingleInstance::reopenRequested, &app, &DockVantrelApp::reopen);
    if (prepare)
        prepare(app);
    app.launch();
    return QApplication::exec();
}
