/*
 * Hands the process over to DockWidgetHost::run and returns its status.
 */
#include "DockWidgetHost.h"

int main(int argc, char** argv)
{
    return DockWidgetHost::run(argc, argv);
}
