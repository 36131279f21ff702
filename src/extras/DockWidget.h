#pragma once

#include <QString>

class DockWidget
{
public:
    static QString ownerIdentifier();
};
