#include "ShellTestHook.h"
#include "shell/DockVantrelEntry.h"

// The program as it ships, with the hook through which tests drive it.
int main(int argc, char** argv)
{
    return DockVantrelEntry::main(argc, argv, ShellTestHook::installIfAsked);
}
