#pragma once

#include <QString>

// Writes an executable shell script (a stand-in tool) at path, creating its folder.
void writeScript(const QString& path, const QString& body);
// The whole text of a file, or an empty string.
QString readText(const QString& path);
