#pragma once

#include <QString>

// The build's folder of programs (DOCK_VANTREL_BIN).
QString binDirectory();
// Copies the build's template of a plain Mac into root, keeping the tools' permissions.
bool copyTemplate(const QString& root);
// The build's application bundle.
QString builtBundle();
