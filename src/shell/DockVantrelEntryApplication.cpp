// The modes of DockVantrelEntry that need Qt Gui, in the program's library with its entry.
#include "DockVantrelApp.h"
#include "DockVantrelEntry.h"
#include "MainWindow.h"
#include "engine/DockShelfTint.h"
#include "engine/DockStartup.h"
#include "platform/MacRoot.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QMessageBox>
#include <malloc.h>

extern "C" int dockVantrelApplicationMain(int argc, char** argv, DockVantrelEntry::Mode chosen,
                                          const DockVantrelEntry::Preparation& prepare)
{
    return DockVantrelEntry::runInLibrary(argc, argv, chosen, prepare);
}

int DockVantrelEntry::runInLibrary(int argc, char** argv, Mode chosen, const Preparation& prepare)
{
    if (chosen == Mode::AccessibilityProbe) {
        QCoreApplication probe(argc, argv);
        return DockShelfTint::probeDockAccess() ? 0 : 1;
    }
    return runApplication(argc, argv, prepare);
}

int DockVantrelEntry::runApplication(int argc, char** argv, const Preparation& prepare)
{
    // Pictures of more than 128 kB get pages of their own, given back when they go. Without a fixed threshold the
    // allocator raises it to the largest block freed so far, and the pictures the pool threads make and drop stay in
    // their arenas: a third of the editor's resident memory once every page was opened.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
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
