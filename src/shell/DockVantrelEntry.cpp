#include "DockVantrelEntry.h"

#include "engine/DockShelfTint.h"
#include "engine/DockStartup.h"
#include "engine/DockStartupAgent.h"
#include "platform/ProgramLibrary.h"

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

int DockVantrelEntry::main(int argc, char** argv, const Preparation& prepare)
{
    const Mode chosen = mode(argumentVector(argc, argv));
    if (chosen == Mode::LoginAgent) {
        QCoreApplication agent(argc, argv);
        DockStartupAgent().run();
        return 0;
    }
    const Result<void*> entry = ProgramLibrary::entry(applicationMainEntry);
    if (!entry) {
        ProgramLibrary::report(entry.error());
        return 1;
    }
    return reinterpret_cast<ApplicationMain*>(*entry)(argc, argv, chosen, prepare);
}
