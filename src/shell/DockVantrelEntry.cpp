#include "DockVantrelEntry.h"

#include "DockVantrelApp.h"
#include "engine/DockShelfTint.h"
#include "engine/DockStartup.h"
#include "engine/DockStartupAgent.h"

#include <QCoreApplication>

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

int DockVantrelEntry::main(int argc, char** argv)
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
    return DockVantrelApp::run(argc, argv);
}
