/*
 * Hands the process over to DockVantrelEntry::main and returns its status.
 */
#include "DockVantrelEntry.h"

int main(int argc, char** argv)
{
    return DockVantrelEntry::main(argc, argv);
}
